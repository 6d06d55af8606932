// The pop-up screens on the test backend: a 1280 × 960 virtual screen (centre 640, 480), fake
// fonts, a 64-frame stand-in for "gfx.png", a loaded click sound, and frames stepped by hand with
// the run's latch release in front of the pop-up step.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "audio/sfx.h"
#include "engine/frame.h"
#include "engine/settings.h"
#include "game/images.h"
#include "game/popups.h"
#include "game/run_frame.h"
#include "game/run_state.h"
#include "game/world.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/testing/test_backend.h"
#include "tests/unit/dungeon_fixture.h"
#include "tests/unit/test_files.h"

namespace popuptest {

using plat::test::DrawCall;
using plat::test::DrawKind;

inline constexpr int cx = 640, cy = 480;

// Records by their fields.
inline pon Weapon(int pos, int element, int style, int addOn, int elementb = 0) {
    return pon{.pos = pos, .element = element, .elementb = elementb, .style = style, .x = addOn};
}
inline iture Piece(int x, int y, int kind, int card = 0) { return iture{.x = x, .y = y, .n = kind, .hasgot = card}; }

class PopupTest : public dungeontest::DungeonTest {
protected:
    void SetUp() override {
        DungeonTest::SetUp();
        VScrw = 1280;
        VScrh = 960;
        mx = my = 0;
        const int font = plat::test::FakeFont(8, 16);
        std::fill(std::begin(Fontb), std::end(Fontb), font);
        gfx = plat::CreateImage(64, 64, 64, 0);
        for (int& c : Channel) c = 0;
        LChan = 20;
        SetDefaultOptions();
        click_ = plat::LoadSound(testfiles::WriteSilentWav(DataFolder() / "010.wav"));
        ASSERT_NE(click_, 0);
        sfx[10] = click_;
        plat::test::ClearChannelCalls();
    }

    // One run frame as far as the pop-ups go: the run frees the latches of released buttons,
    // then the open screen draws and acts. The draw recorder holds this frame only.
    void Frame() {
        ReleaseLatches();
        plat::test::ClearDrawCalls();
        PopupScreens();
    }
    void MouseAt(int x, int y) {
        mx = x;
        my = y;
    }
    static void Hold(int button, bool down) { plat::test::SetMouseButton(button, down); }
    // Press a button over (x, y) for one frame, then let it go (the release shows next frame).
    void ClickAt(int x, int y, int button = 1) {
        MouseAt(x, y);
        Hold(button, true);
        Frame();
        Hold(button, false);
    }

    // Click sounds since the last call.
    int TakeClicks() {
        int n = 0;
        for (const auto& c : plat::test::ChannelCalls())
            if (c.op == plat::test::ChannelOp::Cue && c.sound == click_) ++n;
        plat::test::ClearChannelCalls();
        return n;
    }

    static std::vector<std::string> Texts() {
        std::vector<std::string> out;
        for (const DrawCall& c : plat::test::DrawCalls())
            if (c.kind == DrawKind::Text) out.push_back(c.text);
        return out;
    }
    static bool Shown(const std::string& text) {
        const auto all = Texts();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    // The last rectangle drawn exactly at (x, y, w, h) this frame.
    static std::optional<DrawCall> RectAt(int x, int y, int w, int h) {
        std::optional<DrawCall> found;
        for (const DrawCall& c : plat::test::DrawCalls())
            if (c.kind == DrawKind::Rect && c.x == x && c.y == y && c.w == w && c.h == h) found = c;
        return found;
    }
    static int RectsAt(int x, int y, int w, int h) {
        int n = 0;
        for (const DrawCall& c : plat::test::DrawCalls())
            n += c.kind == DrawKind::Rect && c.x == x && c.y == y && c.w == w && c.h == h;
        return n;
    }
    // The frames of "gfx.png" drawn this frame, in order.
    static std::vector<int> GfxFrames() {
        std::vector<int> out;
        for (const DrawCall& c : plat::test::DrawCalls())
            if (c.kind == DrawKind::Image && c.handle == gfx) out.push_back(c.frame);
        return out;
    }

    static pon* Slot(int pos) {
        for (pon& w : weapons)
            if (w.pos == pos) return &w;
        return nullptr;
    }
    static int InSlot(int pos) {
        return static_cast<int>(std::count_if(weapons.begin(), weapons.end(),
                                              [pos](const pon& w) { return w.pos == pos; }));
    }

    int click_ = 0;
};

inline ::testing::AssertionResult Colour(const std::optional<DrawCall>& c, int r, int g, int b, float a) {
    if (!c) return ::testing::AssertionFailure() << "no such rectangle drawn";
    if (c->r == r && c->g == g && c->b == b && std::abs(c->alpha - a) < 0.001f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour (" << c->r << "," << c->g << "," << c->b << ") alpha "
                                         << c->alpha << ", want (" << r << "," << g << "," << b
                                         << ") alpha " << a;
}

}  // namespace popuptest
