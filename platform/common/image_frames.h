// Turning a decoded picture into the frames of an image: the masked rule and the cutting of
// strips. Both backends load images through here so that they agree on sizes and frame counts.
#pragma once
#include <string>
#include <vector>

#include "platform/pixmap.h"

namespace plat::common {

// The masked rule: in a picture without alpha of its own, pure black (0,0,0) becomes fully
// transparent. Pictures with their own alpha are left alone.
void ApplyMask(Pixmap& pixels, bool hasOwnAlpha);

// Number of frames of fw × fh that fit a width × height picture, counted left to right, top to
// bottom. 0 when the frame size is not positive or does not fit.
int FramesThatFit(int width, int height, int frameWidth, int frameHeight);

// Cuts frames firstFrame, firstFrame+1, ... out of the picture. frameCount <= 0 takes as many as
// fit after firstFrame. Frames (or parts of frames) beyond the picture are transparent.
// Empty when the frame size is not positive or no frame is asked for.
std::vector<Pixmap> CutFrames(const Pixmap& pixels, int frameWidth, int frameHeight, int firstFrame,
                              int frameCount);

struct ImageFrames {
    int frameWidth = 0;
    int frameHeight = 0;
    std::vector<Pixmap> frames;  // empty when loading failed
    bool Ok() const { return !frames.empty(); }
};

// Loads a PNG as one frame of its full size, applying the masked rule when asked.
ImageFrames LoadSingleImage(const std::string& path, bool masked);
// Loads a PNG strip cut into frames as CutFrames does, applying the masked rule when asked.
ImageFrames LoadFrameStrip(const std::string& path, int frameWidth, int frameHeight, int firstFrame,
                           int frameCount, bool masked);

}  // namespace plat::common
