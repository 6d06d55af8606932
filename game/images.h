// The game's images, loaded with every display, and the colour routine the run tints with.
#pragma once

extern int gamelogo;  // "logo.png": the game's logo on the title screen
extern int bga;       // "bg.png": wall tiles, 64 frames of 64 × 64
extern int bgb;       // "bg2.png": floor tiles, 64 frames of 64 × 64
extern int gfx;       // "gfx.png": player, bullets, arrow, weapon parts and cards, 64 × 64
extern int bgfx;      // "baddiesb.png": monsters and particles, 1920 frames of 16 × 16
extern int fgfx;      // "furniture.png": furniture, 300 frames of 32 × 32
// No game images, as before the first display load (nothing is freed).
void ResetGameImageGlobals();

// Loads the images above from the current folder (the per-game folder), each into a fresh handle.
// LoadGame does this with every display load.
void LoadGameImages();

// Sets the drawing colour from hue, saturation and lightness on 0-255 scales; alpha stays.
// Returns 0.
int ColorHSL(int hue, int saturation, int lightness);

// The colour ColorHSL sets, without touching the draw state.
struct HslColour {
    int r, g, b;
};
HslColour HslToRgb(int hue, int saturation, int lightness);
