// Opening the display in the size the settings ask for, the virtual screen that matches its shape,
// and the shared assets that every display load brings back.
#include "engine/display.h"

#include <cstdint>
#include <optional>
#include <string>

#include "audio/sfx.h"
#include "engine/asset_slots.h"
#include "engine/debug_log.h"
#include "engine/draw_helpers.h"
#include "engine/folders.h"
#include "engine/font_files.h"
#include "engine/frame.h"
#include "engine/identity.h"
#include "engine/settings.h"
#include "engine/startup_problems.h"
#include "game/game.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/files.h"
#include "platform/text.h"
#include "scores/scores.h"

// Filled from index 1 to MostResses by BuildModeList; index 0 is not used.
int ResolutionW[2500];
int ResolutionH[2500];
int MostResses = 0;
// Changed by BuildModeList only when the size in Options[5] and Options[6] is among the offered
// modes; otherwise the previous size stays.
int MyScrw = 800, MyScrh = 600;
// ChangeRes sets these to 1280x960, or to 1600x900 for a 16:9 display, or to 1440x900 for a 16:10
// one.
int VScrw = 1280, VScrh = 960;
// 0 until LoadCommon has shown its first gradient and sound; at 1, ChangeRes logs an in-game mode
// change.
int FirstRun = 0;
int Font[20];
// LoadCommon fills indices 0-8, 10-18 and 20-28, one run of nine sizes for each of the three
// families.
int Fontb[100];
// 0 means an empty slot, which the Replace functions skip when freeing.
int CommonIconsF = 0, CommonIcons = 0, logo = 0, VanLogo = 0, BadgeGet = 0, BadgeIcons = 0;
std::string MainFont = "SVBasicManual";
std::string SubFont = "Blue Highway";

namespace {

const char* const kRule = "-=-=-=-=-=-=-=-=-=-=-=-=-=-";
const char* const kThirdFontFile = "Acknowledge TT Xol.ttf";

// Set while ChangeRes runs: Apply and the hot keys stay live inside the self-test's frames, and a
// second display change from in there would close the display under the one being loaded.
bool changeResRunning = false;

std::string Num(long long v) { return std::to_string(v); }

// Adds a slash only when needed: "a" and "b" give "a/b", "a/" gives "a/b", and an empty dir gives
// just "b".
std::string JoinPath(const std::string& dir, const std::string& file) {
    if (dir.empty() || dir.back() == '/') return dir + file;
    return dir + "/" + file;
}

// Factor A and B by display width, as 32-bit floats.
float FactorA() { return MyScrw >= 900 ? 1.0f : (MyScrw >= 600 ? 1.2f : 1.5f); }
float FactorB() { return MyScrw >= 900 ? 1.0f : (MyScrw >= 600 ? 1.4f : 2.0f); }

int LoadFont(const std::string& file, int base, int kind) {
    return plat::LoadImageFont(file, FontPixels(base, kind), true, FontGlyphScale(file));
}

// Every display load makes all fonts again (their sizes follow the display width).
void FreeFonts() {
    // Replacing with 0 frees each loaded handle and leaves the slot empty.
    for (int& font : Font) ReplaceFont(font, 0);
    for (int& font : Fontb) ReplaceFont(font, 0);
}

}  // namespace

// Integer division, so only exact shapes pass: 1920x1080 passes (1920*9/16 = 1080), while
// 1280x1024 fails (it would need a height of 800, 720 or 960). The 64-bit width keeps w*10 from
// overflowing.
bool ModeQualifies(int w, int h) {
    if (w <= 0 || h <= 0) return false;
    const int64_t w64 = w;
    return w64 * 10 / 16 == h || w64 * 9 / 16 == h || w64 * 3 / 4 == h;
}

// Truncates toward zero: base 24 with kind 1 at a width of 800 is 24 * 1.2f = 28.8..., which gives
// 28. Kind 0 keeps the base size.
int FontPixels(int base, int kind) {
    float factor = 1.0f;
    if (kind == 1) factor = FactorA();
    if (kind == 2) factor = FactorB();
    return static_cast<int>(static_cast<double>(base) * static_cast<double>(factor));
}

void BuildModeList() {
    MostResses = 0;
    bool fullLogged = false;
    for (const plat::DisplayMode& mode : plat::DisplayModes()) {
        const int w = mode.width;
        const int h = mode.height;
        if (!ModeQualifies(w, h)) continue;
        bool listed = false;
        // Several modes can share a size at different depths or rates; each size is listed once.
        for (int i = 1; i <= MostResses && !listed; ++i)
            listed = ResolutionW[i] == w && ResolutionH[i] == h;
        if (listed) continue;
        // The log note is written only once for each build of the list.
        if (MostResses >= kMaxResses) {
            if (!fullLogged) Debug("\tMode list full: further display modes are not listed.");
            fullLogged = true;
            continue;
        }
        ++MostResses;
        ResolutionW[MostResses] = w;
        ResolutionH[MostResses] = h;
        if (w == Options[5] && h == Options[6]) {
            MyScrw = w;
            MyScrh = h;
        }
    }
    // The settings panel steps through the list from this index, so it must name the size that
    // is actually in use, also when the requested one was not offered.
    Options[4] = 0;
    for (int i = 1; i <= MostResses; ++i) {
        if (ResolutionW[i] == MyScrw && ResolutionH[i] == MyScrh) {
            Options[4] = i;
            break;
        }
    }
    // Written back so the settings hold the size actually used, not the one asked for.
    Options[5] = MyScrw;
    Options[6] = MyScrh;
}

