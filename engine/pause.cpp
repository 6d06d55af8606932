// The pause screen: a wobbling, turning copy of the last frame under a scatter of the game's title,
// with a Continue / Quit menu.
#include <cmath>

#include "engine/display.h"
#include "engine/draw_helpers.h"
#include "engine/frame.h"
#include "engine/identity.h"
#include "engine/input.h"
#include "engine/key_codes.h"
#include "engine/screens.h"
#include "engine/selftest.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/runtime.h"
#include "platform/text.h"

namespace {

// The grabbed picture lives only as long as one pause.
class GrabbedFrame {
public:
    // Copies what has been drawn so far, at the size of the full screen (MyScrw × MyScrh), into a
    // new writable image that the pause then draws, scaled and turned, as its background.
    GrabbedFrame() : image_(plat::CreateImage(MyScrw, MyScrh, 1, plat::kWritable)) {
        plat::GrabImage(image_, 0, 0);
    }
    ~GrabbedFrame() { plat::FreeImage(image_); }
    // Copying is deleted so that the image handle is owned by one object and freed exactly once,
    // by the destructor.
    GrabbedFrame(const GrabbedFrame&) = delete;
    GrabbedFrame& operator=(const GrabbedFrame&) = delete;
    int handle() const { return image_; }

private:
    int image_;
};

void WaitForEscRelease() {
    while (plat::KeyDown(vk::Esc)) {
        if (plat::AppTerminate()) Finish();
        plat::Delay(1);
    }
}

// Any of the four players' bindings can steer the menu, as can the arrow keys and Space.
bool AnyPlayer(int action) {
    for (int p = 1; p <= 4; ++p)
        if (PlayKey(action, p)) return true;
    return false;
}

bool UpHeld() { return AnyPlayer(ActUp) || key(vk::Up); }
bool DownHeld() { return AnyPlayer(ActDown) || key(vk::Down); }
bool ChooseHeld() { return AnyPlayer(ActFire) || AnyPlayer(ActSwitch) || key(vk::Space); }

// Titles scattered over the screen. Their places and colours come from the random sequence, which
// the caller seeds the same way every frame so that they stay put.
void DrawTitles(int first, int last, float angle) {
    for (int i = first; i <= last; ++i) {
        SetRot(angle + 2.0f * i);
        // The order and number of Rand calls fix each title's colour and place, because the
        // sequence is reseeded identically every frame; the second call (titles 141–180) continues
        // the same sequence over the menu.
        const int b = plat::Rand(1, 5) * 50;
        const int g = plat::Rand(1, 5) * 50;
        const int r = plat::Rand(1, 5) * 50;
        SetCol(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), 0.4f);
        const int y = plat::Rand(0, VScrh);
        const int x = plat::Rand(0, VScrw);
        Text(x, y, GameName, 1, 1);
    }
}

}  // namespace

int PauseMe() {
    WaitForEscRelease();
    GrabbedFrame grab;

    float angle = 0, phase = 0;
    // latch starts at 1, so a button still held on entry, such as fire, does nothing until Up,
    // Down and every choose input are all released.
    int selection = 0, answer = 0, latch = 1;

    while (answer == 0) {
        CLS3d(1);
        ResetDraw();
        Blend(1);

        phase += 0.4f;
        // Each scale swings between 1.0 and 2.0 (sin × 0.5 + 1.5); Y runs 1.3 times faster, so the
        // two drift out of step.
        const float sx = static_cast<float>(plat::SinDeg(phase) * 0.5 + 1.5);
        const float sy = static_cast<float>(plat::SinDeg(phase * 1.3) * 0.5 + 1.5);
        SetSize(sx, sy);
        angle += 0.1f;
        SetRot(angle);
        plat::SetImageFont(Font[7]);
        plat::DrawImage(grab.handle(), static_cast<float>(VScrw / 2), static_cast<float>(VScrh / 2), 0);

        plat::SeedRnd(37171650);
        DrawTitles(1, 140, angle);

        SetRot(0);
        SetSize(1);
        SetCol(0, 0, 0, 0.5f);
        plat::DrawRect(VScrw * 0.1f, VScrh * 0.375f, static_cast<float>(VScrw / 6),
                       static_cast<float>(VScrh / 4));

        if (UpHeld() && latch == 0) {
            --selection;
            latch = 1;
        }
        if (DownHeld() && latch == 0) {
            ++selection;
            latch = 1;
        }
        if (!ChooseHeld() && !UpHeld() && !DownHeld()) latch = 0;

        int y = static_cast<int>(VScrh * 0.375f);
        plat::SetImageFont(Font[7]);
        if (selection < 0) selection = 1;

        auto row = [&](int index, const char* label, int result) {
            y += 60;
            SetCol(255, 255, 255, 1);
            int indent = 0;
            if (selection == index) {
                SetCol(255, 255, 0);
                indent = 20;
                if (ChooseHeld() && latch == 0) {
                    latch = 1;
                    answer = result;
                }
            }
            Text(static_cast<int>(VScrw * 0.1f + indent + 10), y, label, 0, 0);
        };
        row(0, "Continue", 1);
        row(1, "Quit", 99);
        if (selection > 1) selection = 0;

        SetSize(sx, sy);
        DrawTitles(141, 180, angle);

        fps(UseFPS, 1, 1);

        // Esc answers with the highlighted row: Quit gives 99, and Continue gives 1.
        if (plat::KeyDown(vk::Esc)) answer = selection == 1 ? 99 : 1;
    }

    // Reseeding from the clock keeps the run from inheriting the fixed sequence used for the
    // titles.
    plat::SeedRnd(MMillisecs());
    WaitForEscRelease();
    return answer;
}
