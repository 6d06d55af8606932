// SDL2's own batched 2D renderer on the display's window, for measuring our sprite path against
// it. Only the benchmark uses it; the header names no SDL type so callers stay free of SDL.
#pragma once
#include <memory>
#include <vector>

#include "platform/pixmap.h"

namespace plat::sdl {

class ReferenceRenderer {
public:
    // Needs the display open. Null when SDL could not make its renderer.
    static std::unique_ptr<ReferenceRenderer> Create();
    ~ReferenceRenderer();
    ReferenceRenderer(const ReferenceRenderer&) = delete;
    ReferenceRenderer& operator=(const ReferenceRenderer&) = delete;

    // A texture of the picture (nearest filtering, alpha blending); returns its index.
    int AddTexture(const Pixmap& pixels);

    // Name of SDL's driver behind the renderer (e.g. "opengl").
    const char* DriverName() const;

    // Start of a frame: takes the window's GL context and clears to black.
    void BeginFrame();
    // A sprite of w × h centred at (x, y), turned clockwise by `degrees`, tinted and faded.
    void Draw(int texture, float x, float y, float w, float h, float degrees, int r, int g, int b,
              float alpha);
    // Shows the frame (no vsync), then gives the GL context back to the program's own drawing.
    void EndFrame();

private:
    ReferenceRenderer() = default;
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace plat::sdl
