// 2D drawing in virtual units over the open display. The draw state (scale, rotation, colour,
// alpha, blend mode, current font) is held here between calls.
#pragma once
#include <string>

#include "platform/handles.h"

namespace plat {

enum class BlendMode { Solid = 0, Alpha = 1, Shade = 2, Light = 3 };

// Image load flags.
enum ImageFlags : int {
    kMasked = 1,    // fully black pixels of images without alpha become transparent
    kFiltered = 2,  // linear filtering when scaled (otherwise nearest)
    kWritable = 4,  // pixels may be replaced later (grabs)
};

// Draw state.
void SetColor(int r, int g, int b);
void GetColor(int& r, int& g, int& b);
void SetAlpha(float alpha);
float GetAlpha();
void SetScale(float sx, float sy);
void GetScale(float& sx, float& sy);
void SetRotation(float degrees);  // clockwise on screen
float GetRotation();
void SetBlend(BlendMode mode);
BlendMode GetBlend();
void SetClsColor(int r, int g, int b);

// Centre every image loaded or created from now on about its middle.
void SetAutoMidHandle(bool on);

// Images. 0 when loading failed. A strip is cut into frames of fw × fh, left to right, top to bottom.
Handle LoadImage(const std::string& path, int flags);
Handle LoadAnimImage(const std::string& path, int frameWidth, int frameHeight, int firstFrame,
                     int frameCount, int flags);
Handle CreateImage(int width, int height, int frames, int flags);
void FreeImage(Handle image);
int ImageWidth(Handle image);   // frame width
int ImageHeight(Handle image);  // frame height
int ImageFrames(Handle image);

// Draws one frame with its handle at (x, y) in the current state. Handle 0, unknown handles and
// out-of-range frames draw nothing.
void DrawImage(Handle image, float x, float y, int frame = 0);
// Draws the source rectangle (sx, sy, sw, sh) of a frame into the target rectangle (x, y, w, h).
void DrawSubImageRect(Handle image, float x, float y, float w, float h, float sx, float sy, float sw,
                      float sh, int frame = 0);

// Primitives in the current state. A rectangle is scaled and rotated about its (x, y) corner.
void DrawRect(float x, float y, float w, float h);
void DrawLine(float x1, float y1, float x2, float y2);
void DrawOval(float x, float y, float w, float h);
void Cls();

// Copies the picture drawn so far (display pixels starting at x, y) into a frame of an image.
void GrabImage(Handle image, int x, int y, int frame = 0);

}  // namespace plat
