// The frame of a run, step by step. PlayGame sets the run up and calls RunFrame, then the frame
// routine, once a frame; tests call the steps one by one.
#pragma once

// Frame state that lives from one frame to the next within a run.
extern float bghue;          // hue of the background gradient, 0 up to 256
extern int exitx, exity;     // cell of the exit piece, found anew each frame
extern int exitseen;         // the exit piece was on screen this frame
extern int mcx, mcy;         // map cell under the mouse; -1, -1 when none
extern int pox, poy;         // the player's offset within its cell, world pixels
extern int facex, facey;     // where the facing mark sits: ±16 while a direction key is held
extern int runspeed;         // movement speed of this frame: 8, or 16 while running

// Set-up of a run, up to but not including the dungeon build.
void ResetRun();
// The run's own start values (ApplyRunStartValues and a random background hue), after the dungeon
// is built.
void StartRunState();

// Every step of one frame up to the frame routine (backgrounds to particles).
void RunFrame();

// The steps, in frame order.
void BackgroundStep();
void CameraGlide();
void MapStep();
void FurnitureStep();
void MonsterStep();
void SpeedAndFloorClick();
void PlayerStep();
void TargetArrow();
void ReleaseLatches();
void DeathTest();
void LevelUpTest();
void ParticleStep();

// Whether the player stands on a piece's cell or one of its four neighbours.
bool Beside(int x, int y);

// Drawing shared by the frame and the still picture behind "Game Over".
void DrawFurniture();
void DrawMonsters();
void DrawPlayer();
void DrawParticles();

// The overlays: minimap, HUD bar, the HUD texts and the card bar. The texts are three steps, so
// the frame can run the death test between the level and the health and the level-up test after
// them; HudLabels sets the font and colour the other two write in.
void Minimap();
void HudBar();
void HudLabels();
void LevelText();
void HealthText();
void CardBar();
