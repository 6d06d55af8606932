#include "game/run_end.h"

#include "engine/display.h"
#include "engine/draw_helpers.h"
#include "engine/frame.h"
#include "engine/name_entry.h"
#include "engine/program.h"
#include "game/popups.h"
#include "game/run_frame.h"
#include "game/run_state.h"
#include "game/weapons.h"
#include "game/world.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/runtime.h"
#include "platform/text.h"
#include "scores/scores.h"

namespace {

constexpr int kGameOverWait = 1500;  // ms the picture stays before the name entry

// The last frame's world and overlays once more, without stepping anything, so the title can be
// drawn over the run's final state whatever the display keeps after a flip. In slow-system mode the
// frame routine may have left a skipped frame due; this picture is shown, so it draws in full.
void DrawFinalState() {
    const int skip = SkipDraw;
    SkipDraw = 0;
    CLS3d(1);
    AddGradient();
    MapStep();
    DrawFurniture();
    DrawMonsters();
    DrawBullets();
    DrawPlayer();
    TargetArrow();
    ResetDraw();
    Minimap();
    HudBar();
    DrawWeaponBar();
    HudLabels();
    LevelText();
    HealthText();
    CardBar();
    PopupPicture();
    DrawParticles();
    SkipDraw = skip;
}

void GameOverTitle() {
    plat::SetImageFont(Font[5]);
    const int cx = VScrw / 2, cy = VScrh / 2;
    auto copies = [&](int spread, int r, int g, int b) {
        for (int dx = -spread; dx <= spread; ++dx)
            for (int dy = -spread; dy <= spread; ++dy) {
                ResetDraw();
                SetCol(r, g, b, 1);
                Text(cx + dx, cy + dy, "Game Over", 1, 1);
            }
    };
    copies(3, 255, 255, 255);
    copies(2, 8, 8, 8);
    copies(0, 255, 255, 0);
}

}  // namespace

void DrawGameOverPicture() {
    DrawFinalState();
    GameOverTitle();
}

Scores RunRecord() {
    Scores s;
    s.Score = score;
    s.Timestamp = Timestamp("");
    s.Badges = Mybadges;
    s.Name = MyName;
    for (int i = 1; i <= 30; ++i) s.Best[i] = MyBest[i];
    s.Level = GameLevel;
    s.GameMode = GameMode;
    s.GameFlags = GameFlags;
    s.Quit = runend == 99 ? 1 : 0;
    return s;
}

void EndRun() {
    DrawGameOverPicture();
    plat::Flip(false);
    plat::Delay(kGameOverWait);
    InGame = 0;
    GetPlayerName();
    Highscores.push_back(RunRecord());
    High = &Highscores.back();
    // A list sort moves links, not records, so High still names the new record.
    SortNewestFirst(Highscores);
    // Saved at once, so a finished run survives a crash before the program's own exit.
    SaveScores();
}
