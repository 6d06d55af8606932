#include "engine/program.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "audio/sfx.h"
#include "engine/debug_log.h"
#include "engine/display.h"
#include "engine/draw_helpers.h"
#include "engine/frame.h"
#include "engine/identity.h"
#include "engine/input.h"
#include "engine/screens.h"
#include "engine/settings.h"
#include "engine/startup_problems.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/runtime.h"
#include "scores/scores.h"

int IsOnline = 0;
int optin = -300;
std::string MyName = "Player", RegName, RegPass;
int GameBadges = 0;
int MyBest[31];
bool MyBestCreated = false;

namespace {

// The first letters of a driver name in upper case, to tell its family.
bool HasPrefix(const std::string& name, const char* prefix) {
    const size_t n = std::strlen(prefix);
    if (name.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::toupper(static_cast<unsigned char>(name[i])) != prefix[i]) return false;
    return true;
}

bool IsOpenAL(const std::string& name) { return HasPrefix(name, "OPENAL"); }

// Every later move between the data folder, "Common/" and the per-game folder is relative
// ("../"), so a folder missing here would send the settings, scores and screenshots one level too
// high. A missing folder is therefore made (empty: its assets then fail to load, as logged) and
// entered. Answers false when even that fails. The line is logged once the log exists.
bool EnterOrMakeFolder(const std::string& name, std::string& problem) {
    if (plat::ChangeDir(name)) return true;
    problem = "\tMissing Folder : " + name;
    if (plat::MakeFolder(name) && plat::ChangeDir(name)) {
        problem += " (made empty)";
        return true;
    }
    problem += " (could not be made)";
    return false;
}

// Makes driver `index` of AuxDrivers current; false when it is not listed or does not open.
bool TryAudioDriver(int index) {
    // An index from a hand-edited "Setup.ini" may lie outside the list.
    if (index < 0 || index >= static_cast<int>(AuxDrivers.size())) return false;
    const std::string& name = AuxDrivers[index];
    if (!plat::AudioDriverExists(name)) return false;
    if (IsOpenAL(name) && !plat::EnableOpenAL()) return false;
    return plat::SetAudioDriver(name);
}

void SetAudioDriverFromOptions() {
    Debug("Setting Audio Driver");
    if (!TryAudioDriver(Options[14]) && !AuxDrivers.empty()) {
        // A driver that is listed but does not open: the default rule gets its chance, so one
        // broken choice does not leave the game silent. The fallback holds for this start only;
        // the player's choice stays in the settings (the device may be back next time).
        const int fallback = DefaultAudioDriver(AuxDrivers);
        const std::string tried =
            Options[14] >= 0 && Options[14] < static_cast<int>(AuxDrivers.size()) ? AuxDrivers[Options[14]] : "";
        if (fallback != Options[14] && TryAudioDriver(fallback)) {
            Debug("\tAudio driver \"" + tried + "\" did not open: using \"" + AuxDrivers[fallback] + "\"");
        } else {
            Debug("\tAudio driver \"" + tried + "\" did not open: no sound");
        }
    }
    Debug("Set Audio Driver");
    Debug("");
}

void CreateTables() {
    plat::HideMouse();
    LastFrame = MMillisecs();
    DrawMax[1] = 50000;
    DrawMax[2] = 50000;
    ScanJoysticks();
    // The platform has no automatic collection to switch off: only the frame routine and the
    // scrambler ask for one.
    SetDefaultKeys();
    SetDefaultOptions();
    GradR = AimGradR = 1.0f;
    GradG = AimGradG = 0.0f;
    GradB = AimGradB = 0.2f;
    SetCredits();
    comments.clear();
}

void WriteBanner() {
    const std::string dashes(28, '-');
    Debug("Morvane's Pelloran Engine");
    Debug(dashes);
    Debug("Week #" + std::to_string(GameWeek));
    Debug(dashes);
    Debug(GameName);
    Debug(dashes);
    Debug("");
    Debug("Loading");
}

}  // namespace

void ResetProgramGlobals() {
    IsOnline = 0;
    optin = -300;
    MyName = "Player";
    RegName.clear();
    RegPass.clear();
    GameBadges = 0;
    std::fill(std::begin(MyBest), std::end(MyBest), 0);
    MyBestCreated = false;
    GameName.clear();
}

int DefaultAudioDriver(const std::vector<std::string>& names) {
    int chosen = 0;
    bool taken = false;
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        const std::string& name = names[i];
        if (IsOpenAL(name) && !taken) {
            chosen = i;
            taken = true;
        }
        if (HasPrefix(name, plat::kMixerDriverPrefix) || HasPrefix(name, "DIRECT")) {
            chosen = i;
            taken = true;
        }
    }
    return chosen;
}

namespace engine {

void main() {
    GameName = MakeGameName(GameWeek);
    plat::SetAppTitle(GameName);

    CreateTables();

    GetUniqueKey();

    std::string problem;
    const bool inData = EnterOrMakeFolder("Files/", problem);
    // Without the data folder the log is not created anywhere else: its lines are dropped.
    if (inData) OpenDebugLog("Debug.txt");
    // The log is the first file written there: when even it cannot be made, Setup.ini and the
    // scores will fail too, and the player should know before playing.
    if (!DebugFile) WarnDataFolderNotWritable(inData ? plat::CurrentDir() : "Files/");
    WriteBanner();
    if (!problem.empty()) Debug(problem);

    AuxDrivers = plat::AudioDrivers();
    if (!ReadSetup()) Options[14] = DefaultAudioDriver(AuxDrivers);
    SetAudioDriverFromOptions();

    Debug("\tRequested Resolution : " + std::to_string(Options[5]) + "x" + std::to_string(Options[6]));
    Debug("\tSetup Loaded");
    Debug("");
    Debug("Grabbing Previous Scores");
    Debug("");

    // The per-game folder lies inside the data folder; from the wrong folder it is not entered.
    if (inData) {
        problem.clear();
        EnterOrMakeFolder(GameFolder(GameWeek), problem);
        if (!problem.empty()) Debug(problem);
    }

    const int64_t loadStart = MMillisecs();
    ChangeRes();

    MouseInput = 0;
    AvailablePlayers = 1;
    GameBadges = 16;
    InGame = 0;
    std::fill(std::begin(MyBest), std::end(MyBest), 0);
    MyBestCreated = true;
    Debug("Finished Loading");

    // The last picture of the load stays up, with no drawing between; the events are still taken
    // in, so the window keeps answering the system while it waits.
    while (MMillisecs() - loadStart < 2500) {
        plat::Delay(1);
        plat::PumpEvents();
    }

    TitleScreen();
    Finish();
}

}  // namespace engine
