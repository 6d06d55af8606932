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

// Entries 1 to kMaxResses of ResolutionW/ResolutionH can be used; further modes are not listed.
inline constexpr int kMaxResses = 2499;

// The mode list, sizes, fonts and shared images back to their load values (nothing is freed).
void ResetDisplayGlobals();

// Opens or reopens the display and reloads everything that depends on it. Returns 0.
// A call made while one is already under way (Apply during its own self-test) is ignored.
int ChangeRes();
// True while ChangeRes runs (its self-test shows frames, and the frame routine runs the settings
// panel in them).
bool DisplayChangeUnderWay();
// The shared assets of every display, each replacing the one of the last load: fonts, icons,
// logos, the badge sound and pictures and the numbered sound effects; then LoadScores. The first
// load also shows a first frame and plays the jingle. Returns 0.
int LoadCommon();

// Whether a display size is one the game offers: 16:10, 16:9 or 4:3 by integer products.
bool ModeQualifies(int w, int h);
// Rebuilds ResolutionW/ResolutionH/MostResses from the display's modes and picks the requested
// size (Options[5] × Options[6]) when it is listed; Options[4] ends as the index of the size in
// use (0 when that size is not listed).
void BuildModeList();
// The font pixel size for a base size at the current MyScrw: factor A (kind 1), B (kind 2) or
// none (kind 0).
int FontPixels(int base, int kind);
