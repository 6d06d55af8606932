// Named input codes: the virtual-key numbers the engine tests directly, and the action slots of a
// player's block in the binding table KeyV.
#pragma once

namespace vk {
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Return = 13;
inline constexpr int Esc = 27;
inline constexpr int Space = 32;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Digit0 = 48;  // digits 0–9 are 48–57
inline constexpr int A = 65;       // letters A–Z are 65–90
inline constexpr int D = 68;
inline constexpr int E = 69;
inline constexpr int Q = 81;
inline constexpr int S = 83;
inline constexpr int W = 87;
inline constexpr int F1 = 112;  // F1–F12 are 112–123
inline constexpr int F4 = 115;
inline constexpr int F11 = 122;
inline constexpr int F12 = 123;
inline constexpr int LShift = 160;
inline constexpr int RShift = 161;
inline constexpr int LAlt = 164;
inline constexpr int RAlt = 165;
}  // namespace vk

// Action slots: the binding of action a for player p lies at KeyV[(p - 1) * 20 + a].
enum Action : int {
    ActUp = 0,
    ActLeft = 3,
    ActRight = 5,
    ActDown = 8,
    ActFire = 10,
    ActSwitch = 11,
    ActRun = 12,
    ActUse = 13,
};
