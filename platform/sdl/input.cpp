// Polled input over SDL's event queue. Keys and buttons keep a held flag and a count of presses
// since the last query; typed text is queued one Latin-1 byte a character.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <deque>
#include <vector>

#include "platform/input.h"
#include "platform/sdl/events.h"
#include "platform/sdl/gl_context.h"
#include "platform/sdl/keymap.h"

namespace plat {
namespace {

constexpr size_t kMaxTypedChars = 256;
// A press and release that arrive together (a very short tap, or an automated one) still read as
// held for this long, so a screen polling once a frame sees it.
constexpr Uint64 kMinHoldMs = 40;

// A key or button that was let go before its shortest hold ended: it reads as held until then.
struct Hold {
    Uint64 pressedAt = 0;
    Uint64 releaseAt = 0;  // 0: no release pending
};

std::array<bool, 256> g_keyDown{};
std::array<Hold, 256> g_keyHold{};
std::array<Hold, 4> g_mouseHold{};
std::array<int, 256> g_keyHits{};
std::deque<int> g_typed;
std::array<bool, 4> g_mouseDown{};
std::array<int, 4> g_mouseHits{};
int g_mouseX = 0, g_mouseY = 0;  // display pixels
bool g_quit = false;
std::vector<SDL_Joystick*> g_sticks;
bool g_sticksOpened = false;
Uint64 g_lastSystemPump = 0;

void QueueChar(int code) {
    if (code >= 1 && code <= 255 && g_typed.size() < kMaxTypedChars) g_typed.push_back(code);
}

// UTF-8 text from the system: characters beyond one byte cannot be stored in the program's texts
// and are left out.
void QueueText(const char* text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        unsigned c = *p;
        int extra = -1;  // continuation bytes that follow
        if (c < 0x80)
            extra = 0;
        else if ((c & 0xe0) == 0xc0)
            extra = 1;
        else if ((c & 0xf0) == 0xe0)
            extra = 2;
        else if ((c & 0xf8) == 0xf0)
            extra = 3;
        if (extra < 0) {
            ++p;
            continue;
        }
        unsigned code = extra == 0 ? c : c & (0x3f >> extra);
        ++p;
        bool ok = true;
        for (int i = 0; i < extra; ++i, ++p) {
            if ((*p & 0xc0) != 0x80) {
                ok = false;
                break;
            }
            code = (code << 6) | (*p & 0x3f);
        }
        if (ok) QueueChar(int(code));
    }
}

int MouseSlot(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 3;
    default: return 0;
    }
}

void OpenJoystick(int deviceIndex) {
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (SDL_Joystick* j : g_sticks)
        if (SDL_JoystickInstanceID(j) == id) return;
    if (SDL_Joystick* j = SDL_JoystickOpen(deviceIndex)) g_sticks.push_back(j);
}

void OpenJoysticks() {
    if (g_sticksOpened) return;
    g_sticksOpened = true;
    if (!SDL_WasInit(SDL_INIT_JOYSTICK) && SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenJoystick(i);
}

void ReleaseEverything() {
    g_keyDown.fill(false);
    g_mouseDown.fill(false);
    g_keyHold.fill({});
    g_mouseHold.fill({});
}

void Press(bool& down, Hold& hold) {
    down = true;
    hold.pressedAt = SDL_GetTicks64();
    hold.releaseAt = 0;
}

void Release(bool& down, Hold& hold) {
    const Uint64 now = SDL_GetTicks64();
    if (now >= hold.pressedAt + kMinHoldMs)
        down = false;
    else
        hold.releaseAt = hold.pressedAt + kMinHoldMs;
}

bool Held(bool& down, Hold& hold) {
    if (hold.releaseAt != 0 && SDL_GetTicks64() >= hold.releaseAt) {
        down = false;
        hold.releaseAt = 0;
    }
    return down;
}

SDL_Joystick* Stick(int port) {
    sdl::PumpEvents();
    OpenJoysticks();
    if (port < 0 || port >= int(g_sticks.size())) return nullptr;
    return g_sticks[size_t(port)];
}

}  // namespace

