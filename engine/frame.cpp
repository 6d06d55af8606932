#include "engine/frame.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "audio/music.h"
#include "engine/display.h"
#include "engine/draw_helpers.h"
#include "engine/input.h"
#include "engine/key_codes.h"
#include "engine/score_popups.h"
#include "engine/screens.h"
#include "engine/settings.h"
#include "engine/settings_panel.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/runtime.h"
#include "platform/text.h"

std::list<ment> comments;

int64_t LastFrame = 0;
int64_t Frametook = 0;
int frameavg = 0, FramesPerSec = 0;
int SkipDraw = 0;
int64_t fc = 0;
int DebugMode = 1;
int OptionScreen = 0;
int InGame = 0;
int64_t GameStart = 0;
int mx = 0, my = 0, wx = 0, wy = 0;

namespace {

constexpr int kCommentLife = 180;      // frames a comment stays on screen
constexpr int kCommentHighlight = 60;  // frames (from 1) a fresh comment is shown in yellow
constexpr int kPointerFrame = 63;      // the pointer's frame in the icon strip
// The pacing always aims at 60 frames a second, leaving 2 ms of slack for the flip.
constexpr double kFrameGap = 1000.0 / 60.0 - 2.0;

bool SlowSystem() { return Options[7] == 1; }

// The overlay sits on whatever the screen drew in its top-left corner (the title's hints), so its
// lines stand on a dark backing to stay readable.
void DrawOverlay() {
    struct Line {
        int y;
        int font;
        std::string text;
    };
    const Line lines[] = {
        {2, Font[1], std::to_string(FramesPerSec)},
        {40, Font[2], "Collection : " + std::to_string(fc)},
        {60, Font[2], "Used Memory : " + std::to_string(plat::MemoryInUse())},
        {80, Font[2], "Drawn Images : " + std::to_string(DrawCount[1]) + "/" + std::to_string(DrawMax[1])},
        {100, Font[2], "Drawn Glow : " + std::to_string(DrawCount[2]) + "/" + std::to_string(DrawMax[2])},
        {120, Font[2],
         "Drawn Particles : " + std::to_string(DrawCount[3]) + "/" + std::to_string(DrawMax[3])},
        {150, Font[2], "Hit F12 to remove this"},
    };
    constexpr float kScale = 1.5f;
    float right = 0, bottom = 0;
    for (const Line& line : lines) {
        plat::SetImageFont(line.font);
        right = std::max(right, 2 + kScale * static_cast<float>(plat::TextWidth(line.text)));
        bottom = std::max(bottom, line.y + kScale * static_cast<float>(plat::TextHeight(line.text)));
    }
    SetSize(1, 1);
    SetCol(0, 0, 0, 0.6f);
    plat::DrawRect(0, 0, right + 4, bottom + 2);
    SetSize(kScale, kScale);
    SetCol(255, 255, 255, 1);
    for (const Line& line : lines) {
        plat::SetImageFont(line.font);
        Text(2, line.y, line.text);
    }
    SetSize(kScale, kScale);
}

// Draws every comment, oldest lowest, and retires those that have had their 180 frames.
void DrawComments() {
    float y = static_cast<float>(VScrh - 16);
    SetSize(1, 1);
    plat::SetImageFont(Font[3]);
    for (auto it = comments.begin(); it != comments.end();) {
        ment& m = *it;
        ++m.tick;
        const bool fresh = m.tick < kCommentHighlight;
        if (fresh)
            SetCol(255, 255, 0, 0.7f);
        else
            SetCol(0, 0, 0, 0.7f);
        plat::DrawRect(0, y, static_cast<float>(plat::TextWidth(m.txt)),
                       static_cast<float>(plat::TextHeight(m.txt)));
        if (fresh)
            SetCol(0, 0, 0, 1);
        else
            SetCol(255, 255, 255, 1);
        Text(0, static_cast<int>(y), m.txt, 0, 0);
        y -= 14;
        // erase hands back the next comment, so removing one never skips its successor.
        it = m.tick >= kCommentLife ? comments.erase(it) : std::next(it);
    }
}

}  // namespace

int64_t MMillisecs() { return plat::Millisecs(); }

void AddComment(const std::string& text, int code) {
    ment m;
    m.txt = text;
    m.c = code;
    comments.push_back(std::move(m));
}

int fps(int /*rate*/, int /*second*/, int cursor) {
    int result = 0;

    DrawScores();

    if (plat::KeyHit(vk::Tab)) {
        OptionScreen = 1 - OptionScreen;
        SaveIni();
    }

    // Automatic collection is off for the whole program: this is its one regular collection.
    if (SkipDraw == 1) fc = plat::CollectGarbage();

    // Only shown frames look at F11 and Esc; a press on a skipped frame waits for the next one.
    if (SkipDraw == 0 || !SlowSystem()) {
        if (plat::KeyHit(vk::F11)) SaveScreenshot();
        if (plat::KeyDown(vk::Esc) && InGame == 1) {
            InGame = 2;
            const int64_t pausedAt = MMillisecs();
            result = PauseMe();
            InGame = 1;
            GameStart += MMillisecs() - pausedAt;
        }
    }

    Option();

    ResetDraw();
    SetSize(1.5f, 1.5f);
    plat::SetImageFont(Font[1]);

    if (plat::KeyHit(vk::F12)) DebugMode = 1 - DebugMode;
    if (DebugMode == 1) DrawOverlay();

    if (cursor == 1 || OptionScreen == 1) {
        SetCol(255, 255, 255, 1);
        plat::DrawImage(CommonIconsF, plat::MouseX() + 12, plat::MouseY() + 12, kPointerFrame);
    }

    wx = mx;
    wy = my;
    mx = static_cast<int>(plat::MouseX());
    my = static_cast<int>(plat::MouseY());

    // Differences of the 64-bit clock, so the pacing holds however long the program has run.
    int64_t now = 0;
    do {
        plat::Delay(1);
        now = MMillisecs();
    } while (static_cast<double>(now - LastFrame) < kFrameGap);

    ZovM_Play();

    DrawComments();

    if (!(SlowSystem() && SkipDraw == 1)) plat::Flip(false);

    Frametook = MMillisecs() - LastFrame;
    if (Frametook < 1) Frametook = 1;  // unreachable after the pacing; keeps the division safe
    frameavg = static_cast<int>((1000 / Frametook + 2 * static_cast<int64_t>(frameavg)) / 3);
    FramesPerSec = frameavg;
    LastFrame = MMillisecs();
    SkipDraw = 1 - SkipDraw;

    if (AltF4Held() || plat::AppTerminate())
        Finish();

    return result;
}

void ResetFrameGlobals() {
    comments.clear();
    LastFrame = 0;
    Frametook = 0;
    frameavg = FramesPerSec = 0;
    SkipDraw = 0;
    fc = 0;
    DebugMode = 1;
    OptionScreen = 0;
    InGame = 0;
    GameStart = 0;
    mx = my = wx = wy = 0;
}
