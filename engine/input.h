// Input codes for keyboard, mouse and joysticks, and the player's bindings.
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

void ScanJoysticks();
int key(int code);
int PlayKey(int action, int player);
int GetKey();
std::string KeyName(int code);
