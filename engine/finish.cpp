// The way out of the program: save, say goodbye, wait for a key, close everything.
#include "engine/debug_log.h"
#include "engine/display.h"
#include "engine/draw_helpers.h"
#include "engine/input.h"
#include "engine/screens.h"
#include "engine/settings.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/runtime.h"
#include "scores/scores.h"

namespace {

// GetKey reports 0 while F11 or F12 is down, so holding only those keys does not count as held
// here.
bool AnythingHeld() {
    return GetKey() > 0 || plat::MouseDown(1) || plat::MouseDown(2) || AltF4Held() || plat::AppTerminate();
}

}  // namespace

// Draws a single farewell frame and flips it; each line sits dy units below the centred title.
void DrawThankYou() {
    plat::Cls();
    CLS3d(1);
    AddGradient();
    plat::DrawImage(logo, 256, 256, 0);
    plat::DrawImage(VanLogo, static_cast<float>(VScrw - 256), 256, 0);

    struct Line {
        int font, size, r, g, b, dy;
        const char* text;
    };
    static const Line kLines[] = {
        {2, 5, 255, 255, 180, 40, "Why not take the next few minutes to hop back to the site"},
        {2, 5, 255, 255, 180, 80, "where you found this game, and leave a comment."},
        {2, 5, 255, 255, 180, 130, "Good or bad, every little helps."},
        {2, 5, 255, 210, 180, 180, "There are so many wonderful homebrew communities"},
        {2, 5, 255, 210, 180, 220, "and developers out there, who bring you hundreds"},
        {2, 5, 255, 210, 180, 260, "of free games, every month."},
        {2, 5, 255, 255, 180, 320, "Give a little back."},
        {2, 5, 180, 255, 255, 380, "Feedback is King"},
    };
    UseFont(1, 6);
    SetCol(180, 255, 255, 1);
    Text(VScrw / 2, VScrh / 2, "Thanks for Playing", 1, 1);
    for (const Line& line : kLines) {
        UseFont(line.font, line.size);
        SetCol(static_cast<float>(line.r), static_cast<float>(line.g), static_cast<float>(line.b), 1);
        Text(40, VScrh / 2 + line.dy, line.text, 0, 0);
    }
    plat::Flip(false);
}

// Settings and scores are saved before the farewell screen is drawn, so nothing depends on the key
// wait below finishing.
void Finish() {
    plat::ShowMouse();
    SaveIni();
    SaveScores();
    Debug("Closing Up");
    Debug("");
    Debug("Bye!");
    Debug("");
    Debug("Play again, soon!!");

    DrawThankYou();

    // Let go of everything first (at most about two seconds), then wait for a fresh press.
    bool held = false;
    int passes = 0;
    do {
        held = AnythingHeld();
        plat::Delay(16);
        // 120 passes of at least 16 ms cap the release wait at about two seconds, so a key stuck
        // down cannot hold the program here.
        if (++passes >= 120) held = false;
    } while (held);
    while (!AnythingHeld()) plat::Delay(1);

    plat::CloseDisplay();
    CloseDebugLog();
    plat::EndProcess(0);
}
