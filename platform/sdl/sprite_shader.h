// The one GL program every shape is drawn with. It textures and tints exactly as the fixed
// pipeline's modulate mode does, and it also draws point sprites of any frame of a texture: each
// vertex carries a texture rectangle (origin and extent), and across a point the coordinate runs
// over the extent; quads give an extent of zero and use their interpolated coordinates as they are.
#pragma once

namespace plat::sdl {

// Compiles the program and makes it current for the life of the context. False when the GL has
// no shaders; the fixed pipeline then draws, and nothing may go as a point sprite.
bool UseSpriteShader();

}  // namespace plat::sdl
