// The run's camera, in zoomed world pixels: what is at (X, Y) is drawn at (X − scrx, Y − scry).
// Apart from the world, so that the engine's score pop-ups can follow it without the world's tables.
#pragma once

extern float aimx, aimy, scrx, scry;  // camera target and camera
