// The program body and the shared globals that start-up sets.
#pragma once
#include <string>
#include <vector>

extern int IsOnline;
extern int optin;
extern std::string MyName, RegName, RegPass;
extern int GameBadges;
extern int MyBest[31];
extern bool MyBestCreated;

// The globals above and the game's full name back to their load values.
void ResetProgramGlobals();

// The default audio driver: the first OpenAL driver, overridden by the last driver of the software
// mixer family or of the "DIRECT" family; 0 (the first driver) when none of them is listed.
int DefaultAudioDriver(const std::vector<std::string>& names);

namespace engine {
// The program body: start-up, then the title screen; ends only through Finish.
[[noreturn]] void main();
}  // namespace engine
