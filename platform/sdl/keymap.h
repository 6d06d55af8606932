// Physical keys (SDL scancodes) to the virtual-key numbers that bindings and settings store.
#pragma once
#include <SDL.h>

namespace plat::sdl {

// 0 for keys that have no virtual-key number.
int VirtualKeyFor(SDL_Scancode code);

}  // namespace plat::sdl
