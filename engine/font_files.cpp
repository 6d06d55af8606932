#include "engine/font_files.h"

float FontGlyphScale(const std::string& file) {
    // The main font of 800-pixel-wide and smaller windows: its sizes carry the small-window
    // factors (up to 1.4) into the same line pitches, and the F12 overlay draws it at 1.5 times in
    // lines 20 units apart.
    if (file == "SVBasicManual.ttf") return 0.52f;
    // The main font of wider windows.
    if (file == "November.ttf") return 0.70f;
    // The second font: the key instructions are 24 units apart at up to 38 pixels.
    if (file == "Blue Highway.ttf") return 0.64f;
    return 0.8f;
}
