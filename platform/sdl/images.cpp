/*
 * Turns loaded frames into GL textures and draws them. Each image lives in a map under a handle
 * from NextHandle, holds its frames' texture rectangles and owns its Textures, so erasing it
 * deletes them. Several frames are packed into one shared texture with a copied one-pixel edge
 * round each cell when that fits, otherwise every frame gets a texture of its own. DrawImage tries
 * a point sprite first and falls back to a transformed quad. Each change to GL texture state is
 * preceded by batch::Flush, so pending vertices draw with the old contents, and followed by
 * batch::Invalidate, since the batch remembers bindings.
 */
#include "platform/sdl/images.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "platform/common/image_frames.h"
#include "platform/draw.h"
#include "platform/sdl/batch.h"
#include "platform/sdl/draw_state.h"
#include "platform/sdl/gl_context.h"

namespace plat::sdl {
namespace {

// Handles start at 1 and only grow, so none is reused; 0 is the failure value callers get.
Handle g_lastHandle = 0;

struct Frame {
    GLuint texture = 0;
    // One past the copied border for a frame in a shared texture, 0 for a texture of its own.
    int cellX = 0, cellY = 0;  // top-left of the frame's pixels inside its texture
    bool border = false;       // a copied edge surrounds the frame
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    // Size of the whole texture, the divisor for turning pixel positions into texture coordinates.
    int texW = 0, texH = 0;
};

struct Image {
    int frameW = 0, frameH = 0;
    float handleX = 0, handleY = 0;
    bool filtered = false;
    std::vector<Frame> frames;
    // The image owns its textures; frames only hold their ids.
    std::vector<std::unique_ptr<Texture>> textures;
};

std::unordered_map<Handle, std::unique_ptr<Image>>& Images() {
    // Allocated once and never destroyed, so no image or Texture is torn down during static
    // destruction at exit.
    static auto* images = new std::unordered_map<Handle, std::unique_ptr<Image>>();
    return *images;
}

// The frame plus a copy of its edge pixels all round, (w + 2) × (h + 2).
std::vector<uint8_t> WithBorder(const Pixmap& px, int w, int h) {
    // E.g. a 2 × 2 frame gives 4 × 4: output (0, 0) copies source (0, 0) and output (3, 3) copies
    // source (1, 1), so filtering at the frame's edge samples its own pixels, not a neighbour's.
    const int bw = w + 2, bh = h + 2;
    std::vector<uint8_t> out(size_t(bw) * bh * 4);
    const uint8_t* src = px.Bytes().data();
    for (int y = 0; y < bh; ++y) {
        int sy = std::clamp(y - 1, 0, h - 1);
        for (int x = 0; x < bw; ++x) {
            int sx = std::clamp(x - 1, 0, w - 1);
            std::memcpy(&out[(size_t(y) * bw + x) * 4], &src[(size_t(sy) * w + sx) * 4], 4);
        }
    }
    return out;
}

void SetUV(Frame& f, int w, int h) {
    // E.g. cellX 1, w 32 and texW 136 give u0 = 1/136 and u1 = 33/136.
    f.u0 = float(f.cellX) / float(f.texW);
    f.v0 = float(f.cellY) / float(f.texH);
    f.u1 = float(f.cellX + w) / float(f.texW);
    f.v1 = float(f.cellY + h) / float(f.texH);
}

// Lays the frames out in a texture of their own each (one frame, or a strip too big for one
// texture) or in cells of one shared texture.
bool BuildTextures(Image& img, const std::vector<Pixmap>& frames) {
    const int w = img.frameW, h = img.frameH, n = int(frames.size());
    const int maxSize = MaxTextureSize();
    // A frame larger than the GL allows fails the whole image.
    if (w > maxSize || h > maxSize) return false;
    if (n > 1) {
        const int cw = w + 2, ch = h + 2;
        int maxCols = std::min(n, std::max(1, maxSize / cw));
        // Picks columns so the texture comes out near square, e.g. 10 frames of 32 × 32 give cells
        // of 34 × 34, cols = ceil(sqrt(10)) = 4 and rows = 3, a 136 × 102 texture.
        int cols = int(std::ceil(std::sqrt(double(n) * ch / cw)));
        cols = std::clamp(cols, 1, maxCols);
        int rows = (n + cols - 1) / cols;
        // When even the widest allowed layout is too tall, the frames go to separate textures
        // below.
        if (rows * ch <= maxSize) {
            const int tw = cols * cw, th = rows * ch;
            // Cells left over in the last row stay zero.
            std::vector<uint8_t> atlas(size_t(tw) * th * 4, 0);
            for (int i = 0; i < n; ++i) {
                std::vector<uint8_t> cell = WithBorder(frames[i], w, h);
                int ox = (i % cols) * cw, oy = (i / cols) * ch;
                for (int y = 0; y < ch; ++y)
                    std::memcpy(&atlas[(size_t(oy + y) * tw + ox) * 4], &cell[size_t(y) * cw * 4],
                                size_t(cw) * 4);
            }
            auto tex = MakeTexture(tw, th, atlas.data(), img.filtered);
            if (!tex) return false;
            for (int i = 0; i < n; ++i) {
                Frame f;
                f.texture = tex->Id();
                // The +1 skips the copied border on the left and top of the cell.
                f.cellX = (i % cols) * cw + 1;
                f.cellY = (i / cols) * ch + 1;
                f.border = true;
                f.texW = tw;
                f.texH = th;
                SetUV(f, w, h);
                img.frames.push_back(f);
            }
            img.textures.push_back(std::move(tex));
            return true;
        }
    }
    // Reached for a single frame or a strip too big for one texture; these frames have no border
    // and their coordinates run from 0 to 1.
    for (const Pixmap& px : frames) {
        auto tex = MakeTexture(w, h, px.Bytes().data(), img.filtered);
        if (!tex) return false;
        Frame f;
        f.texture = tex->Id();
        f.texW = w;
        f.texH = h;
        SetUV(f, w, h);
        img.frames.push_back(f);
        img.textures.push_back(std::move(tex));
    }
    return true;
}

Handle AddImage(common::ImageFrames&& loaded, int flags) {
    if (!loaded.Ok() || loaded.frameWidth <= 0 || loaded.frameHeight <= 0) return 0;
    if (!EnsureContext()) return 0;
    auto img = std::make_unique<Image>();
    img->frameW = loaded.frameWidth;
    img->frameH = loaded.frameHeight;
    img->filtered = (flags & kFiltered) != 0;
    // The mid-handle setting is read at load time; changing it later does not move existing
    // images' handles.
    if (State().autoMidHandle) {
        img->handleX = img->frameW * 0.5f;
        img->handleY = img->frameH * 0.5f;
    }
    // On failure the image is destroyed with any textures already made, and no handle is used up.
    if (!BuildTextures(*img, loaded.frames)) return 0;
    Handle h = NextHandle();
    Images()[h] = std::move(img);
    return h;
}

const Image* FindImage(Handle h) {
    // Handles 0 and below never name an image.
    if (h <= 0) return nullptr;
    auto& images = Images();
    auto it = images.find(h);
    return it == images.end() ? nullptr : it->second.get();
}

void UploadFrame(const Image& img, const Frame& f, const Pixmap& px) {
    // Quads already pending that sample the old pixels are drawn first.
    batch::Flush();
    glBindTexture(GL_TEXTURE_2D, f.texture);
    if (f.border) {
        std::vector<uint8_t> cell = WithBorder(px, img.frameW, img.frameH);
        // The border is rebuilt from the new pixels so its edge copy stays in step with the frame.
        glTexSubImage2D(GL_TEXTURE_2D, 0, f.cellX - 1, f.cellY - 1, img.frameW + 2, img.frameH + 2,
                        GL_RGBA, GL_UNSIGNED_BYTE, cell.data());
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, f.cellX, f.cellY, img.frameW, img.frameH, GL_RGBA,
                        GL_UNSIGNED_BYTE, px.Bytes().data());
    }
    // The texture binding changed behind the batch's back.
    batch::Invalidate();
}

// Draws an image frame as a point sprite when that gives the very picture of its quad: the quad
// lands unturned, unflipped, square, enlarged a whole number of times, on whole display pixels and
// wholly inside the display. The corners are worked out as the quad path does, so the two agree on
// which pixels are covered. False when it must be a quad.
bool DrawAsPoint(const Image& img, const Frame& f, const DrawState& s, float x, float y) {
    // Any rotation, or a mirrored or zero scale, leaves the image to the quad path.
    if (s.m01 != 0 || s.m10 != 0 || !(s.m00 > 0) || !(s.m11 > 0)) return false;
    const float limit = batch::PointSpriteLimit();
    if (limit <= 0) return false;
    const float lx0 = -img.handleX, ly0 = -img.handleY;
    const float left = x + lx0 * s.m00, right = x + (lx0 + float(img.frameW)) * s.m00;
    const float top = y + ly0 * s.m11, bottom = y + (ly0 + float(img.frameH)) * s.m11;
    const float ux = UnitsPerPixelX(), uy = UnitsPerPixelY();
    // Well within the rasteriser's sub-pixel step, so a corner this close to a pixel edge covers
    // the same pixels as one exactly on it.
    constexpr float kSnap = 1.0e-3f;
    // Edges in display pixels, each of which must sit within kSnap of a whole pixel.
    float edges[4] = {left / ux, right / ux, top / uy, bottom / uy};
    for (float& e : edges) {
        const float whole = std::round(e);
        if (std::fabs(e - whole) > kSnap) return false;
        e = whole;
    }
    const float size = edges[1] - edges[0];
    // E.g. a 16 × 16 frame at scale 2 with no handle drawn at (10, 20), one unit per pixel, gives
    // edges 10, 42, 20, 52: size 32, square and twice the frame, so it may be a point.
    if (size < 1 || size > limit || edges[3] - edges[2] != size) return false;
    // Only whole enlargements: at other scales some pixel centres fall on texel edges, where the
    // point's and the quad's texture coordinates may round to different texels.
    if (std::fmod(size, float(img.frameW)) != 0 || std::fmod(size, float(img.frameH)) != 0)
        return false;
    // A point must lie wholly on the display.
    if (edges[0] < 0 || edges[2] < 0 || edges[1] > float(PixelWidth()) ||
        edges[3] > float(PixelHeight()))
        return false;
    Vertex* v = batch::AppendPoint(f.texture, s.blend, size);
    *v = {(left + right) * 0.5f, (top + bottom) * 0.5f, f.u0, f.v0, f.u1 - f.u0, f.v1 - f.v0, s.rgba};
    return true;
}

}  // namespace

