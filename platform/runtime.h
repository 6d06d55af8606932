// Clock, sleep, process exit, memory figures, date/time texts and degree trigonometry.
#pragma once
#include <cstdint>
#include <string>
#include <utility>

namespace plat {

// Brings the platform up (video, input, audio subsystems). Called once before the program body.
bool Init();

// Monotonic milliseconds since an arbitrary start. 64-bit: never wraps in practice.
int64_t Millisecs();

// Sleeps at least `ms` milliseconds (the test backend advances its virtual clock instead).
void Delay(int ms);

// Ends the process with `code`. The test backend throws ProcessExit so a test can catch it.
[[noreturn]] void EndProcess(int code);

struct ProcessExit {
    int code;
};

// Memory figures for the debug overlay: bytes in use, and what a collection freed (always 0 here:
// the program manages its memory itself, so there is nothing for a collector to do).
int64_t MemoryInUse();
int64_t CollectGarbage();

// "%d %b %Y" with English month names whatever the locale (e.g. "13 Dec 2026"), and "%H:%M:%S".
std::string CurrentDate();
std::string CurrentTime();
// Both texts from one reading of the clock, so that the date and the time belong together.
std::pair<std::string, std::string> CurrentDateTime();

// Trigonometry in degrees.
double SinDeg(double deg);
double CosDeg(double deg);
double ATan2Deg(double y, double x);

// Text to integers: optional blanks, optional sign, leading digits; 0 when there are none.
// Values beyond the type's range saturate.
int32_t TextToInt(const std::string& text);
int64_t TextToLong(const std::string& text);

}  // namespace plat