bool DisplayChangeUnderWay() { return changeResRunning; }

// The order matters: the mode list fixes MyScrw/MyScrh before the display opens, and the virtual
// screen is set before any asset loads. Always returns 0.
int ChangeRes() {
    if (changeResRunning) {
        Debug("\tDisplay change ignored: another one is still under way.");
        return 0;
    }
    // Clears the flag on every way out, the early returns included.
    struct Guard {
        Guard() { changeResRunning = true; }
        ~Guard() { changeResRunning = false; }
    } guard;

    BuildModeList();

    Debug("");
    Debug(kRule);
    Debug("Applying Graphical Settings");

    // After the first load the display is always closed; before it, only if one is open.
    if (FirstRun == 1) {
        plat::CloseDisplay();
        Debug("\tChanged Graphics Mode ingame.");
    } else if (plat::DisplayOpen()) {
        plat::CloseDisplay();
    }

    Options[3] = 0;
    Debug("\tUsing OpenGL Driver");

    int depth = 0;
    // With Options[1] at 1 the first depth offered out of 32, 24 and 16 is used; depth stays 0 if
    // none is offered.
    if (Options[1] == 1) {
        for (int d : {32, 24, 16}) {
            if (plat::FullscreenModeExists(MyScrw, MyScrh, d)) {
                depth = d;
                break;
            }
        }
        if (depth == 0) AddComment("Can't set to fullscreen in this resolution.", 1);
    }

    Debug("\tResolution : " + Num(MyScrw) + "x" + Num(MyScrh) + "," + Num(depth));

    // Remembered by full path: the loaders below change folders, and the flag must go from the
    // folder it was made in.
    const std::string crashFlag = JoinPath(plat::CurrentDir(), "crash.dat");
    // Deleted only at the end of a finished ChangeRes, so it is left behind if the process dies
    // while loading.
    plat::CreateEmptyFile(crashFlag);

    if (!plat::OpenDisplay(MyScrw, MyScrh, depth, 60)) {
        Debug("\tCould not open the display at " + Num(MyScrw) + "x" + Num(MyScrh) + "," +
              Num(depth));
        // The retry at depth 0 runs only when a nonzero depth was tried and failed.
        if (depth != 0 && plat::OpenDisplay(MyScrw, MyScrh, 0, 60)) {
            AddComment("Can't set to fullscreen in this resolution.", 1);
            Debug("\tOpened in a window instead");
        }
    }
    // Without any display the game would load and wait for keys no one can press.
    if (!plat::DisplayOpen() && FirstRun == 0) QuitWithoutDisplay(crashFlag);

    Options[2] = 0;
    VScrw = 1280;
    VScrh = 960;
    const int64_t w64 = MyScrw;
    // For example, 1280x720 gives a virtual 1600x900 and 1280x800 gives 1440x900, while 800x600
    // keeps 1280x960.
    if (w64 * 9 / 16 == MyScrh) {
        Options[2] = 1;
        VScrw = 1600;
        VScrh = 900;
        Debug("\tWidescreen mode!");
    }
    if (w64 * 10 / 16 == MyScrh) {
        Options[2] = 1;
        VScrw = 1440;
        VScrh = 900;
        Debug("\tWidescreen mode B (10:16)!");
    }
    plat::SetVirtualResolution(VScrw, VScrh);

    // LoadCommon works in the Common folder, then in the game folder, and reads the scores;
    // LoadGame runs after it.
    LoadCommon();
    LoadGame();

    Debug(kRule);
    plat::DeleteFile(crashFlag);
    return 0;
}

