// Input codes for keyboard, mouse and joysticks, and the player's bindings.
//
// One integer space: 0 nothing, 1-3 the mouse buttons (named, never held), 4-255 keyboard keys by
// virtual-key number, 300-499 joystick inputs of slot s = code / 50 - 5 (1-4) with sub-code
// code % 50: 0-11 the minus/plus directions of the axes Y, X, Z, U, V, R; 20 hat up, 25 right,
// 28 down, 23 left; 30-49 buttons 0-19. Any other value is never held but still has a name.
#pragma once
#include <string>

extern int StickCount;
extern std::string Stick[5];
extern int StickBut[5];
extern float StickX[5], StickY[5], StickZ[5], StickU[5], StickV[5], StickR[5];
extern int StickHat[5];
extern int StickOn[5];
extern int AvailablePlayers;
extern int MouseInput;

// No joysticks, four players, no mouse play: the values before start-up.
void ResetInputGlobals();
// The start-up scan: the first four joysticks, their rest readings, and all of them enabled.
void ScanJoysticks();
// 1 while the input of `code` is held.
int key(int code);
// key(KeyV[(player - 1) * 20 + action]); 0 for a slot outside the table.
int PlayKey(int action, int player);
// Alt (either) with F4: the window manager's close keys, which end the program on any frame.
bool AltF4Held();
// The first input found active, for redefining a binding; 0 for none or while F11/F12 are held.
int GetKey();
std::string KeyName(int code);