Handle NextHandle() { return ++g_lastHandle; }

Texture::~Texture() {
    // Nothing is deleted once the context is gone; pending vertices that may use this texture are
    // drawn before it goes.
    if (id_ != 0 && HasContext()) {
        batch::Flush();
        glDeleteTextures(1, &id_);
        batch::Invalidate();
    }
}

std::unique_ptr<Texture> MakeTexture(int width, int height, const uint8_t* rgba, bool filtered) {
    if (!EnsureContext() || width <= 0 || height <= 0) return nullptr;
    batch::Flush();
    GLuint id = 0;
    glGenTextures(1, &id);
    // Id 0 means the GL gave no texture name.
    if (id == 0) return nullptr;
    glBindTexture(GL_TEXTURE_2D, id);
    const GLint filter = filtered ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // Clamping to the edge keeps the sampling at a texture's border from wrapping to the opposite
    // side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    batch::Invalidate();
    // An upload the GL refused, e.g. for its size, deletes the name and reports failure.
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &id);
        return nullptr;
    }
    return std::make_unique<Texture>(id);
}

int MaxTextureSize() {
    static int size = 0;
    if (size == 0 && HasContext()) {
        GLint v = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &v);
        // Queried once a context exists and then cached; before that 2048 is returned without
        // caching.
        size = v > 0 ? v : 2048;
    }
    return size > 0 ? size : 2048;
}

