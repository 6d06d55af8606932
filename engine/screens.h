// The title screen, and the pause, screenshot and exit screens.
#pragma once
#include <string>

extern std::string Credit[100];
extern int credits;

void SetCredits();
// No credit lines, as before start-up.
void ResetTitleGlobals();
// The title screen loop; returns when the player leaves with Esc.
void TitleScreen();

int PauseMe();  // 1 continue, 99 end the run
int SaveScreenshot();
std::string SFW(const std::string& text);
[[noreturn]] void Finish();
// The thank-you screen that Finish shows: drawn and shown once.
void DrawThankYou();
