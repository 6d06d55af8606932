// Stand-in until this file's own work lands.
#include "engine/display.h"
int ResolutionW[2500];
int ResolutionH[2500];
int MostResses;
int MyScrw = 800, MyScrh = 600;
int VScrw = 1280, VScrh = 960;
int FirstRun;
int Font[20];
int Fontb[100];
int CommonIconsF, CommonIcons, logo, VanLogo, BadgeGet, BadgeIcons;
std::string MainFont, SubFont;
int ChangeRes() { return 0; }
int LoadCommon() { return 0; }
