/*
 * Reads the keyboard, the mouse and up to four joysticks through one integer code space. Codes
 * below 256 are keyboard and mouse keys. Joystick slot s (1-4) owns codes 250+50s to 299+50s,
 * split into axis directions (sub-codes 0-11), hat directions (20, 23, 25, 28) and buttons (30 and
 * up). ScanJoysticks must run before key or GetKey can see a stick: it records each axis's resting
 * reading, and the dead-zone test compares against it. GetKey yields a code to bind, key tests a
 * stored code each frame, and KeyName turns a code into text.
 */
#include "engine/input.h"

#include "engine/key_codes.h"
#include "engine/settings.h"
#include "platform/input.h"

int StickCount;
// These arrays are indexed by slot 1-4; ScanJoysticks never fills index 0, and slot s reads
// platform port s-1.
std::string Stick[5];
int StickBut[5];
float StickX[5], StickY[5], StickZ[5], StickU[5], StickV[5], StickR[5];
int StickHat[5];
int StickOn[5];
int AvailablePlayers = 4;
int MouseInput;

namespace {

// Axis numbers of the platform's joystick facility.
enum { kAxisX = 0, kAxisY = 1, kAxisZ = 2, kAxisR = 3, kAxisU = 4, kAxisV = 5 };

constexpr float kDeadZone = 0.3f;

// Sub-codes 0-11 come in minus/plus pairs, one pair an axis, in this order.
struct AxisPair {
    int axis;
    // Points at the per-slot resting readings of this axis, which ScanJoysticks fills.
    float* rest;
};
// Pair order fixes the sub-codes: 0/1 Y, 2/3 X, 4/5 Z, 6/7 U, 8/9 V, 10/11 R, the same order
// KeyName uses.
const AxisPair kAxisPairs[6] = {{kAxisY, StickY}, {kAxisX, StickX}, {kAxisZ, StickZ},
                                {kAxisU, StickU}, {kAxisV, StickV}, {kAxisR, StickR}};

// Whether axis sub-code `sub` (0-11) of slot s is pushed past its dead zone.
bool AxisHeld(int s, int sub) {
    const AxisPair& pair = kAxisPairs[sub / 2];
    const float reading = plat::JoyAxis(s - 1, pair.axis);
    const float rest = pair.rest[s];
    // Even sub-codes are the minus direction: with a rest of 0.1, sub-code 0 is held below -0.2
    // and sub-code 1 above 0.4.
    if (sub % 2 == 0) return reading < rest - kDeadZone;
    return reading > rest + kDeadZone;
}

}  // namespace

void ResetInputGlobals() {
    StickCount = 0;
    for (int s = 0; s < 5; ++s) {
        Stick[s].clear();
        StickBut[s] = StickHat[s] = StickOn[s] = 0;
        StickX[s] = StickY[s] = StickZ[s] = StickU[s] = StickV[s] = StickR[s] = 0;
    }
    AvailablePlayers = 4;
    MouseInput = 0;
}

void ScanJoysticks() {
    for (int s = 0; s < 5; ++s) {
        Stick[s].clear();
        StickBut[s] = 0;
        StickX[s] = StickY[s] = StickZ[s] = StickU[s] = StickV[s] = StickR[s] = 0;
        StickHat[s] = 0;
        StickOn[s] = 0;
    }
    int count = plat::JoyCount();
    // More than four sticks are ignored, and a negative count is read as none.
    if (count > 4) count = 4;
    if (count < 0) count = 0;
    StickCount = count;
    for (int s = 1; s <= StickCount; ++s) {
        const int port = s - 1;
        StickBut[s] = plat::JoyButtonMask(port);
        Stick[s] = plat::JoyName(port);
        StickX[s] = plat::JoyAxis(port, kAxisX);
        StickY[s] = plat::JoyAxis(port, kAxisY);
        StickZ[s] = plat::JoyAxis(port, kAxisZ);
        StickU[s] = plat::JoyAxis(port, kAxisU);
        StickV[s] = plat::JoyAxis(port, kAxisV);
        StickR[s] = plat::JoyAxis(port, kAxisR);
        StickOn[s] = 1;
        // Only a hat that rests centred can be read as directions.
        if (plat::JoyHat(port) == -1.0f) StickHat[s] = 1;
    }
}

// Keyboard codes 10-254 are tested directly, and codes below 10 or from 255 to 299 always read as
// not held. A joystick code decodes as slot code/50-5 with sub-code code%50: 357 is slot 2,
// sub-code 7 (U plus).
int key(int code) {
    if (code >= 10 && code <= 254 && plat::KeyDown(code)) return 1;
    if (code < 300) return 0;
    const int s = code / 50 - 5;
    // Codes from 500 up (and any value a hand-edited Setup.ini may bring) name no joystick slot.
    if (s < 1 || s > 4 || StickOn[s] == 0) return 0;
    const int sub = code % 50;
    const int port = s - 1;
    if (sub <= 11) return AxisHeld(s, sub) ? 1 : 0;
    // Each direction accepts a band around the reading GetKey records for it (up 0, right 0.25,
    // down 0.5, left 0.75), so a diagonal such as 0.125 counts as both up and right; up also
    // rejects a negative reading.
    if (sub == 20 || sub == 25 || sub == 23 || sub == 28) {
        if (StickHat[s] != 1) return 0;
        const float hat = plat::JoyHat(port);
        bool held = false;
        if (sub == 20) held = (hat > 0.8f || hat < 0.2f) && hat >= 0.0f;
        if (sub == 25) held = hat > 0.1f && hat < 0.4f;
        if (sub == 23) held = hat > 0.6f && hat < 0.9f;
        if (sub == 28) held = hat > 0.3f && hat < 0.7f;
        return held ? 1 : 0;
    }
    // Buttons start at sub-code 30, so sub-code 32 is button 2; the other sub-codes from 12 to 29
    // never read as held.
    if (sub >= 30) return plat::JoyButtonDown(port, sub - 30) ? 1 : 0;
    return 0;
}

