#include "engine/settings.h"

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "audio/sfx.h"
#include "engine/debug_log.h"
#include "engine/folders.h"
#include "engine/identity.h"
#include "engine/key_codes.h"
#include "engine/strings.h"
#include "platform/files.h"

int Options[100];
int KeyV[101];
std::string KeptAudioDriver;

void ResetSettingsGlobals() {
    for (int& o : Options) o = 0;
    for (int& k : KeyV) k = 0;
    KeptAudioDriver.clear();
}

void SetDefaultOptions() {
    for (int& o : Options) o = 0;
    Options[5] = 800;
    Options[6] = 600;
    Options[11] = 50;
    Options[12] = 50;
    Options[13] = 50;
}

void SetDefaultKeys() {
    for (int& k : KeyV) k = 0;
    KeyV[ActUp] = vk::W;
    KeyV[ActLeft] = vk::A;
    KeyV[ActRight] = vk::D;
    KeyV[ActDown] = vk::S;
    KeyV[ActFire] = vk::E;
    KeyV[ActSwitch] = vk::Q;
    KeyV[ActRun] = vk::LShift;
    KeyV[ActUse] = vk::Space;
}

namespace {

// The leading integer of a value: blanks, an optional sign, digits; 0 when there are none.
int SetupNumber(const std::string& value) {
    size_t i = 0;
    while (i < value.size() && (value[i] == ' ' || value[i] == '\t')) ++i;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) ++i;
    // Every number is stored as its absolute value, so the sign only has to be skipped. A value
    // beyond the integer range saturates instead of wrapping into a negative setting.
    int64_t n = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
        n = n * 10 + (value[i] - '0');
        if (n > INT_MAX) n = INT_MAX;
    }
    return static_cast<int>(n);
}

void ReadSetupLine(const std::string& line, bool& driverMet, std::vector<std::string>& unlisted) {
    const std::string keyName = IniLeft(line);
    const std::string value = IniRight(line);

    if (keyName == "AUDIODRIVER") {
        bool known = false;
        for (size_t i = 0; i < AuxDrivers.size(); ++i) {
            if (AuxDrivers[i] != value) continue;
            Options[14] = static_cast<int>(i);
            known = true;
        }
        // A name that is not listed here (a typo, a driver of another machine, or one whose device
        // is away at this start) would leave whichever driver came first, often a silent one: the
        // default rule chooses instead, and the name is kept for the file.
        if (known) {
            driverMet = true;
        } else {
            KeptAudioDriver = value;
            unlisted.push_back(value);
        }
    } else if (keyName == "FULLSCREEN") {
        const std::string v = UpperText(value);
        if (v == "TRUE" || v == "ON") {
            Options[1] = 1;
            Debug("\tSetting to Fullscreen");
        }
    } else if (keyName == "GFX ENGINE" || keyName == "GFXENGINE") {
        const std::string v = UpperText(value);
        if (v == "DX9") {
            Options[3] = 1;
            Debug("\tDirectX 9 Mode");
        } else if (v == "DX7") {
            Options[3] = 2;
            Debug("\tDirectX 7 Mode");
        }
    } else if (keyName == "WIDTH") {
        Options[5] = SetupNumber(value);
    } else if (keyName == "HEIGHT") {
        Options[6] = SetupNumber(value);
    } else if (keyName == "ESS") {
        Options[7] = 1;
        Debug("\tAssuming Emergency Slow System values.");
    } else if (keyName == "KEY") {
        const int index = SetupNumber(SplitText(value, ",", 1, 0));
        const int code = SetupNumber(SplitText(value, ",", 2, 0));
        if (index >= 0 && index <= 99) KeyV[index] = code;
    } else if (keyName == "MASTER") {
        Options[11] = SetupNumber(value);
    } else if (keyName == "SOUND") {
        Options[12] = SetupNumber(value);
    } else if (keyName == "MUSIC") {
        Options[13] = SetupNumber(value);
    }
}

}  // namespace

bool ReadSetup() {
    bool driverMet = false;
    std::vector<std::string> unlisted;
    if (plat::FileType("Setup.ini") != plat::FileKind::File) return false;
    Debug("\tReading Setup File");
    plat::TextReader file("Setup.ini");
    if (!file.Good()) {
        Debug("\tCould not open Setup.ini, using the default settings");
        return false;
    }
    while (!file.Eof()) ReadSetupLine(file.ReadLine(), driverMet, unlisted);
    // A listed driver named anywhere in the file is the one used, and so the one written back; only
    // without one does the default rule choose, and only then do the unlisted names say so.
    if (driverMet) {
        KeptAudioDriver.clear();
    } else {
        for (const std::string& name : unlisted)
            Debug("\tAudioDriver \"" + name + "\" is not available here: the default is chosen");
    }
    return driverMet;
}

namespace {

std::string DriverName(int index) {
    if (index < 0 || index >= static_cast<int>(AuxDrivers.size())) return "";
    return AuxDrivers[static_cast<size_t>(index)];
}

void WriteSetup(plat::TextWriter& file) {
    file.WriteLine("[Graphics]");
    file.WriteLine(Options[1] != 0 ? "Fullscreen = True" : "Fullscreen = False");
    if (Options[3] == 1) file.WriteLine("GFX Engine = DX9");
    else if (Options[3] == 2) file.WriteLine("GFX Engine = DX7");
    else file.WriteLine("GFX Engine = OpenGL");
    file.WriteLine("Width=" + std::to_string(Options[5]));
    file.WriteLine("Height=" + std::to_string(Options[6]));
    if (Options[7] == 1)
        file.WriteLine("ESS=1 ; This is a slow system, and things must run a wee bit slower for it.  Awww..");
    file.WriteLine("");
    file.WriteLine("[Audio]");
    file.WriteLine("Master = " + std::to_string(Options[11]));
    file.WriteLine("Sound = " + std::to_string(Options[12]));
    file.WriteLine("Music = " + std::to_string(Options[13]));
    file.WriteLine("AudioDriver = " + (KeptAudioDriver.empty() ? DriverName(Options[14]) : KeptAudioDriver));
    for (const std::string& name : AuxDrivers) file.WriteLine("; AudioDriver = " + name);
    file.WriteLine("");
    file.WriteLine("[Controls]");
    for (int i = 0; i <= 99; ++i)
        if (KeyV[i] > 0) file.WriteLine("Key=" + std::to_string(i) + "," + std::to_string(KeyV[i]));
}

}  // namespace

int SaveIni() {
    const FolderVisit data("..");
    // Whole or not at all: a crash, a power cut or a full disk while writing leaves the previous
    // settings in place rather than an empty or cut-off file.
    switch (plat::SaveReplacing("Setup.ini", WriteSetup)) {
    case plat::SaveResult::NotWritten: Debug("\tCould not write Setup.ini"); break;
    case plat::SaveResult::NotReplaced: Debug("\tCould not replace Setup.ini"); break;
    case plat::SaveResult::Saved: break;
    }
    return 0;
}
