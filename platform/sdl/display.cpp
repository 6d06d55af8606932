// The display over one SDL window and one OpenGL context. Closing the display hides the window and
// keeps the context, so every texture (images, fonts) stays valid across mode changes.
#include <GL/gl.h>
#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/display.h"
#include "platform/sdl/batch.h"
#include "platform/sdl/events.h"
#include "platform/sdl/frame_probe.h"
#include "platform/sdl/gl_context.h"

namespace plat {
namespace {

// The one window, made hidden by EnsureContext and kept until DestroyContext; opening and closing
// the display only resize, show and hide it.
SDL_Window* g_window = nullptr;
SDL_GLContext g_context = nullptr;
// Set once the window or context cannot be made; every later EnsureContext then returns false at
// once without trying again.
bool g_contextFailed = false;
bool g_open = false;
// The pixel size last opened; it stays after CloseDisplay, but PixelWidth and DisplayWidth report
// 0 while g_open is false.
int g_width = 0;
int g_height = 0;
int g_virtualW = 0;  // 0: follow the display's pixel size
int g_virtualH = 0;
// Matches neither 0 nor 1, so the first Flip always sets the swap interval.
int g_swapInterval = -2;
std::string g_title;

// Sizes offered in a window even when the monitor reports only its own mode (as a virtual X
// server does), so each size of the settings can be tried out.
constexpr int kStandardSizes[][2] = {
    {640, 480},   {800, 600},   {1024, 768},  {1152, 864},  {1280, 720},
    {1280, 800},  {1280, 960},  {1280, 1024}, {1366, 768},  {1440, 900},
    {1600, 900},  {1600, 1200}, {1680, 1050}, {1920, 1080}, {1920, 1200},
};

// With no window system SDL falls back to video drivers that show nothing; a game no one can see
// would wait for keys no one can press. Those drivers are used only when asked for by name.
bool InvisibleDriver() {
    const char* current = SDL_GetCurrentVideoDriver();
    const std::string driver = current ? current : "";
    // Any other driver shows a window and passes at once.
    if (driver != "offscreen" && driver != "dummy") return false;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // The driver's name only has to appear in the variable, so SDL_VIDEODRIVER=dummy lets the
    // dummy driver through.
    if (asked && std::string(asked).find(driver) != std::string::npos) return false;
    // This error text is what DisplayProblem later appends to its message.
    SDL_SetError("no window system found, only SDL's \"%s\" video driver, which shows nothing",
                 driver.c_str());
    return true;
}

bool VideoUp() {
    // Starts SDL's video subsystem on first use only; later calls just repeat the driver check.
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    return !InvisibleDriver();
}

// E.g. no virtual size on a 1280-pixel-wide window gives 1280; before any open g_width is 0 and
// this gives 1, so the projection never spans zero units.
int EffectiveVirtualW() { return g_virtualW > 0 ? g_virtualW : std::max(1, g_width); }
int EffectiveVirtualH() { return g_virtualH > 0 ? g_virtualH : std::max(1, g_height); }

bool FindFullscreenMode(int width, int height, int depth, int hertz, SDL_DisplayMode& found) {
    if (!VideoUp()) return false;
    bool any = false;
    int n = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < n; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(0, i, &m) != 0) continue;
        if (m.w != width || m.h != height || int(SDL_BITSPERPIXEL(m.format)) != depth) continue;
        // Keeps the first mode of the right size and depth unless one also matches the refresh
        // rate, in which case the last such match wins.
        if (!any || m.refresh_rate == hertz) found = m;
        any = true;
    }
    return any;
}

// The window system applies a new size or full-screen mode a little later; drawing before then
// would go to a buffer of the old size. Waits a short while for it, then goes on regardless.
void WaitForSize(int width, int height) {
    // Up to 100 tries 5 ms apart, about half a second, before drawing goes ahead anyway.
    for (int i = 0; i < 100; ++i) {
        SDL_PumpEvents();
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(g_window, &w, &h);
        if (w == width && h == height) return;
        SDL_Delay(5);
    }
}

}  // namespace

