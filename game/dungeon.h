// The dungeon generator: layout, region search, start cell, brightness, void and collision,
// then the population of monsters, furniture, the exit, the dungeon picture and the first weapons.
// BuildMap runs the stages below in order; each stage works on the world tables alone (the two
// that show progress draw through the platform), so tests and the bench can run them one by one.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/pixmap.h"

// What FindBigMap stores in ThisBig and returns when it gives up on a layout.
inline constexpr int GiveUpCount = 37171650;

// Builds and populates a whole dungeon from the seed behind the "Building Dungeon" screen. Returns 0.
// Seeds are 64-bit so the layout tries can count on from any int seed (the clock's, near the int
// limit too) without overflowing; a seed that fits an int means what it always meant.
int BuildMap(int64_t seed);

// ---- layout (one try) ----
// Clears map and lays out rooms and corridors from the seed; the level colour is drawn first,
// continuing the generator's earlier sequence.
void LayoutTry(int64_t seed);
void CarveRooms(int g, int roomLimit);
void DigCorridors(int g);

// The number of layout tries LayoutDungeon makes before it gives up.
inline constexpr int LayoutTryLimit = 1000;
// Layout tries from seed + 1 on until FindBigMap accepts one. Answers the seed of the accepted
// try. Gives up after LayoutTryLimit tries, logs it and keeps the last try.
int64_t LayoutDungeon(int64_t seed);

// ---- region search ----
int FindBigMap();
void Tracer(int x, int y);
// The flood fill behind Tracer; when `entered` is given it receives the cells (y * 512 + x) in the
// order they were entered. Answers the number of cells expanded, which is the number of draws.
int TraceFill(int x, int y, std::vector<int>* entered = nullptr);

// ---- after the layout ----
// Draws cells until one of the main region comes up and puts the player there. False (and the
// player on the map's centre) when the region is empty.
bool ChooseStart();
// Brightness levels into trace, with the progress screen at 0-50 %.
void BrightnessPass();
// The number of main-region cells (map 2) in the 61 × 61 square about (x, y), clipped to the map.
int CountMainRegion(int x, int y);
void CopyTraceToMap();
void VoidAndCollisionPass();
void PlaceCamera();

// 1 when the (w + 3) × (h + 3) block from (x - 1, y - 1) lies on the map and its inner cells are
// free floor; 0 otherwise.
int IsGap(int w, int h, int x, int y);

// The "Building Dungeon" screen with a percentage, shown by a buffer swap.
void DrawBuildProgress(int percent);

// ---- population ----
void PopulateDungeon();  // the stages below, in order
void ColourGroups();
void PlaceMonsters();
void PlaceFurniture();
// Places the exit on a level-10 cell with room for it that the player can walk to (failing that,
// one reachable through chests, then any). False (and logged) when no level-10 cell has room.
bool PlaceExit();
// Cells the player can walk to from the start cell: 4-connected over cells not blocked by a wall
// or furniture (monster marks do not block); through chests too when asked, since taking a
// chest's card clears its cell. Entry y * 512 + x is 1 when reachable.
std::vector<unsigned char> ReachableFromStart(bool throughChests = false);
// Clears the monster marks from tile and paints the picture: void transparent, the rest grey by level.
plat::Pixmap DungeonPicture();
// DungeonPicture saved as DungeonPictureFile and loaded back into dungeonmap (0 when that fails).
void SaveDungeonPicture();
void GiveStartingWeapons();

// Where the dungeon picture goes, relative to the per-game folder.
inline const std::string DungeonPictureFile = "../Previous_Dungeon.png";
