// A seam for tests on the real renderer: the ink box of every text drawn in a frame, handed to the
// test at the frame's flip, before the picture is shown, so it can check the layout and grab the
// picture. Off (and free) unless a test sets a probe.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/handles.h"

namespace plat::sdl {

// The box that a text's glyph bitmaps cover on screen, in virtual units. Texts that draw no glyph
// (empty or blank) leave no box.
struct TextInk {
    std::string text;
    Handle font = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

using FrameProbe = std::function<void(const std::vector<TextInk>&)>;

// An empty probe switches it off.
void SetFrameProbe(FrameProbe probe);

// Called by the renderer.
bool FrameProbeOn();
void NoteTextInk(TextInk ink);
void RunFrameProbe();

}  // namespace plat::sdl
