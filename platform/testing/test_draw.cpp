// Draw state and the draw recorder of the test backend. Images are decoded for their sizes and
// frame counts only; nothing is drawn.
#include "platform/common/image_frames.h"
#include "platform/common/png_io.h"
#include "platform/draw.h"
#include "platform/testing/test_state.h"

namespace plat {
namespace {

using test::detail::S;

// Returns null for unknown and freed handles, and for 0, which NextHandle never issues because it
// starts counting at 1.
const test::detail::ImageRec* Image(Handle h) {
    auto it = S().images.find(h);
    return it == S().images.end() ? nullptr : &it->second;
}

bool Drawable(Handle h, int frame) {
    const auto* img = Image(h);
    // The frame must lie in [0, frames); an image with 3 frames draws frames 0 to 2.
    return img && frame >= 0 && frame < img->frames;
}

Handle AddImage(const std::string& path, int fw, int fh, int frames, int flags, bool loaded) {
    auto& s = S();
    const Handle h = test::detail::NextHandle();
    // Takes the automatic centring setting current at creation, so a later SetAutoMidHandle does
    // not change images that already exist.
    s.images[h] = {fw, fh, frames, flags, s.autoMid};
    // Only images loaded from files are logged; created images count as live but are not in
    // LoadedImages.
    if (loaded) s.loadedImages.push_back({path, h, fw, fh, frames, flags});
    return h;
}

void Record(test::DrawCall call) { S().draws.push_back(std::move(call)); }

}  // namespace

void SetColor(int r, int g, int b) {
    // Stored without clamping and copied by MakeCall into every call recorded afterwards.
    S().r = r;
    S().g = g;
    S().b = b;
}

void GetColor(int& r, int& g, int& b) {
    r = S().r;
    g = S().g;
    b = S().b;
}

void SetAlpha(float alpha) { S().alpha = alpha; }
float GetAlpha() { return S().alpha; }

void SetScale(float sx, float sy) {
    S().sx = sx;
    S().sy = sy;
}

void GetScale(float& sx, float& sy) {
    sx = S().sx;
    sy = S().sy;
}

void SetRotation(float degrees) { S().rotation = degrees; }
float GetRotation() { return S().rotation; }
void SetBlend(BlendMode mode) { S().blend = mode; }
BlendMode GetBlend() { return S().blend; }

void SetClsColor(int r, int g, int b) {
    S().clsR = r;
    S().clsG = g;
    S().clsB = b;
}

void SetAutoMidHandle(bool on) { S().autoMid = on; }

Handle LoadImage(const std::string& path, int flags) {
    // Only the size matters here; the masked rule cannot change it.
    common::DecodedPNG png = common::DecodePNG(path);
    // An undecodable or missing file gives empty pixels and handle 0. Otherwise the image is a
    // single frame the size of the whole PNG.
    if (png.pixels.Empty()) return 0;
    return AddImage(path, png.pixels.Width(), png.pixels.Height(), 1, flags, true);
}

Handle LoadAnimImage(const std::string& path, int frameWidth, int frameHeight, int firstFrame,
                     int frameCount, int flags) {
    // Checked before decoding, so non-positive frame sizes never reach FramesThatFit.
    if (frameWidth <= 0 || frameHeight <= 0) return 0;
    common::DecodedPNG png = common::DecodePNG(path);
    if (png.pixels.Empty()) return 0;
    int frames = frameCount;
    // An explicit count is used as given, even if the sheet holds fewer frames. Otherwise the
    // count is derived: if FramesThatFit gives 8 and firstFrame is 3, the image has 5 frames, and
    // a negative firstFrame counts as 0.
    if (frames <= 0) {
        frames = common::FramesThatFit(png.pixels.Width(), png.pixels.Height(), frameWidth, frameHeight) -
                 (firstFrame > 0 ? firstFrame : 0);
        // A sheet with no frames left after firstFrame yields 0.
        if (frames <= 0) return 0;
    }
    return AddImage(path, frameWidth, frameHeight, frames, flags, true);
}

Handle CreateImage(int width, int height, int frames, int flags) {
    // Any non-positive dimension or frame count fails with 0.
    if (width <= 0 || height <= 0 || frames <= 0) return 0;
    return AddImage(std::string(), width, height, frames, flags, false);
}

// Removes the image from the live count. Later draws with the handle are skipped, and its entry in
// LoadedImages stays.
void FreeImage(Handle image) { S().images.erase(image); }

int ImageWidth(Handle image) {
    const auto* img = Image(image);
    // The frame width, not the width of the whole sheet; 0 for an unknown handle.
    return img ? img->frameWidth : 0;
}

int ImageHeight(Handle image) {
    const auto* img = Image(image);
    return img ? img->frameHeight : 0;
}

int ImageFrames(Handle image) {
    const auto* img = Image(image);
    return img ? img->frames : 0;
}

void DrawImage(Handle image, float x, float y, int frame) {
    // Unknown handles and out-of-range frames record nothing.
    if (!Drawable(image, frame)) return;
    test::DrawCall c = test::detail::MakeCall(test::DrawKind::Image);
    c.handle = image;
    c.frame = frame;
    c.x = x;
    c.y = y;
    // The recorded size is one frame's size, whatever the scale.
    c.w = static_cast<float>(ImageWidth(image));
    c.h = static_cast<float>(ImageHeight(image));
    Record(std::move(c));
}

void DrawSubImageRect(Handle image, float x, float y, float w, float h, float sx, float sy, float sw,
                      float sh, int frame) {
    // The destination and source rectangles are recorded as given, with no clipping against the
    // image.
    if (!Drawable(image, frame)) return;
    test::DrawCall c = test::detail::MakeCall(test::DrawKind::SubImage);
    c.handle = image;
    c.frame = frame;
    c.x = x;
    c.y = y;
    c.w = w;
    c.h = h;
    c.srcX = sx;
    c.srcY = sy;
    c.srcW = sw;
    c.srcH = sh;
    Record(std::move(c));
}

static void RecordShape(test::DrawKind kind, float x, float y, float w, float h) {
    test::DrawCall c = test::detail::MakeCall(kind);
    c.x = x;
    c.y = y;
    c.w = w;
    c.h = h;
    Record(std::move(c));
}

void DrawRect(float x, float y, float w, float h) { RecordShape(test::DrawKind::Rect, x, y, w, h); }
// A line stores its endpoints in the rectangle fields: x1, y1 in x, y and x2, y2 in w, h.
void DrawLine(float x1, float y1, float x2, float y2) { RecordShape(test::DrawKind::Line, x1, y1, x2, y2); }
void DrawOval(float x, float y, float w, float h) { RecordShape(test::DrawKind::Oval, x, y, w, h); }

void Cls() {
    test::DrawCall c = test::detail::MakeCall(test::DrawKind::Cls);
    // Replaces the draw colour that MakeCall stamped with the clear colour.
    c.r = S().clsR;
    c.g = S().clsG;
    c.b = S().clsB;
    Record(std::move(c));
}

void GrabImage(Handle image, int x, int y, int frame) {
    // A grab is recorded only for a drawable frame, and the image's contents are not changed.
    if (!Drawable(image, frame)) return;
    test::DrawCall c = test::detail::MakeCall(test::DrawKind::Grab);
    c.handle = image;
    c.frame = frame;
    c.x = static_cast<float>(x);
    c.y = static_cast<float>(y);
    c.w = static_cast<float>(ImageWidth(image));
    c.h = static_cast<float>(ImageHeight(image));
    Record(std::move(c));
}

namespace test {

const std::vector<DrawCall>& DrawCalls() { return detail::S().draws; }
void ClearDrawCalls() { detail::S().draws.clear(); }
const std::vector<LoadedImage>& LoadedImages() { return detail::S().loadedImages; }
// Counts every image not yet freed, both loaded and created.
int LiveImages() { return static_cast<int>(detail::S().images.size()); }
bool AutoMidHandle() { return detail::S().autoMid; }

bool ImageMidHandle(int image) {
    const auto* img = Image(image);
    // False for unknown or freed handles.
    return img && img->midHandle;
}

}  // namespace test
}  // namespace plat
