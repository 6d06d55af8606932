// The one window and OpenGL context of the process, shared by the display, drawing and input code.
// The context is made once and kept for the whole run, so textures survive every mode change.
#pragma once
#include <SDL.h>

namespace plat::sdl {

// Creates the (hidden) window and its context on first use. False when that is impossible.
bool EnsureContext();
bool HasContext();
SDL_Window* Window();

// Pixel size of the drawable area while the display is open (0 × 0 otherwise).
int PixelWidth();
int PixelHeight();

// Virtual units of one display pixel, horizontally and vertically.
float UnitsPerPixelX();
float UnitsPerPixelY();

// Loads the projection for the current virtual resolution and window size.
void ApplyProjection();

// Makes the program's context current again (after another renderer used the window).
void MakeCurrent();

// Releases the context and the window; called once when the process ends.
void DestroyContext();

}  // namespace plat::sdl
