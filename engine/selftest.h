// The engine self-test that sets the drawing budgets after every display change.
#pragma once

extern int UseFPS;
int AimFor(int fps, int size);
void ResetSelfTestGlobals();