int PlayKey(int action, int player) {
    // Each player owns 20 actions in KeyV, so player 2 action 3 reads KeyV[23]; the sum is formed
    // in 64 bits, and anything outside 0-100 reads as not held.
    const long long index = (static_cast<long long>(player) - 1) * 20 + action;
    if (index < 0 || index > 100) return 0;
    return key(KeyV[index]);
}

bool AltF4Held() {
    return plat::KeyDown(vk::F4) && (plat::KeyDown(vk::LAlt) || plat::KeyDown(vk::RAlt));
}

// Returns the first input held, in a fixed order: codes 1-255, then for each stick its axes, its
// hat and its buttons 0-18; returns 0 when nothing is held.
int GetKey() {
    // The screenshot and debug-overlay keys must never end up as a binding.
    if (plat::KeyDown(vk::F11) || plat::KeyDown(vk::F12)) return 0;
    for (int code = 1; code <= 255; ++code)
        if (plat::KeyDown(code)) return code;
    for (int s = 1; s <= StickCount && s <= 4; ++s) {
        if (StickOn[s] == 0) continue;
        const int base = 250 + 50 * s;
        const int port = s - 1;
        for (int sub = 0; sub <= 11; ++sub)
            if (AxisHeld(s, sub)) return base + sub;
        if (StickHat[s] == 1) {
            // Only the four exact cardinal readings: a diagonal is ambiguous as a binding.
            const float hat = plat::JoyHat(port);
            // Exact comparisons: a hat between two cardinals produces no code, and the buttons are
            // tried next.
            if (hat == 0.0f) return base + 20;
            if (hat == 0.25f) return base + 25;
            if (hat == 0.5f) return base + 28;
            if (hat == 0.75f) return base + 23;
        }
        // Button 18 gives sub-code 48, still below the next slot's base.
        for (int button = 0; button <= 18; ++button)
            if (plat::JoyButtonDown(port, button)) return base + 30 + button;
    }
    return 0;
}

namespace {

// Names of the keyboard and mouse codes 0-255 that have one; empty where the code has none.
const char* KeyboardName(int code) {
    switch (code) {
        case 0: return "Pause";
        case 1: return "Left Mousebutton";
        case 2: return "Right Mousebutton";
        case 3: return "Middle Mousebutton";
        case 8: return "Backspace";
        case 9: return "Tab";
        case 12: return "Clear";
        case 13: return "Return";
        case 19: return "Pause";
        case 20: return "CapsLock";
        case 27: return "Escape";
        case 32: return "Space";
        case 33: return "Page Up";
        case 34: return "Page Down";
        case 35: return "End";
        case 36: return "Home";
        case 37: return "Left";
        case 38: return "Up";
        case 39: return "Right";
        case 40: return "Down";
        case 41: return "Select";
        case 42: return "Print";
        case 43: return "Execute";
        case 44: return "Screen";
        case 45: return "Insert";
        case 46: return "Delete";
        case 91: return "Sys Left";
        case 92: return "Sys Right";
        case 106: return "*";
        case 107: return "+";
        case 109: return "-";
        case 110: return ".";
        case 111: return "/";
        case 144: return "NumLock";
        case 145: return "ScrollLock";
        case 160: return "LShift";
        case 161: return "RShift";
        case 162: return "LControl";
        case 163: return "RControl";
        case 164: return "LAlt";
        case 165: return "RAlt";
        case 173: return "Mute";
        case 174: return "Volume Down";
        case 175: return "Volume Up";
        case 186: return ";";
        case 187: return "=";
        case 188: return ",";
        case 189: return "-";
        case 190: return ".";
        case 191: return "/";
        case 192: return "'";
        case 219: return "[";
        case 220: return "\\";
        case 221: return "]";
        case 222: return "#";
        case 223: return "`";
        case 226: return "\\";
        default: return "";
    }
}

}  // namespace

std::string KeyName(int code) {
    // The top-row digits 48-57 and the numpad digits 96-105 both print as 0-9, and codes 112-123
    // print as F1-F12, so 116 gives "F5".
    if (code >= 48 && code <= 57) return std::string(1, static_cast<char>('0' + code - 48));
    if (code >= 65 && code <= 90) return std::string(1, static_cast<char>(code));
    if (code >= 96 && code <= 105) return std::string(1, static_cast<char>('0' + code - 96));
    if (code >= 112 && code <= 123) return "F" + std::to_string(code - 111);
    if (const char* name = KeyboardName(code); name[0] != '\0') return name;
    // Everything else reads as a joystick sub-code, whatever its slot (or lack of one).
    const int sub = code % 50;
    switch (sub) {
        case 0: return "Y-";
        case 1: return "Y+";
        case 2: return "X-";
        case 3: return "X+";
        case 4: return "Z-";
        case 5: return "Z+";
        case 6: return "U-";
        case 7: return "U+";
        case 8: return "V-";
        case 9: return "V+";
        case 10: return "R-";
        case 11: return "R+";
        case 20: return "Up";
        case 25: return "Right";
        case 28: return "Down";
        case 23: return "Left";
        default: return std::to_string(sub - 30);
    }
}
