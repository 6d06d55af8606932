// What the player is told on the terminal when the game cannot run as it should: no display, or a
// data folder it cannot write in.
#pragma once
#include <string>

// Says on standard error and in the log that no display could be opened, removes the given flag
// file, and ends the process with status 1.
[[noreturn]] void QuitWithoutDisplay(const std::string& flagFile);

// Says once on standard error that the log, settings and scores cannot be written in the data
// folder (the log itself could not be created there).
void WarnDataFolderNotWritable(const std::string& folder);

// Logs the name of an asset file whose load gave no handle; the game goes on without it.
void LogIfNotLoaded(int handle, const std::string& file);
