// The one reader of SDL's event queue: keyboard, typed text, mouse, joystick hot-plug and the quit
// request all arrive here and are kept for the polling queries of platform/input.h.
#pragma once

namespace plat::sdl {

void PumpEvents();

}  // namespace plat::sdl
