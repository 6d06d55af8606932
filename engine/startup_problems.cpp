/*
 * Reports start-up problems to the player on standard error. A missing display is also logged,
 * then the flag file is removed, the log closed and the process ended. An unwritable data folder
 * is warned about once per process, and an asset whose load gave no handle is only logged.
 */
#include "engine/startup_problems.h"

#include <cstdio>

#include "engine/debug_log.h"
#include "engine/identity.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/runtime.h"

void QuitWithoutDisplay(const std::string& flagFile) {
    const std::string problem = "No display could be opened (" + plat::DisplayProblem() + ")";
    std::fprintf(stderr, "%s %s: %s.\n", GameName1.c_str(), GameName2.c_str(), problem.c_str());
    std::fflush(stderr);
    Debug("\t" + problem);
    plat::DeleteFile(flagFile);
    CloseDebugLog();
    plat::EndProcess(1);
}

void WarnDataFolderNotWritable(const std::string& folder) {
    // The flag is set at the first call, so every later call returns at once and the warning
    // prints at most once.
    static bool said = false;
    if (said) return;
    said = true;
    std::fprintf(stderr,
                 "%s %s: cannot write in %s: the log (Debug.txt), the settings (Setup.ini) and the "
                 "scores cannot be saved there.\n",
                 GameName1.c_str(), GameName2.c_str(), folder.c_str());
    std::fflush(stderr);
}

void LogIfNotLoaded(int handle, const std::string& file) {
    if (handle == 0) Debug("\tCould not load : " + file);
}
