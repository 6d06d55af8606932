// The frame routine every screen ends its frames with, the clock and the on-screen comments.
#pragma once
#include <cstdint>
#include <list>
#include <string>

struct ment {
    int tick = 0;
    std::string txt;
    int c = 0;
};
extern std::list<ment> comments;

extern int64_t LastFrame;
extern int64_t Frametook;
extern int frameavg, FramesPerSec;
extern int SkipDraw;
extern int64_t fc;
extern int DebugMode;
extern int OptionScreen;
extern int InGame;  // 0 title, 1 run, 2 pause screen open
extern int64_t GameStart;
extern int mx, my, wx, wy;

// Returns 0, or the pause screen's answer (1 continue, 99 end the run).
int fps(int rate, int second, int cursor);
// The millisecond clock. 64-bit and monotonic: differences never wrap.
int64_t MMillisecs();
// The globals above back to their load values.
void ResetFrameGlobals();
void AddComment(const std::string& text, int code);
