// Putting a freshly loaded image, font or sound into the slot that names it, and freeing the one it
// replaces: every display load reloads them all, and keeping the old ones would grow the memory by
// the whole asset set on every Apply of the settings panel.
#pragma once

// A slot already holding the fresh handle is left alone. Freeing a sound that is still playing is
// safe: both audio drivers play a freed sound to its end.
void ReplaceImage(int& slot, int fresh);
void ReplaceFont(int& slot, int fresh);
void ReplaceSound(int& slot, int fresh);
