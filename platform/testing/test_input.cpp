// Scripted input of the test backend.
#include <algorithm>
#include <utility>

#include "platform/input.h"
#include "platform/testing/test_state.h"

namespace plat {
namespace {

using test::detail::S;

// Characters typed beyond this many unread ones are dropped.
constexpr size_t kTypedLimit = 256;

// The valid key codes are the indices of the keyDown array.
bool ValidKey(int vk) { return vk >= 0 && vk < static_cast<int>(S().keyDown.size()); }
bool ValidButton(int b) { return b >= 1 && b <= 3; }
test::FakeJoystick* Stick(int port) {
    auto& sticks = S().sticks;
    if (port < 0 || port >= static_cast<int>(sticks.size())) return nullptr;
    return &sticks[port];
}

}  // namespace

bool KeyDown(int vk) { return ValidKey(vk) && S().keyDown[vk]; }

int KeyHit(int vk) {
    if (!ValidKey(vk)) return 0;
    // Returns the hits since the last read and clears them: three presses read 3, then 0.
    return std::exchange(S().keyHits[vk], 0);
}

// Input changes only through the test controls, so there is nothing to pump.
void PumpEvents() {}

// Clears pending hits and typed characters; keys held down stay down.
void FlushKeys() {
    S().keyHits.fill(0);
    S().typed.clear();
}

int GetChar() {
    auto& q = S().typed;
    // Characters come out in typing order, and 0 once the queue is empty.
    if (q.empty()) return 0;
    const int c = q.front();
    q.pop_front();
    return c;
}

bool MouseDown(int button) { return ValidButton(button) && S().mouseDown[button]; }

int MouseHit(int button) {
    if (!ValidButton(button)) return 0;
    // Like KeyHit, reading clears the button's count.
    return std::exchange(S().mouseHits[button], 0);
}

float MouseX() { return S().mouseX; }
float MouseY() { return S().mouseY; }

void MoveMouse(float x, float y) {
    S().mouseX = x;
    S().mouseY = y;
}

void HideMouse() { S().mouseVisible = false; }
void ShowMouse() { S().mouseVisible = true; }

bool AppTerminate() { return S().quit; }

int JoyCount() { return static_cast<int>(S().sticks.size()); }

std::string JoyName(int port) {
    auto* j = Stick(port);
    return j ? j->name : std::string();
}

int JoyButtonMask(int port) {
    auto* j = Stick(port);
    return j ? j->buttonMask : 0;
}

bool JoyButtonDown(int port, int button) {
    auto* j = Stick(port);
    // Buttons 0 to 31 are the bits of buttonsDown: a value of 0b101 means buttons 0 and 2 are
    // down.
    return j && button >= 0 && button < 32 && ((j->buttonsDown >> button) & 1u) != 0;
}

float JoyAxis(int port, int axis) {
    auto* j = Stick(port);
    // Axes 0 to 5 follow the X Y Z R U V order; any other axis or a missing stick reads 0.
    return j && axis >= 0 && axis < 6 ? j->axes[axis] : 0.0f;
}

float JoyHat(int port) {
    auto* j = Stick(port);
    // A missing stick reads -1, the same as a stick's default hat value.
    return j ? j->hat : -1.0f;
}

namespace test {

void SetKey(int vk, bool down) {
    if (!ValidKey(vk)) return;
    auto& s = detail::S();
    // A hit is counted only on the transition from up to down, so repeating SetKey(vk, true)
    // counts one hit.
    if (down && !s.keyDown[vk]) ++s.keyHits[vk];
    s.keyDown[vk] = down;
}

void PressKey(int vk) { SetKey(vk, true); }
void ReleaseKey(int vk) { SetKey(vk, false); }

// Releases without clearing pending hits. Sticks are recentred as well: buttons up, axes 0, hat
// -1.
void ReleaseAll() {
    auto& s = detail::S();
    s.keyDown.fill(false);
    s.mouseDown.fill(false);
    for (auto& j : s.sticks) {
        j.buttonsDown = 0;
        std::fill(std::begin(j.axes), std::end(j.axes), 0.0f);
        j.hat = -1.0f;
    }
}

void TypeChar(int code) {
    auto& q = detail::S().typed;
    // Codes past the limit are dropped silently.
    if (q.size() < kTypedLimit) q.push_back(code);
}

void SetMouse(float x, float y) { MoveMouse(x, y); }

void SetMouseButton(int button, bool down) {
    if (!ValidButton(button)) return;
    auto& s = detail::S();
    // As with keys, only the transition from up to down counts a hit.
    if (down && !s.mouseDown[button]) ++s.mouseHits[button];
    s.mouseDown[button] = down;
}

void RequestQuit() { detail::S().quit = true; }
bool MouseVisible() { return detail::S().mouseVisible; }

void SetJoysticks(const std::vector<FakeJoystick>& sticks) { detail::S().sticks = sticks; }

FakeJoystick& Joystick(int port) {
    auto& sticks = detail::S().sticks;
    // A negative port is treated as port 0.
    if (port < 0) port = 0;
    // Grows the list with default sticks: Joystick(2) on an empty list creates three, and JoyCount
    // becomes 3.
    if (port >= static_cast<int>(sticks.size())) sticks.resize(static_cast<size_t>(port) + 1);
    return sticks[port];
}

}  // namespace test
}  // namespace plat
