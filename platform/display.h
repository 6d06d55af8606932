// The display: one window or full-screen mode, its mode list and the frame flip.
#pragma once
#include <string>
#include <vector>

namespace plat {

struct DisplayMode {
    int width = 0;
    int height = 0;
    int depth = 0;  // colour bits
    int hertz = 0;
};

// The display's modes in its own order. Besides what the monitor reports, the standard window
// sizes that fit the desktop are listed too, so every settings size can be chosen in a window.
std::vector<DisplayMode> DisplayModes();

// Whether a full-screen mode of this size and depth exists (any refresh rate).
bool FullscreenModeExists(int width, int height, int depth);

// Sets the application title; the window takes it when it opens (or at once if one is open).
void SetAppTitle(const std::string& title);

// Opens the display: depth 0 is a window, 16/24/32 full screen. Loaded images and fonts stay valid
// across Close/Open. Returns false when it could not be opened.
bool OpenDisplay(int width, int height, int depth, int hertz);
// After OpenDisplay failed: which display was tried and why it could not be used, for the player.
std::string DisplayProblem();
void CloseDisplay();
bool DisplayOpen();

// Size in pixels of the open display.
int DisplayWidth();
int DisplayHeight();

// All drawing and mouse positions are in these units from now on.
void SetVirtualResolution(int width, int height);
int VirtualWidth();

// Shows the frame drawn so far.
void Flip(bool vsync);

}  // namespace plat
