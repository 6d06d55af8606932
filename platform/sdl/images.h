// Images held as GL textures. A strip's frames share one texture (each frame in its own cell with a
// one-pixel border copied from its edge, so filtering never bleeds between frames), which lets
// sprites of different frames of one strip go into the same batch.
#pragma once
#include <GL/gl.h>

#include <memory>
#include <vector>

#include "platform/handles.h"
#include "platform/pixmap.h"

namespace plat::sdl {

// Handles for images and fonts come from one counter and are never given twice.
Handle NextHandle();

// Owns one GL texture name; deletes it while the context lives.
class Texture {
public:
    Texture() = default;
    explicit Texture(GLuint id) : id_(id) {}
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    GLuint Id() const { return id_; }

private:
    GLuint id_ = 0;
};

// Creates an RGBA texture of the given pixels (width × height, 4 bytes each, may be null).
std::unique_ptr<Texture> MakeTexture(int width, int height, const uint8_t* rgba, bool filtered);

int MaxTextureSize();

// Display pixels (x, y, w, h), rows top to bottom; parts outside the display read as 0.
Pixmap ReadDisplayPixels(int x, int y, int width, int height);

}  // namespace plat::sdl
