// Image fonts made from TrueType files. Texts are 8-bit Latin-1: one byte a character, the same as
// in every file the program reads or writes.
#pragma once
#include <string>

#include "platform/handles.h"

namespace plat {

// A font at a pixel size; smoothed means anti-aliased. 0 when the file could not be loaded.
// glyphScale says how large the glyphs are drawn for that pixel size: the em is
// pixelSize × glyphScale units (1: the font's own em at that size). Every measure is in units and
// does not depend on the display; the glyph pictures are made for the display's pixels to a unit
// at load time, so fonts loaded again after a display or virtual-resolution change stay sharp.
Handle LoadImageFont(const std::string& path, int pixelSize, bool smoothed = true,
                     float glyphScale = 1.0f);
// Frees a font's glyphs and texture. Unknown handles and 0 are ignored; freeing the current font
// leaves no font current.
void FreeImageFont(Handle font);
void SetImageFont(Handle font);
Handle GetImageFont();

// Draws text with its top-left corner at (x, y) in the current draw state.
void DrawText(const std::string& text, float x, float y);

// Size of a text in the current font at scale 1, in virtual units.
int TextWidth(const std::string& text);
int TextHeight(const std::string& text);

}  // namespace plat