int LoadCommon() {
    plat::SetAutoMidHandle(true);

    Debug("");
    Debug("Loading : Common Objects");
    Debug("");
    Debug("Switching to Default Folder");
    Debug("");
    // Held in an optional so the visit can end at common.reset(), before the game folder's visit
    // begins.
    std::optional<FolderVisit> common(std::in_place, "../Common/");
    Debug("\tDefault Fonts");
    FreeFonts();

    // Displays wider than 800 get the November face; the sizes still scale by FontPixels.
    MainFont = MyScrw > 800 ? "November" : "SVBasicManual";
    SubFont = "Blue Highway";
    const std::string mainFile = MainFont + ".ttf";
    const std::string subFile = SubFont + ".ttf";

    Font[1] = LoadFont(mainFile, 24, 1);
    Font[2] = LoadFont(mainFile, 16, 2);
    // Loaded separately from Font[2], so each slot gets its own handle, which FreeFonts frees.
    Font[3] = LoadFont(mainFile, 16, 2);
    Font[4] = LoadFont(mainFile, 20, 1);
    Font[5] = LoadFont(subFile, 96, 1);
    Font[6] = LoadFont(subFile, 72, 1);
    Font[7] = LoadFont(subFile, 32, 1);
    Font[8] = LoadFont(mainFile, 32, 1);
    Font[9] = LoadFont(mainFile, 14, 1);
    Font[10] = LoadFont(kThirdFontFile, 112, 0);
    Font[11] = LoadFont(kThirdFontFile, 96, 0);
    Font[12] = LoadFont(kThirdFontFile, 32, 0);
    Font[13] = LoadFont(kThirdFontFile, 20, 0);
    static const int kFontbSizes[9] = {8, 12, 18, 24, 32, 40, 52, 64, 96};
    const std::string families[3] = {mainFile, subFile, kThirdFontFile};
    for (int f = 0; f < 3; ++f)
        for (int s = 0; s < 9; ++s) Fontb[f * 10 + s] = LoadFont(families[f], kFontbSizes[s], 1);

    Debug("\tDefault Icons");
    // The same strip is loaded twice, filtered and unfiltered, into two slots.
    ReplaceImage(CommonIconsF,
                 plat::LoadAnimImage("icons.png", 16, 16, 0, 64, plat::kMasked | plat::kFiltered));
    ReplaceImage(CommonIcons, plat::LoadAnimImage("icons.png", 16, 16, 0, 64, plat::kMasked));

    Debug("\tLogos");
    ReplaceImage(logo, plat::LoadImage("logo.png", plat::kMasked | plat::kFiltered));
    ReplaceImage(VanLogo, plat::LoadImage("Vantreel.png", plat::kMasked | plat::kFiltered));

    Debug("\tBadgeGet");
    ReplaceSound(BadgeGet, plat::LoadSound("open.ogg"));
    // Nothing stops for a file that did not load; the log names each one.
    for (const auto& [handle, file] : {std::pair{Font[1], mainFile}, {Fontb[10], subFile},
                                        {Fontb[20], std::string(kThirdFontFile)}, {CommonIconsF, "icons.png"},
                                        {logo, "logo.png"}, {VanLogo, "Vantreel.png"}, {BadgeGet, "open.ogg"}})
        LogIfNotLoaded(handle, "Common/" + file);

    // Only on the first load: the gradient screen and the badge sound, which plays only when a
    // channel was allocated (nonzero). Setting FirstRun stops later loads from doing this again.
    if (FirstRun == 0) {
        CLS3d(1);
        AddGradient();
        const int channel = plat::AllocChannel();
        plat::CueSound(BadgeGet, channel);
        Channel[256] = channel;
        if (channel != 0) {
            plat::SetChannelVolume(channel, SettingVolume(Options[12]));
            plat::ResumeChannel(channel);
        }
        plat::Flip(false);
        FirstRun = 1;
    }

    Debug("");
    Debug("Switching to Game Folder");
    common.reset();
    const FolderVisit game("../" + GameFolder(GameWeek));

    ReplaceImage(BadgeIcons,
                 plat::LoadAnimImage("badges.png", 64, 64, 0, 16, plat::kMasked | plat::kFiltered));
    LogIfNotLoaded(BadgeIcons, GameFolder(GameWeek) + "badges.png");

    Debug("");
    Debug("Loading Sound effects");
    // Names run 001.wav to 200.wav; a number with no file is skipped, and its slot keeps whatever
    // it held before.
    for (int n = 1; n <= 200; ++n) {
        const std::string file = ThreeDigits(n) + ".wav";
        if (plat::FileType(file) != plat::FileKind::File) continue;
        Debug("\tSFX(" + Num(n) + ")");
        ReplaceSound(sfx[n], plat::LoadSound(file));
        LogIfNotLoaded(sfx[n], GameFolder(GameWeek) + file);
    }
    Debug("Sounds loaded");
    Debug("");

    LoadScores();
    return 0;
}

// Sets the globals back to their starting values. Handle slots are set to 0 without being freed;
// the mode arrays and the change-under-way flag are not touched.
void ResetDisplayGlobals() {
    MostResses = 0;
    MyScrw = 800;
    MyScrh = 600;
    VScrw = 1280;
    VScrh = 960;
    FirstRun = 0;
    for (int& font : Font) font = 0;
    for (int& font : Fontb) font = 0;
    CommonIconsF = CommonIcons = logo = VanLogo = BadgeGet = BadgeIcons = 0;
    MainFont = "SVBasicManual";
    SubFont = "Blue Highway";
}
