// Display modes, the virtual screen and the shared assets loaded with every display.
#pragma once
#include <string>

extern int ResolutionW[2500];
extern int ResolutionH[2500];
extern int MostResses;
extern int MyScrw, MyScrh;  // pixel size of the window or full-screen mode
extern int VScrw, VScrh;    // virtual drawing space
extern int FirstRun;

extern int Font[20];
extern int Fontb[100];
extern int CommonIconsF, CommonIcons, logo, VanLogo, BadgeGet, BadgeIcons;
extern std::string MainFont, SubFont;

// Opens or reopens the display and reloads everything that depends on it. Returns 0.
int ChangeRes();
int LoadCommon();
