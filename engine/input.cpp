// Stand-in until this file's own work lands.
#include "engine/input.h"
int StickCount;
std::string Stick[5];
int StickBut[5];
float StickX[5], StickY[5], StickZ[5], StickU[5], StickV[5], StickR[5];
int StickHat[5];
int StickOn[5];
int AvailablePlayers = 4;
int MouseInput;
void ScanJoysticks() {}
int key(int) { return 0; }
int PlayKey(int, int) { return 0; }
int GetKey() { return 0; }
std::string KeyName(int) { return ""; }