namespace sdl {

bool EnsureContext() {
    if (g_context) return true;
    if (g_contextFailed || !VideoUp()) return false;
    // The buffer attributes only take effect if set before the window is created.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    const char* title = g_title.empty() ? "" : g_title.c_str();
    // 640 × 480 is only a placeholder; OpenDisplay sets the real size.
    g_window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!g_window) {
        g_contextFailed = true;
        return false;
    }
    g_context = SDL_GL_CreateContext(g_window);
    if (!g_context) {
        // The window is destroyed too, so a failed attempt leaves neither half behind.
        SDL_DestroyWindow(g_window);
        g_window = nullptr;
        g_contextFailed = true;
        return false;
    }
    SDL_GL_MakeCurrent(g_window, g_context);
    // InitGL issues GL calls, so it runs after the context is made current.
    batch::InitGL();
    return true;
}

bool HasContext() { return g_context != nullptr; }
SDL_Window* Window() { return g_window; }
int PixelWidth() { return g_open ? g_width : 0; }
int PixelHeight() { return g_open ? g_height : 0; }
// E.g. a 640-unit virtual width on a 1280-pixel window gives 0.5 units per pixel.
float UnitsPerPixelX() { return g_width > 0 ? float(EffectiveVirtualW()) / float(g_width) : 1.0f; }
float UnitsPerPixelY() { return g_height > 0 ? float(EffectiveVirtualH()) / float(g_height) : 1.0f; }

void ApplyProjection() {
    if (!g_context) return;
    // Vertices already pending were placed for the old projection and must be drawn before it
    // changes.
    sdl::batch::Flush();
    glViewport(0, 0, std::max(1, g_width), std::max(1, g_height));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Top 0 and bottom at the virtual height put the origin at the top-left with y growing
    // downward.
    glOrtho(0, EffectiveVirtualW(), EffectiveVirtualH(), 0, -1, 1);
    batch::SetUnitsPerPixel(UnitsPerPixelX(), UnitsPerPixelY());
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void MakeCurrent() {
    if (g_context) SDL_GL_MakeCurrent(g_window, g_context);
}

void DestroyContext() {
    if (g_context) {
        // Pending vertices are drawn while the context still exists.
        sdl::batch::Flush();
        SDL_GL_DeleteContext(g_context);
        g_context = nullptr;
    }
    if (g_window) {
        SDL_DestroyWindow(g_window);
        g_window = nullptr;
    }
    g_open = false;
}

}  // namespace sdl

std::vector<DisplayMode> DisplayModes() {
    std::vector<DisplayMode> modes;
    if (!VideoUp()) return modes;
    int n = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < n; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(0, i, &m) != 0) continue;
        // Only the modes of the first display, index 0, are listed.
        modes.push_back({m.w, m.h, int(SDL_BITSPERPIXEL(m.format)), m.refresh_rate});
    }
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) return modes;
    for (const auto& size : kStandardSizes) {
        // E.g. on a 1920 × 1080 desktop 1920 × 1200 is skipped; a fitting size is added with the
        // desktop's depth and refresh rate unless that width and height is already listed at any
        // depth.
        if (size[0] > desktop.w || size[1] > desktop.h) continue;
        bool listed = std::any_of(modes.begin(), modes.end(), [&](const DisplayMode& m) {
            return m.width == size[0] && m.height == size[1];
        });
        if (!listed)
            modes.push_back({size[0], size[1], int(SDL_BITSPERPIXEL(desktop.format)),
                             desktop.refresh_rate});
    }
    return modes;
}

bool FullscreenModeExists(int width, int height, int depth) {
    SDL_DisplayMode m;
    // A hertz of 0 accepts any refresh rate, since the first size-and-depth match is kept.
    return FindFullscreenMode(width, height, depth, 0, m);
}

