#include "platform/sdl/frame_probe.h"

#include <utility>

namespace plat::sdl {
namespace {

FrameProbe g_probe;
std::vector<TextInk> g_inks;

}  // namespace

void SetFrameProbe(FrameProbe probe) {
    g_probe = std::move(probe);
    g_inks.clear();
}

bool FrameProbeOn() { return static_cast<bool>(g_probe); }

void NoteTextInk(TextInk ink) {
    if (g_probe) g_inks.push_back(std::move(ink));
}

void RunFrameProbe() {
    if (!g_probe) return;
    // Taken out first: the probe may draw or flip again.
    std::vector<TextInk> inks = std::move(g_inks);
    g_inks.clear();
    FrameProbe probe = g_probe;
    probe(inks);
}

}  // namespace plat::sdl
