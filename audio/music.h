// The procedural music generator.
#pragma once

int ZovM_Load();  // loads the instrument samples
int ZovM_Play();  // one tick, called by every frame
