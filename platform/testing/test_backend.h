// Controls of the test backend: the same platform interface with a virtual clock, scripted input,
// a recorder of draw calls and of channel operations, and a fake display. Only tests include this.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/draw.h"

namespace plat::test {

// Back to a fresh state: clock 0, no input, empty recorders, default mode list, no display.
// Handles keep counting up across Reset, so a handle kept from before never names a new object.
void Reset();

// ---- Clock ----
// Virtual clock in milliseconds. Delay(ms) advances it by ms. Every Millisecs() read advances it by
// the read step (default 0), so busy loops that only read the clock still end.
void SetClock(int64_t ms);
int64_t Clock();
void SetClockReadStep(int64_t ms);
// Fixed texts for CurrentDate/CurrentTime (defaults "13 Dec 2026" and "22:03:05").
void SetDateTime(const std::string& date, const std::string& time);

// ---- Hooks ----
// Called after every Delay (with the clock already advanced) and after every Flip. Tests script
// input frame by frame from these.
void OnDelay(std::function<void()> hook);
void OnFlip(std::function<void()> hook);
int FlipCount();

// ---- Input ----
void SetKey(int vk, bool down);  // a press (up→down) also counts one hit
void PressKey(int vk);           // down + hit
void ReleaseKey(int vk);
void ReleaseAll();
void TypeChar(int code);
void SetMouse(float x, float y);  // virtual units
void SetMouseButton(int button, bool down);
void RequestQuit();
bool MouseVisible();

struct FakeJoystick {
    std::string name;
    int buttonMask = 0;
    float axes[6] = {0, 0, 0, 0, 0, 0};  // X Y Z R U V
    float hat = -1.0f;
    unsigned buttonsDown = 0;
};
void SetJoysticks(const std::vector<FakeJoystick>& sticks);
FakeJoystick& Joystick(int port);

// ---- Display ----
void SetDisplayModes(const std::vector<DisplayMode>& modes);  // also answers FullscreenModeExists
struct DisplayOpening {
    int width, height, depth, hertz;
};
// Successful openings only; a full-screen opening fails when its mode is not in the list.
const std::vector<DisplayOpening>& DisplayOpenings();
int DisplayCloses();
std::string AppTitle();
// Makes every following OpenDisplay fail (until called with false or Reset).
void SetOpenDisplayFails(bool fail);

// ---- Draw recorder ----
enum class DrawKind { Image, SubImage, Rect, Line, Oval, Text, Cls, Grab };
struct DrawCall {
    DrawKind kind;
    int handle = 0;  // image or font
    int frame = 0;
    float x = 0, y = 0, w = 0, h = 0;
    std::string text;
    int r = 255, g = 255, b = 255;
    float alpha = 1;
    float sx = 1, sy = 1, rotation = 0;
    BlendMode blend = BlendMode::Alpha;
    // SubImage: the source rectangle. Line: x, y, w, h hold x1, y1, x2, y2. Cls: r, g, b hold the
    // clear colour. Text: handle is the font. Grab: handle is the image (0 for GrabPixmap), w and h
    // the grabbed size for GrabPixmap.
    float srcX = 0, srcY = 0, srcW = 0, srcH = 0;
};
// Calls that draw something; handle 0, unknown images and out-of-range frames are not recorded,
// as they draw nothing.
const std::vector<DrawCall>& DrawCalls();
void ClearDrawCalls();
// Images and fonts loaded so far, by path.
struct LoadedImage {
    std::string path;
    int handle, frameWidth, frameHeight, frames, flags;
};
const std::vector<LoadedImage>& LoadedImages();
struct LoadedFont {
    std::string path;
    int handle, size;
};
const std::vector<LoadedFont>& LoadedFonts();
// Images, fonts and sounds loaded or made and not freed yet: what a reload must keep constant.
int LiveImages();
int LiveFonts();
int LiveSounds();
// Whether images made now are centred automatically (the last SetAutoMidHandle).
bool AutoMidHandle();
bool ImageMidHandle(int image);  // whether the image was made with automatic centring on
// A font without a file: every character measures charWidth × height. Fonts loaded from a path that
// does not exist measure like FakeFont(8, 16) instead of failing, so screens can be tested without
// font files; a file that exists is rasterised for its real metrics (an existing file that is no
// font fails with 0, as in the real backend).
int FakeFont(int charWidth, int height);

// ---- Audio recorder ----
enum class ChannelOp { Alloc, Cue, Volume, Pan, Rate, Resume, Stop };
struct ChannelCall {
    ChannelOp op;
    int channel = 0;
    int sound = 0;
    float value = 0;
};
const std::vector<ChannelCall>& ChannelCalls();
void ClearChannelCalls();
void SetChannelPlaying(int channel, bool playing);  // resumed channels play until told otherwise
// Channels allocated and not stopped.
int LiveChannels();
struct LoadedSound {
    std::string path;
    int handle;
};
const std::vector<LoadedSound>& LoadedSounds();
void SetAudioDrivers(const std::vector<std::string>& names, bool openALWorks = true);

}  // namespace plat::test
