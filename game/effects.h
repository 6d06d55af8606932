// The game's events, each turned into a sound and a burst of particles.
#pragma once

enum GameEvent : int {
    EvTouched = 1,    // a live monster touched the player
    EvCollected = 2,  // the player picked up a corpse
    EvVanished = 3,   // a monster died to another element
    EvCorpse = 4,     // a monster died to its own colour's element
    EvHit = 5,        // a bullet hit a monster
    EvRefused = 6,    // the level gate refused a shot
    EvShot = 7,       // a shot was fired
    EvChest = 8,      // a chest was opened
};

// Plays the event's effect and adds its burst at (x, y) on screen; colour is the monster colour
// class − 1. Returns 0.
int event(int type, int x, int y, int colour);