namespace sdl {

void PumpEvents() {
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
    // Asking the window system for new events costs a round trip, and screens query hundreds of
    // keys a frame (a key capture scans all 255), so that happens at most once a millisecond.
    // Events already in SDL's queue are taken on every query.
    const Uint64 now = SDL_GetTicks64();
    if (now != g_lastSystemPump) {
        g_lastSystemPump = now;
        SDL_PumpEvents();
    }
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        switch (e.type) {
        case SDL_QUIT:
            g_quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) g_quit = true;
            // Keys let go while another window had the focus would otherwise stay held.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseEverything();
            break;
        case SDL_KEYDOWN: {
            int vk = VirtualKeyFor(e.key.keysym.scancode);
            if (vk > 0 && vk < 256 && !e.key.repeat) {
                ++g_keyHits[size_t(vk)];
                Press(g_keyDown[size_t(vk)], g_keyHold[size_t(vk)]);
            }
            // Editing keys produce no text event but are typed characters all the same.
            if (vk == 8 || vk == 9 || vk == 13 || vk == 27) QueueChar(vk);
            break;
        }
        case SDL_KEYUP: {
            int vk = VirtualKeyFor(e.key.keysym.scancode);
            if (vk > 0 && vk < 256) Release(g_keyDown[size_t(vk)], g_keyHold[size_t(vk)]);
            break;
        }
        case SDL_TEXTINPUT:
            QueueText(e.text.text);
            break;
        case SDL_MOUSEMOTION:
            g_mouseX = e.motion.x;
            g_mouseY = e.motion.y;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (int b = MouseSlot(e.button.button)) {
                Press(g_mouseDown[size_t(b)], g_mouseHold[size_t(b)]);
                ++g_mouseHits[size_t(b)];
            }
            g_mouseX = e.button.x;
            g_mouseY = e.button.y;
            break;
        case SDL_MOUSEBUTTONUP:
            if (int b = MouseSlot(e.button.button))
                Release(g_mouseDown[size_t(b)], g_mouseHold[size_t(b)]);
            break;
        case SDL_JOYDEVICEADDED:
            if (g_sticksOpened) OpenJoystick(e.jdevice.which);
            break;
        case SDL_JOYDEVICEREMOVED:
            // Ports keep their numbers for the run: a stick that went away reads as idle.
            break;
        default:
            break;
        }
    }
}

}  // namespace sdl

bool KeyDown(int vk) {
    sdl::PumpEvents();
    return vk > 0 && vk < 256 && Held(g_keyDown[size_t(vk)], g_keyHold[size_t(vk)]);
}

int KeyHit(int vk) {
    sdl::PumpEvents();
    if (vk <= 0 || vk >= 256) return 0;
    int hits = g_keyHits[size_t(vk)];
    g_keyHits[size_t(vk)] = 0;
    return hits;
}

void PumpEvents() { sdl::PumpEvents(); }

void FlushKeys() {
    sdl::PumpEvents();
    g_keyHits.fill(0);
    g_typed.clear();
}

int GetChar() {
    sdl::PumpEvents();
    if (g_typed.empty()) return 0;
    int c = g_typed.front();
    g_typed.pop_front();
    return c;
}

bool MouseDown(int button) {
    sdl::PumpEvents();
    if (button < 1 || button > 3) return false;
    return Held(g_mouseDown[size_t(button)], g_mouseHold[size_t(button)]);
}

int MouseHit(int button) {
    sdl::PumpEvents();
    if (button < 1 || button > 3) return 0;
    int hits = g_mouseHits[size_t(button)];
    g_mouseHits[size_t(button)] = 0;
    return hits;
}

float MouseX() {
    sdl::PumpEvents();
    return float(g_mouseX) * sdl::UnitsPerPixelX();
}

float MouseY() {
    sdl::PumpEvents();
    return float(g_mouseY) * sdl::UnitsPerPixelY();
}

void MoveMouse(float x, float y) {
    sdl::PumpEvents();
    int px = int(x / sdl::UnitsPerPixelX());
    int py = int(y / sdl::UnitsPerPixelY());
    if (SDL_Window* w = sdl::Window()) SDL_WarpMouseInWindow(w, px, py);
    g_mouseX = px;
    g_mouseY = py;
}

void HideMouse() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(SDL_DISABLE);
}

void ShowMouse() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(SDL_ENABLE);
}

bool AppTerminate() {
    sdl::PumpEvents();
    return g_quit;
}

int JoyCount() {
    sdl::PumpEvents();
    OpenJoysticks();
    return int(g_sticks.size());
}

std::string JoyName(int port) {
    SDL_Joystick* j = Stick(port);
    const char* name = j ? SDL_JoystickName(j) : nullptr;
    return name ? std::string(name) : std::string();
}

int JoyButtonMask(int port) {
    SDL_Joystick* j = Stick(port);
    if (!j) return 0;
    int n = std::min(SDL_JoystickNumButtons(j), 31);
    return n > 0 ? int((1u << n) - 1u) : 0;
}

bool JoyButtonDown(int port, int button) {
    SDL_Joystick* j = Stick(port);
    if (!j || button < 0 || button >= SDL_JoystickNumButtons(j)) return false;
    return SDL_JoystickGetButton(j, button) != 0;
}

float JoyAxis(int port, int axis) {
    SDL_Joystick* j = Stick(port);
    if (!j || axis < 0 || axis > 5 || axis >= SDL_JoystickNumAxes(j)) return 0.0f;
    return std::clamp(float(SDL_JoystickGetAxis(j, axis)) / 32767.0f, -1.0f, 1.0f);
}

float JoyHat(int port) {
    SDL_Joystick* j = Stick(port);
    if (!j || SDL_JoystickNumHats(j) < 1) return -1.0f;
    switch (SDL_JoystickGetHat(j, 0)) {
    case SDL_HAT_UP: return 0.0f;
    case SDL_HAT_RIGHTUP: return 0.125f;
    case SDL_HAT_RIGHT: return 0.25f;
    case SDL_HAT_RIGHTDOWN: return 0.375f;
    case SDL_HAT_DOWN: return 0.5f;
    case SDL_HAT_LEFTDOWN: return 0.625f;
    case SDL_HAT_LEFT: return 0.75f;
    case SDL_HAT_LEFTUP: return 0.875f;
    default: return -1.0f;
    }
}

}  // namespace plat
