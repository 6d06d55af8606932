// The engine self-test that sets the drawing budgets after every display change.
#pragma once

// The frame rate the last self-test aimed for: 30 once slow-system mode is on.
extern int UseFPS;
// Draws ever more sprites of scale `size` until the frame rate falls below `fps` − 2 (`fps` is 30
// in slow-system mode), then sets the drawing budgets from the last count that held it and logs
// them; too few main sprites switch slow-system mode on. Returns 0.
int AimFor(int fps, int size);
// No self-test run yet: UseFPS 0.
void ResetSelfTestGlobals();
