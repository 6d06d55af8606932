// The fake display of the test backend: a mode list, recorded openings and closes, the title.
#include "platform/display.h"
#include "platform/pixmap.h"
#include "platform/testing/test_state.h"

namespace plat {

using test::detail::S;

std::vector<DisplayMode> DisplayModes() { return S().modes; }

// Width, height and depth must all match; the refresh rate is not compared.
bool FullscreenModeExists(int width, int height, int depth) {
    for (const DisplayMode& m : S().modes)
        if (m.width == width && m.height == height && m.depth == depth) return true;
    return false;
}

void SetAppTitle(const std::string& title) { S().title = title; }

// Depth 0 skips the mode list. With the default modes, 1024×768×32 opens and 1024×700×32 fails. A
// successful opening also resets the virtual width to the display width.
bool OpenDisplay(int width, int height, int depth, int hertz) {
    auto& s = S();
    // The forced failure is checked before anything else, so no mode can override it.
    if (s.failOpen || width <= 0 || height <= 0) return false;
    if (depth != 0 && !FullscreenModeExists(width, height, depth)) return false;
    s.open = true;
    s.width = width;
    s.height = height;
    s.virtualWidth = width;
    s.openings.push_back({width, height, depth, hertz});
    return true;
}

// The same text is returned whatever made the opening fail.
std::string DisplayProblem() { return "test display: told to fail"; }

void CloseDisplay() {
    auto& s = S();
    // Closing a display that is not open counts nothing.
    if (!s.open) return;
    s.open = false;
    s.width = s.height = 0;
    ++s.closes;
}

bool DisplayOpen() { return S().open; }
int DisplayWidth() { return S().width; }
int DisplayHeight() { return S().height; }

// Only the width is stored; the height argument is ignored.
void SetVirtualResolution(int width, int /*height*/) {
    S().virtualWidth = width;
}

int VirtualWidth() { return S().virtualWidth; }

void Flip(bool /*vsync*/) {
    auto& s = S();
    ++s.flips;
    // Counted before the hook runs, so a hook reading FlipCount sees this flip.
    test::detail::RunHook(s.onFlip);
}

Pixmap GrabPixmap(int x, int y, int width, int height) {
    auto& s = S();
    // A non-positive size grabs the whole display: GrabPixmap(0, 0, 0, 0) on an 800×600 display
    // gives an 800×600 pixmap.
    if (width <= 0 || height <= 0) {
        width = s.width;
        height = s.height;
    }
    Pixmap map(width, height);
    // Every pixel gets the same fixed value, so tests see the pixmap's size but no screen content.
    for (int py = 0; py < map.Height(); ++py)
        for (int px = 0; px < map.Width(); ++px) map.WritePixel(px, py, 0xFF000000u);
    // Recorded with handle 0, and w and h hold the size actually used after the default is
    // applied.
    test::DrawCall call = test::detail::MakeCall(test::DrawKind::Grab);
    call.x = static_cast<float>(x);
    call.y = static_cast<float>(y);
    call.w = static_cast<float>(width);
    call.h = static_cast<float>(height);
    s.draws.push_back(call);
    return map;
}

namespace test {

void SetDisplayModes(const std::vector<DisplayMode>& modes) { detail::S().modes = modes; }
const std::vector<DisplayOpening>& DisplayOpenings() { return detail::S().openings; }
int DisplayCloses() { return detail::S().closes; }
std::string AppTitle() { return detail::S().title; }
void SetOpenDisplayFails(bool fail) { detail::S().failOpen = fail; }

}  // namespace test
}  // namespace plat