void SetAppTitle(const std::string& title) {
    g_title = title;
    if (g_window) SDL_SetWindowTitle(g_window, title.c_str());
}

bool OpenDisplay(int width, int height, int depth, int hertz) {
    if (width <= 0 || height <= 0) return false;
    if (!sdl::EnsureContext()) return false;
    sdl::batch::Flush();
    SDL_SetWindowTitle(g_window, g_title.c_str());
    // A positive depth asks for full screen in a mode of exactly that size and depth; 0 or less
    // gives a centred window.
    if (depth > 0) {
        SDL_DisplayMode mode;
        // Failures here return before g_width, g_height and g_open change, so they keep their
        // earlier values.
        if (!FindFullscreenMode(width, height, depth, hertz, mode)) return false;
        SDL_SetWindowSize(g_window, width, height);
        if (SDL_SetWindowDisplayMode(g_window, &mode) != 0) return false;
        if (SDL_SetWindowFullscreen(g_window, SDL_WINDOW_FULLSCREEN) != 0) return false;
    } else {
        SDL_SetWindowFullscreen(g_window, 0);
        SDL_SetWindowSize(g_window, width, height);
        SDL_SetWindowPosition(g_window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    SDL_ShowWindow(g_window);
    SDL_RaiseWindow(g_window);
    WaitForSize(width, height);
    // The GL side notices a new window size only when its buffers are validated again.
    SDL_GL_MakeCurrent(g_window, g_context);
    SDL_GL_SwapWindow(g_window);
    // The size is recorded only once the window has taken it, so ApplyProjection's viewport
    // matches the drawable.
    g_width = width;
    g_height = height;
    g_open = true;
    sdl::ApplyProjection();
    // Handles the events that showing and resizing the window produced.
    sdl::PumpEvents();
    return true;
}

std::string DisplayProblem() {
    std::string where;
    // An X display is named first, a Wayland display only when DISPLAY is unset or empty.
    if (const char* x = SDL_getenv("DISPLAY"); x && *x) where = "display \"" + std::string(x) + "\"";
    else if (const char* w = SDL_getenv("WAYLAND_DISPLAY"); w && *w) where = "Wayland display \"" + std::string(w) + "\"";
    else where = "DISPLAY is not set";
    const char* error = SDL_GetError();
    if (error && *error) where += ": " + std::string(error);
    return where;
}

void CloseDisplay() {
    if (!g_open) return;
    sdl::batch::Flush();
    SDL_SetWindowFullscreen(g_window, 0);
    SDL_HideWindow(g_window);
    // Only the open flag drops; the context stays current and the recorded size is kept.
    g_open = false;
    sdl::PumpEvents();
}

bool DisplayOpen() { return g_open; }
int DisplayWidth() { return g_open ? g_width : 0; }
int DisplayHeight() { return g_open ? g_height : 0; }

void SetVirtualResolution(int width, int height) {
    // Non-positive sizes are ignored, keeping the previous virtual resolution.
    if (width <= 0 || height <= 0) return;
    g_virtualW = width;
    g_virtualH = height;
    sdl::ApplyProjection();
}

int VirtualWidth() { return EffectiveVirtualW(); }

void Flip(bool vsync) {
    if (g_open) {
        // Everything pending is drawn before the probe runs, so a test reading the picture sees
        // the whole frame.
        sdl::batch::Submit();
        sdl::RunFrameProbe();
        int interval = vsync ? 1 : 0;
        // The swap interval is changed only when vsync differs from the last call.
        if (interval != g_swapInterval) {
            SDL_GL_SetSwapInterval(interval);
            g_swapInterval = interval;
        }
        SDL_GL_SwapWindow(g_window);
    }
    // Events are pumped even while the display is closed, so input and quit requests keep
    // arriving.
    sdl::PumpEvents();
}

}  // namespace plat
