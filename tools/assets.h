// One function per picture or sheet, and the sounds, grouped by kind in the files named below.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/draw.h"

namespace gen {

// Icon strip (icons.cpp), logos (logos.cpp) and badges (badges.cpp).
art::Canvas Icons();                                  // 64 frames of 16 x 16
art::Canvas EngineLogo(const std::string& fontDir);   // "logo.png" of Common
art::Canvas SiteLogo(const std::string& fontDir);     // "Vantreel.png"
art::Canvas GameLogo(const std::string& fontDir);     // "logo.png" of the game folder
art::Canvas Badges();                                 // 16 frames of 64 x 64

// Dungeon textures (tiles.cpp): 64 frames of 64 x 64, light so that tinting can darken them.
art::Canvas Walls();
art::Canvas Floors();

// Game sprite sheet (gfx.cpp): player, bullets, card icons, target arrow.
art::Canvas Gfx();

// Monster sheet (monsters.cpp): 320 kinds x 6 frames of 16 x 16.
art::Canvas Monsters();

// Furniture sheet (furniture.cpp): 300 frames of 32 x 32.
art::Canvas Furniture();

// Sounds (sounds.cpp, music.cpp, jingle.cpp), as complete file contents.
std::vector<uint8_t> EffectWav(int number);  // 2-11, 98, 99
std::vector<int> EffectNumbers();
std::vector<uint8_t> DrumWav(int kit, int n);  // kit 1 or 2, n 1-8
std::vector<uint8_t> BassWav(int n);
std::vector<uint8_t> LeadWav(int n);
std::vector<uint8_t> AccompanyWav(int n);
std::vector<uint8_t> JingleOgg();  // empty on an encoder failure

// 16-bit mono PCM WAV from float samples in -1..1.
std::vector<uint8_t> Wav(const std::vector<float>& samples, int rate);

}  // namespace gen
