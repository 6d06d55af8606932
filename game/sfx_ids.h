// Numbers of the per-game sound effects the run plays (files "<n>.wav" of the game's folder).
#pragma once

// Game events play effect (event type + 1): 2 a monster touches the player ... 9 a chest opens.
inline constexpr int EventSfxOffset = 1;
inline constexpr int SfxLevelUp = 11;
