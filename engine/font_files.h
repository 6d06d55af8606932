// How large the game's font files draw their glyphs for a given pixel size.
#pragma once
#include <string>

// The em of a font file at pixel size p is p × this. The screens place their lines a fixed number
// of units apart while the pixel sizes grow on small windows, so each file is given the scale at
// which its glyphs keep inside those line pitches at every window size.
float FontGlyphScale(const std::string& file);