Pixmap ReadDisplayPixels(int x, int y, int width, int height) {
    Pixmap out(std::max(0, width), std::max(0, height));
    if (out.Empty() || !HasContext()) return out;
    batch::Flush();
    const int dw = PixelWidth(), dh = PixelHeight();
    // The part of the request that lies on the display.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + width, dw), y1 = std::min(y + height, dh);
    // A request wholly off the display returns the blank pixmap as made.
    if (x1 <= x0 || y1 <= y0) return out;
    const int rw = x1 - x0, rh = y1 - y0;
    std::vector<uint8_t> rows(size_t(rw) * rh * 4);
    glReadBuffer(GL_BACK);
    // GL counts rows from the bottom; read the band, then turn it the right way up.
    glReadPixels(x0, dh - y1, rw, rh, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    auto& dst = out.Bytes();
    for (int r = 0; r < rh; ++r) {
        const uint8_t* src = &rows[size_t(rh - 1 - r) * rw * 4];
        // Rows land offset by where the visible band starts inside the request, so off-display
        // parts keep the pixmap's initial contents.
        std::memcpy(&dst[(size_t(y0 - y + r) * width + (x0 - x)) * 4], src, size_t(rw) * 4);
    }
    // The picture is opaque whatever alpha the window's visual happens to keep.
    for (int r = y0 - y; r < y1 - y; ++r)
        for (int c = x0 - x; c < x1 - x; ++c) dst[(size_t(r) * width + c) * 4 + 3] = 255;
    return out;
}

}  // namespace plat::sdl

