// The procedural music generator: five tracker-style tracks (two drum sets, bass, melody,
// accompaniment) built from the lines of a song-rule file over a chord sequence, every choice drawn
// from the song's seed. Nothing in the game starts a song; the routines work once one is started.
#pragma once
#include <string>

int ZovM_Load();  // loads the instrument samples of "music/"; every display load
int ZovM_Play();  // plays the next row when it is due; once a frame

// Reads "music/<name>.ini" and starts its song from `seed` (−1: the clock); `tempo` is twice the
// length of a row in milliseconds. A missing or unusable file leaves the current song playing.
int ZovM_NewSong(const std::string& name, int seed, int tempo);
int ZovM_NextPattern();  // builds the next 64-row pattern
int ZovM_Stop();
int ZovM_Pan(float separation);  // the side tracks' pan, from their next note on

// The line pickers: one line of their section, from the song's seed, its position and `k`.
std::string ZovM_DrumLoop(int k);
std::string ZovM_Chords(int k);
std::string ZovM_BassRhythm(int k);
std::string ZovM_MelodyTune(int k);
std::string ZovM_AccompanyTune(int k);

// Rate ratio of a tracker key against "q" (case does not matter); 0 for any other character.
float ZovM_NoteVal(char key);
