// Sound effects on the rotating channel pool, and the audio drivers.
#pragma once
#include <string>
#include <vector>

extern int Channel[260];  // 0–19 music, 20–255 effects pool, 256 the jingle
extern int LChan;         // the effects slot used last
extern int sfx[201];      // sound handles of the numbered effects
extern int MusicChannel;
extern std::vector<std::string> AuxDrivers;  // the platform's audio driver names

// The channel table, effects and driver names back to their load values (nothing is freed).
void ResetSfxGlobals();

// Setting × master volume (Options 11) / 100 / secondDivisor: an integer product divided in single
// floats, so 0–1 with the usual second divisor of 100.
float SettingVolume(int setting, float secondDivisor = 100.0f);

int PlaySFX(int n, float rate, float volume, float pan);
int PlayMusic(int sound);
// Plays `sound` on effects slot `slotIndex` at sound volume × master volume × `volume`: a channel
// still playing there is stopped and replaced, an empty slot gets a channel.
void PlayOnSlot(int slotIndex, int sound, float rate, float volume, float pan);