namespace plat {

using sdl::FindImage;

Handle LoadImage(const std::string& path, int flags) {
    // The masked flag goes to the loader; the whole flags value goes on to AddImage for filtering.
    return sdl::AddImage(common::LoadSingleImage(path, (flags & kMasked) != 0), flags);
}

Handle LoadAnimImage(const std::string& path, int frameWidth, int frameHeight, int firstFrame,
                     int frameCount, int flags) {
    return sdl::AddImage(common::LoadFrameStrip(path, frameWidth, frameHeight, firstFrame, frameCount,
                                                (flags & kMasked) != 0),
                         flags);
}

Handle CreateImage(int width, int height, int frames, int flags) {
    if (width <= 0 || height <= 0 || frames <= 0) return 0;
    common::ImageFrames blank;
    blank.frameWidth = width;
    blank.frameHeight = height;
    // Each frame starts as a fresh pixmap of the given size.
    blank.frames.assign(size_t(frames), Pixmap(width, height));
    return sdl::AddImage(std::move(blank), flags);
}

void FreeImage(Handle image) {
    auto& images = sdl::Images();
    auto it = images.find(image);
    if (it == images.end()) return;
    // Pending vertices may still use this image's textures, which erase deletes.
    sdl::batch::Flush();
    images.erase(it);
}

int ImageWidth(Handle image) {
    const sdl::Image* img = FindImage(image);
    return img ? img->frameW : 0;
}

int ImageHeight(Handle image) {
    const sdl::Image* img = FindImage(image);
    return img ? img->frameH : 0;
}

int ImageFrames(Handle image) {
    const sdl::Image* img = FindImage(image);
    return img ? int(img->frames.size()) : 0;
}

void DrawImage(Handle image, float x, float y, int frame) {
    const sdl::Image* img = FindImage(image);
    // Unknown handles and out-of-range frames draw nothing.
    if (!img || frame < 0 || frame >= int(img->frames.size())) return;
    const sdl::Frame& f = img->frames[size_t(frame)];
    const sdl::DrawState& s = sdl::State();
    if (sdl::DrawAsPoint(*img, f, s, x, y)) return;
    const float lx0 = -img->handleX, ly0 = -img->handleY;
    const float lx1 = lx0 + float(img->frameW), ly1 = ly0 + float(img->frameH);
    float cx[4], cy[4];
    // Corners in the batch's order: top-left, top-right, bottom-right, bottom-left, each offset
    // from the handle and passed through scale and rotation.
    sdl::Transform(s, x, y, lx0, ly0, cx[0], cy[0]);
    sdl::Transform(s, x, y, lx1, ly0, cx[1], cy[1]);
    sdl::Transform(s, x, y, lx1, ly1, cx[2], cy[2]);
    sdl::Transform(s, x, y, lx0, ly1, cx[3], cy[3]);
    sdl::AppendQuad(f.texture, cx, cy, f.u0, f.v0, f.u1, f.v1);
}

void DrawSubImageRect(Handle image, float x, float y, float w, float h, float sx, float sy, float sw,
                      float sh, int frame) {
    const sdl::Image* img = FindImage(image);
    if (!img || frame < 0 || frame >= int(img->frames.size())) return;
    // A zero-sized source draws nothing; a negative one mirrors.
    if (sw == 0 || sh == 0) return;
    const sdl::Frame& f = img->frames[size_t(frame)];
    const sdl::DrawState& s = sdl::State();
    // Texture coordinates per source pixel, e.g. a 32-wide frame from 1/136 to 33/136 gives 1/136,
    // so sx 8 and sw 8 map to 9/136 and 17/136.
    const float du = (f.u1 - f.u0) / float(img->frameW), dv = (f.v1 - f.v0) / float(img->frameH);
    const float u0 = f.u0 + sx * du, u1 = f.u0 + (sx + sw) * du;
    const float v0 = f.v0 + sy * dv, v1 = f.v0 + (sy + sh) * dv;
    float cx[4], cy[4];
    // The rectangle starts at (x, y) itself; the image's handle is not applied here.
    sdl::Transform(s, x, y, 0, 0, cx[0], cy[0]);
    sdl::Transform(s, x, y, w, 0, cx[1], cy[1]);
    sdl::Transform(s, x, y, w, h, cx[2], cy[2]);
    sdl::Transform(s, x, y, 0, h, cx[3], cy[3]);
    sdl::AppendQuad(f.texture, cx, cy, u0, v0, u1, v1);
}

void GrabImage(Handle image, int x, int y, int frame) {
    const sdl::Image* img = FindImage(image);
    if (!img || frame < 0 || frame >= int(img->frames.size())) return;
    // The grab is the frame's size, read from the back buffer after pending draws are flushed.
    Pixmap px = sdl::ReadDisplayPixels(x, y, img->frameW, img->frameH);
    sdl::UploadFrame(*img, img->frames[size_t(frame)], px);
}

Pixmap GrabPixmap(int x, int y, int width, int height) {
    return sdl::ReadDisplayPixels(x, y, width, height);
}

}  // namespace plat
