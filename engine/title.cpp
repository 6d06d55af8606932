// The title screen: score panel with tabs, hints, logo, start invitation and key instructions.
#include <string>

#include "audio/sfx.h"
#include "engine/display.h"
#include "engine/draw_helpers.h"
#include "engine/frame.h"
#include "engine/input.h"
#include "engine/key_codes.h"
#include "engine/program.h"
#include "engine/screens.h"
#include "engine/selftest.h"
#include "engine/settings.h"
#include "engine/strings.h"
#include "game/game.h"
#include "platform/audio.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/text.h"
#include "scores/online.h"
#include "scores/scores.h"

std::string Credit[100];
int credits = 1;

// Fills Credit[1] to Credit[29] from the table, leaving Credit[0] untouched; the About tab draws
// the entries from 1 up to `credits`.
void SetCredits() {
    static const char* const lines[29] = {
        "Fenwix's Drubble, by its own team",
        "Built from source | Runs on Debian",
        "",
        "-=-=--=-=-=-=-=-=-=-=-",
        "Instructions",
        "",
        "This is a test engine.",
        "As such, it has no rules.",
        "but it's nice to know",
        "that this will shortly be",
        "another new game.",
        "-=-=--=-=-=-=-=-=-=-=-",
        "",
        "Credits",
        "",
        "Game",
        "Written in C++, built with CMake",
        "Runs on our own engine over SDL2",
        "",
        "Graphics",
        "Font : DejaVu Sans by DejaVu",
        "Font : DejaVu Sans Bold by DejaVu",
        "Font : Liberation Narrow by Ascender",
        "Font : DejaVu Sans Mono by DejaVu",
        "Other graphics drawn by our tools",
        "",
        "Sound",
        // No song is ever started, so no title music is credited.
        "Jingle synthesised by our tools",
        "Effects synthesised by our tools",
    };
    for (int n = 1; n <= 29; ++n) Credit[n] = lines[n - 1];
    credits = 30;
}

