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

// Full paths of the data folder "Files/" and of the per-game folder inside it, noted by start-up
// when it entered them; empty when that folder was missing.
extern std::string DataFolderPath, GameFolderPath;

// Make the data folder or the per-game folder current by the full path start-up noted. False, with
// the current folder left as it was, when that folder was missing at start-up: a caller that was
// about to write then skips the write instead of landing it in some other folder.
bool EnterDataFolder();
bool EnterGameFolder();

// The default audio driver: the first OpenAL driver, overridden by the last driver of the software
// mixer family or of the "DIRECT" family; 0 (the first driver) when none of them is listed.
int DefaultAudioDriver(const std::vector<std::string>& names);

namespace engine {
// The program body: start-up, then the title screen; ends only through Finish.
[[noreturn]] void main();
}  // namespace engine