namespace {

// Locals of the title loop that live from frame to frame.
struct TitleState {
    int tab = 0;
    int slide = 0;
    // Set when a tab is picked and cleared only once no tab key or mouse button 1 is held, so a
    // held input picks a tab once.
    int tablatch = 0;
    // Whether start input was held at the end of the previous frame; the start test reads it
    // before it is refreshed, so a run begins one frame after the press is first seen.
    int startheld = 0;
    // Set by a start or a mode step and cleared when start input is released, so one long press
    // neither starts a second run nor keeps stepping the mode.
    int startlatch = 0;
    // Set on return from a run so that an Esc still held from the game does not also quit the
    // title; cleared once Esc is up.
    int esclatch = 0;
    int quit = 0;
    OnlineState online;
};

// Left and Right are not checked, so only the other four actions of players 1 to 4 count as start
// input.
bool StartInputHeld() {
    for (int p = 1; p <= 4; ++p) {
        if (PlayKey(ActFire, p) || PlayKey(ActSwitch, p) || PlayKey(ActRun, p) || PlayKey(ActUse, p) ||
            PlayKey(ActUp, p) || PlayKey(ActDown, p))
            return true;
    }
    return false;
}

// Keys 1 to 3, F1 to F3 and mouse button 1 are the same inputs ChooseTab reacts to.
bool TabInputHeld() {
    if (plat::MouseDown(1)) return true;
    for (int code : {vk::Digit0 + 1, vk::Digit0 + 2, vk::Digit0 + 3, vk::F1, vk::F1 + 1, vk::F1 + 2})
        if (key(code)) return true;
    return false;
}

// Stops the title's sound on channel 1, then runs the game inside PlayGame and returns only when
// that run is over.
void StartRun(TitleState& s) {
    PlaySFX(98, 1.5f, 1, 0);
    if (Channel[1] != 0 && plat::ChannelPlaying(Channel[1])) {
        plat::StopChannel(Channel[1]);
        Channel[1] = 0;
    }
    InGame = 1;
    // With keyboard input the pointer is moved to the far corner of the virtual screen.
    if (MouseInput == 0) plat::MoveMouse(static_cast<float>(VScrw), static_cast<float>(VScrh));
    GameStart = MMillisecs();
    PlayGame();
    InGame = 0;
    // Every latch is set and the slide reset, so the title slides in again and ignores the keys
    // that ended the run.
    s.esclatch = 1;
    s.startlatch = 1;
    s.slide = 0;
    fscroll = 0;
    HoldMe = 0;
}

void DrawTabs(const TitleState& s, int panelx, int panelw) {
    UseFont(1, 2);
    auto label = [&](int k, float f, const char* text) {
        if (s.tab == k)
            SetCol(255, 255, 255);
        else
            SetCol(0, 0, 0);
        Text(static_cast<int>(panelx + f * panelw), 23, text, 1, 1);
    };
    label(0, 0.2f, "1.Hiscore");
    if (IsOnline == 1) label(1, 0.5f, "2.Online");
    label(2, 0.8f, "3.About");
}

// The three click zones start at 0, 0.33 and 0.66 of the panel width and each is 0.3 wide; the
// Online zone and keys exist only while online. When inputs for several tabs are held in one
// frame, the first one wins because the latch is then set.
void ChooseTab(TitleState& s, int panelx, int panelw) {
    if (intextedit != 0) return;
    static const float kLeft[3] = {0.0f, 0.33f, 0.66f};
    for (int k = 0; k <= 2; ++k) {
        if (k == 1 && IsOnline != 1) continue;
        bool held = key(vk::Digit0 + 1 + k) || key(vk::F1 + k) ||
                    (Mousein(static_cast<int>(panelx + kLeft[k] * panelw), 5,
                             static_cast<int>(panelw * 0.3f), 50) &&
                     plat::MouseDown(1));
        if (held && s.tablatch == 0) {
            s.tab = k;
            PlaySFX(98, 2, 1, 0);
            s.tablatch = 1;
        }
    }
}

void DrawHints() {
    ResetDraw();
    SetCol(255, 255, 255);
    UseFont(2, MyScrw < 900 ? 4 : 3);
    // At a width of 800 the hint blinks on an 800 ms cycle: yellow for the first 400 ms, white for
    // the rest.
    if (Options[5] == 800 && MMillisecs() % 800 < 400) SetCol(255, 255, 0);
    Text(4, 4, "Hit [Tab] for settings");
    SetCol(180, 255, 180);
    UseFont(2, MyScrw < 900 ? 3 : 2);
    Text(4, 35, "Redefine Controls");
    Text(4, 55, "Audio Options");
    Text(4, 75, "and Hi-Def gaming!");
}

void DrawInstructions(int leftx, int midy, int offset) {
    UseFont(2, 4);
    SetCol(255, 255, 255, GameMode == 0 ? 1.0f : 0.5f);
    const int x = leftx - 200;
    int y = midy + 200 - offset;
    const std::string lines[7] = {
        KeyName(KeyV[ActUp]) + KeyName(KeyV[ActLeft]) + KeyName(KeyV[ActDown]) + KeyName(KeyV[ActRight]) + " to move",
        KeyName(KeyV[ActFire]) + " (or MouseButton) to Fire",
        KeyName(KeyV[ActSwitch]) + " to Switch Weapon",
        KeyName(KeyV[ActUse]) + " to Use",
        KeyName(KeyV[ActRun]) + " to Run",
        "",
        "Use Mouse to Aim",
    };
    for (const std::string& line : lines) {
        Text(x, y, line);
        y += 24;
    }
}

// Starting from 0, either step returns to 0 (Up gives −1 and Down gives 1, each reset to 0),
// though the sound still plays. Down is tested only if Up did not latch in this frame.
void ModeKeys(TitleState& s) {
    if (s.startlatch != 0 || intextedit != 0) return;
    if (PlayKey(ActUp, 1) || PlayKey(ActUp, 2)) {
        s.startlatch = 1;
        GameMode -= 1;
        PlaySFX(98, 0.95f, 1, 0);
        if (GameMode == -1) GameMode = 0;
    }
    if (s.startlatch == 0 && (PlayKey(ActDown, 1) || PlayKey(ActDown, 2))) {
        s.startlatch = 1;
        GameMode += 1;
        PlaySFX(98, 1.05f, 1, 0);
        if (GameMode == 1) GameMode = 0;
    }
}

bool StartAllowed(const TitleState& s) {
    // An optin below −250 means the settings panel has slid almost all the way out.
    return s.startheld == 1 && s.startlatch == 0 && optin < -250 && intextedit == 0;
}

// One frame of the title screen.
void TitleFrame(TitleState& s) {
    CLS3d(1);
    ResetDraw();
    AddGradient();

    CleanAccountFields();
    // The slide counts up to 32, and offset() falls by 25 each frame: from 775 at slide 1 to 0 at
    // slide 32.
    if (s.slide < 32) ++s.slide;

    // The slide's offset is read again after the start test: a run that returns in this frame
    // has set the slide back to 0, and what is drawn from there on starts its slide from below.
    auto offset = [&s] { return 800 - 25 * s.slide; };
    const int panelw = MyScrw < 900 ? 415 : 335;
    // Adding the offset makes the panel slide in from the right as the slide grows.
    const int panelx = VScrw - (panelw + 5) + offset();
    const int leftx = (VScrw - panelw) / 2;
    const int midy = VScrh / 2;

    SetCol(0, 0, 0, 0.5f);
    plat::DrawRect(static_cast<float>(panelx), 5, static_cast<float>(panelw), static_cast<float>(VScrh - 10));
    SetCol(255, 255, 255, 0.3f);
    plat::DrawRect(static_cast<float>(panelx), 5, static_cast<float>(panelw), 35);
    DrawTabs(s, panelx, panelw);
    ChooseTab(s, panelx, panelw);

    SetCol(255, 255, 255);
    Graph(panelx, panelw, GameMode, GameLevel, GameFlags, s.tab == 0 ? 1 : 0);

    // Alpha 1 as well: the tab bar left it at 0.3, and only the Hiscore tab's board resets it.
    SetCol(255, 255, 255, 1);
    UseFont(1, 7);
    if (s.tab == 0) {
        AimGradR = 1.0f, AimGradG = 0.0f, AimGradB = 0.2f;
        Text(panelx + panelw / 2, 50, "Hiscores", 1, 0);
    } else if (s.tab == 1) {
        AimGradR = 0.0f, AimGradG = 1.0f, AimGradB = 0.2f;
        Text(panelx + panelw / 2, 50, "Online", 1, 0);
        OnlineTab(s.online, panelx, panelw);
    }
    OnlineFrame(s.online, panelx, panelw, s.tab == 1 ? 1 : 0);

    SetCol(255, 255, 255, 1);
    UseFont(1, 7);
    if (s.tab == 2) {
        Text(panelx + panelw / 2, 50, "About", 1, 0);
        UseFont(1, 2);
        AimGradR = 0.0f, AimGradG = 0.2f, AimGradB = 1.0f;
        for (int n = 1; n <= credits; ++n) Text(panelx + panelw / 2, 95 + 20 * n, Credit[n], 1, 0);
    }

    DrawHints();

    if (MouseInput == 0) {
        SetCol(255, 255, 255);
        plat::SetImageFont(Font[7]);
        Text(leftx, midy + offset(), "Press Start (" + KeyName(KeyV[ActFire]) + ") To Begin", 1, 1);
        if (StartAllowed(s)) StartRun(s);
        s.startheld = StartInputHeld() ? 1 : 0;
    } else {
        SetCol(255, 150, 150);
        // midy + 760 − 25 × slide equals midy + offset() − 40, so the click box starts 40 pixels
        // above the text line and moves with it.
        if (Mousein(leftx - 200, midy + 760 - 25 * s.slide, 400, 80) || s.startheld == 1) {
            SetCol(255, 255, 255);
            if (StartAllowed(s)) StartRun(s);
        }
        plat::SetImageFont(Font[7]);
        Text(leftx, midy + offset(), "Click Here to Start", 1, 1);
        s.startheld = (StartInputHeld() || key(vk::Space) || plat::MouseDown(1)) ? 1 : 0;
    }
    // The start latch clears only once no start input is held.
    if (s.startheld == 0) s.startlatch = 0;

    DrawInstructions(leftx, midy, offset());
    ModeKeys(s);
    if (!TabInputHeld()) s.tablatch = 0;

    SetCol(255, 255, 255);
    plat::DrawImage(gamelogo, static_cast<float>(leftx),
                    static_cast<float>(midy - plat::ImageHeight(gamelogo) / 2 + offset()), 0);

    fps(UseFPS, 1, 1);

    if (!key(vk::Esc)) s.esclatch = 0;
    // Esc quits only after it has been released at least once since the last run ended.
    if (s.esclatch == 0 && key(vk::Esc)) s.quit = 1;
}

}  // namespace

// Each call starts from a fresh state, with the Hiscore tab, a slide of 0 and no latches, and
// loops one frame at a time until Esc quits.
void TitleScreen() {
    TitleState s;
    while (s.quit == 0) TitleFrame(s);
}

// Empties every credit line and sets the count back to its load value of 1.
void ResetTitleGlobals() {
    for (auto& line : Credit) line.clear();
    credits = 1;
}
