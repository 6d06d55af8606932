// Joysticks through the real backend: SDL's virtual pads stand in for plugged-in ones, and the
// engine reads them as it would a player's: the start-up scan, the codes a stick direction, hat or
// button gives, a binding made from one, the settings panel's joystick list, and a pad pulled out
// mid-game. The pads stay attached across the tests of this file, in the order written here, as
// a player's pads stay through a game; the last test pulls one out.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "engine/display.h"
#include "engine/draw_helpers.h"
#include "engine/frame.h"
#include "engine/input.h"
#include "engine/program.h"
#include "engine/settings.h"
#include "engine/settings_panel.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/pixmap.h"
#include "platform/runtime.h"
#include "platform/text.h"
#include "real_display.h"

namespace {

const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// SDL's axis numbers as the platform passes them on: 0 X, 1 Y, 2 Z, 3 R, 4 U, 5 V.
enum { kX = 0, kY = 1, kZ = 2, kR = 3, kU = 4, kV = 5 };

// A virtual game pad: two sticks and two triggers (six axes; the triggers, U and V, rest at -1
// like a real pad's), one hat, `buttons` buttons. The test's own handle shares SDL's joystick
// object with the backend's, which is how it moves the pad's controls.
struct Pad {
    SDL_Joystick* joy = nullptr;
    float rest[6] = {0, 0, 0, 0, -1, -1};

    bool Attach(const char* name, int buttons) {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = 6;
        desc.nbuttons = static_cast<Uint16>(buttons);
        desc.nhats = 1;
        desc.name = name;
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0) return false;
        joy = SDL_JoystickOpen(index);
        return joy != nullptr;
    }
    // Pulled out: SDL reports the device gone, as it does for a cable.
    void Detach() {
        if (!joy) return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(joy);
        SDL_JoystickClose(joy);
        joy = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
    void Axis(int axis, float value) const {
        SDL_JoystickSetVirtualAxis(joy, axis, static_cast<Sint16>(value * 32767.0f));
    }
    void Hat(Uint8 value) const { SDL_JoystickSetVirtualHat(joy, 0, value); }
    void Button(int button, bool down) const {
        SDL_JoystickSetVirtualButton(joy, button, down ? SDL_PRESSED : SDL_RELEASED);
    }
    void Idle() const {
        for (int a = 0; a < 6; ++a) Axis(a, rest[a]);
        Hat(SDL_HAT_CENTERED);
        for (int b = 0; b < SDL_JoystickNumButtons(joy); ++b) Button(b, false);
    }
};

// Virtual pads take their new state when SDL next updates its joysticks, which the backend's
// event pump does; a few milliseconds let that pump reach the system again.
void Settle() {
    plat::Delay(5);
    plat::PumpEvents();
}

// The codes 300-499 that key() reports held on slots 1 and 2.
std::set<int> HeldCodes() {
    std::set<int> held;
    for (int code = 300; code < 400; ++code)
        if (key(code)) held.insert(code);
    return held;
}

Pad g_one, g_two;
bool g_attached = false;

class Joysticks : public realdisplay::RealDisplayTest {
protected:
    static void SetUpTestSuite() {
        if (!realdisplay::Open()) return;
        // Known ports need a machine without pads of its own.
        if (plat::JoyCount() != 0) return;
        g_attached = g_one.Attach("Drubble Test Pad", 20) && g_two.Attach("Second Test Pad", 12);
        if (!g_attached) return;
        // The second pad's Y axis rests a little off centre and its hat is held at start-up.
        g_two.rest[kY] = 0.1f;
        g_two.Axis(kY, 0.1f);
        g_two.Hat(SDL_HAT_UP);
        Settle();
        ResetInputGlobals();
        ScanJoysticks();
        g_two.Hat(SDL_HAT_CENTERED);
    }
    static void TearDownTestSuite() {
        g_one.Detach();
        g_two.Detach();
    }
    void SetUp() override {
        RealDisplayTest::SetUp();
        if (IsSkipped()) return;
        if (!g_attached) GTEST_SKIP() << "no virtual joysticks (or a real one is plugged in)";
        g_one.Idle();
        if (g_two.joy) g_two.Idle();
        StickOn[1] = StickOn[2] = 1;
        Settle();
    }
};

TEST_F(Joysticks, StartUpScanTakesNamesButtonsRestsAndHats) {
    EXPECT_EQ(StickCount, 2);
    EXPECT_EQ(Stick[1], "Drubble Test Pad");
    EXPECT_EQ(Stick[2], "Second Test Pad");
    EXPECT_EQ(StickBut[1], (1 << 20) - 1);
    EXPECT_EQ(StickBut[2], (1 << 12) - 1);
    EXPECT_NEAR(StickY[2], 0.1f, 0.001f);
    EXPECT_NEAR(StickX[2], 0.0f, 0.001f);
    EXPECT_NEAR(StickU[1], -1.0f, 0.001f);  // the triggers
    EXPECT_NEAR(StickV[1], -1.0f, 0.001f);
    EXPECT_EQ(StickHat[1], 1);
    EXPECT_EQ(StickHat[2], 0);  // held at start-up: its hat never reads as directions
    EXPECT_EQ(StickOn[1], 1);
    EXPECT_EQ(StickOn[2], 1);
    EXPECT_TRUE(HeldCodes().empty());
    EXPECT_EQ(GetKey(), 0);
}

// Each axis, pushed past the dead zone either way from where it rested at start-up, gives its own
// code, found by GetKey and named by KeyName; inside the dead zone it gives nothing. The triggers
// rest at -1, so they only ever give their plus code.
TEST_F(Joysticks, EachAxisPastTheDeadZoneGivesItsCode) {
    struct Case {
        int axis;
        int minusSub;
        const char* minusName;
        const char* plusName;
    };
    const Case cases[] = {{kY, 0, "Y-", "Y+"}, {kX, 2, "X-", "X+"}, {kZ, 4, "Z-", "Z+"},
                          {kU, 6, "U-", "U+"}, {kV, 8, "V-", "V+"}, {kR, 10, "R-", "R+"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minusName);
        const float rest = g_one.rest[c.axis];
        const int minus = 300 + c.minusSub, plus = minus + 1;
        g_one.Axis(c.axis, rest + 0.25f);
        Settle();
        EXPECT_TRUE(HeldCodes().empty());
        g_one.Axis(c.axis, rest + 0.4f);
        Settle();
        EXPECT_EQ(HeldCodes(), std::set<int>{plus});
        EXPECT_EQ(GetKey(), plus);
        EXPECT_EQ(KeyName(plus), c.plusName);
        if (rest == 0) {
            g_one.Axis(c.axis, -0.25f);
            Settle();
            EXPECT_TRUE(HeldCodes().empty());
            g_one.Axis(c.axis, -1.0f);
            Settle();
            EXPECT_EQ(HeldCodes(), std::set<int>{minus});
            EXPECT_EQ(GetKey(), minus);
            EXPECT_EQ(KeyName(minus), c.minusName);
        }
        g_one.Axis(c.axis, rest);
    }
}

// The second pad's Y rests at 0.1: Y- holds only below -0.2 and Y+ only above 0.4 (slot 2: 350, 351).
TEST_F(Joysticks, TheDeadZoneIsAroundTheRestReading) {
    const struct {
        float y;
        std::set<int> held;
    } cases[] = {{-0.15f, {}}, {-0.25f, {350}}, {0.35f, {}}, {0.45f, {351}}, {-1.0f, {350}}};
    for (const auto& c : cases) {
        g_two.Axis(kY, c.y);
        Settle();
        EXPECT_EQ(HeldCodes(), c.held) << "Y at " << c.y;
    }
}

// Hat directions: key() reads a diagonal as both neighbours; GetKey takes only the four exact
// cardinal readings. A pad whose hat was held at start-up gives no hat codes at all.
TEST_F(Joysticks, HatDirectionsAndDiagonals) {
    const struct {
        Uint8 hat;
        std::set<int> held;
        int captured;
    } cases[] = {{SDL_HAT_UP, {320}, 320},          {SDL_HAT_RIGHTUP, {320, 325}, 0},
                 {SDL_HAT_RIGHT, {325}, 325},       {SDL_HAT_RIGHTDOWN, {325, 328}, 0},
                 {SDL_HAT_DOWN, {328}, 328},        {SDL_HAT_LEFTDOWN, {323, 328}, 0},
                 {SDL_HAT_LEFT, {323}, 323},        {SDL_HAT_LEFTUP, {320, 323}, 0},
                 {SDL_HAT_CENTERED, {}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.hat));
        g_one.Hat(c.hat);
        g_two.Hat(c.hat);
        Settle();
        EXPECT_EQ(HeldCodes(), c.held);
        EXPECT_EQ(GetKey(), c.captured);
    }
    EXPECT_EQ(KeyName(320), "Up");
    EXPECT_EQ(KeyName(325), "Right");
    EXPECT_EQ(KeyName(328), "Down");
    EXPECT_EQ(KeyName(323), "Left");
    // A diagonal goes on to the buttons.
    g_one.Hat(SDL_HAT_RIGHTUP);
    g_one.Button(4, true);
    Settle();
    EXPECT_EQ(GetKey(), 334);
}

// Buttons 0-19 give codes 330-349 on slot 1 and 380-399 on slot 2; GetKey captures buttons 0-18
// only, the lowest held first, slot 1 before slot 2.
TEST_F(Joysticks, ButtonsOfBothPads) {
    g_one.Button(19, true);
    Settle();
    EXPECT_EQ(HeldCodes(), std::set<int>{349});
    EXPECT_EQ(GetKey(), 0);
    g_two.Button(11, true);
    Settle();
    EXPECT_EQ(HeldCodes(), (std::set<int>{349, 391}));
    EXPECT_EQ(GetKey(), 391);
    g_one.Button(7, true);
    g_one.Button(0, true);
    Settle();
    EXPECT_EQ(HeldCodes(), (std::set<int>{330, 337, 349, 391}));
    EXPECT_EQ(GetKey(), 330);
    EXPECT_EQ(KeyName(330), "0");
    EXPECT_EQ(KeyName(391), "11");
    // A button the pad does not have is never held.
    EXPECT_FALSE(plat::JoyButtonDown(1, 12));
    EXPECT_EQ(key(392), 0);
}

// A binding cell of the settings panel, hovered while a pad's button is pressed, takes that
// button; the player's action then follows the pad.
TEST_F(Joysticks, ABindingCellTakesAPadButton) {
    const int saved = KeyV[10];
    const int savedOptin = optin;
    optin = 20;  // the panel at rest
    mx = 200 + 24;
    my = 100 + 24;
    g_two.Button(5, true);
    Settle();
    ControlButton(10, 200, 100);
    EXPECT_EQ(KeyV[10], 385);
    EXPECT_EQ(PlayKey(10, 1), 1);
    g_two.Button(5, false);
    Settle();
    EXPECT_EQ(PlayKey(10, 1), 0);
    g_one.Axis(kX, -0.8f);
    Settle();
    ControlButton(10, 200, 100);
    EXPECT_EQ(KeyV[10], 302);
    EXPECT_EQ(PlayKey(10, 1), 1);
    KeyV[10] = saved;
    optin = savedOptin;
}

// The settings panel at rest over a 640 x 480 virtual screen (the window is half that), with a
// real font, the mouse somewhere that holds nothing.
struct OpenPanel {
    plat::Handle font = plat::LoadImageFont(kFontPath, 16, true);
    OpenPanel() {
        plat::SetVirtualResolution(640, 480);
        VScrw = 640;
        VScrh = 480;
        Font[2] = font;
        DrawMax[1] = DrawMax[2] = 50000;
        AvailablePlayers = 1;  // as in the game: one block of binding cells
        OptionScreen = 1;
        optin = 20;
        plat::MouseHit(1);
        mx = 200;
        my = 280;
    }
    ~OpenPanel() {
        OptionScreen = 0;
        optin = -300;
        Font[2] = 0;
        plat::FreeImageFont(font);
    }
    // The list row of slot s, in virtual units.
    static int RowX() { return VScrw - 280; }
    static int RowY(int s) { return 20 + 10 + 220 + 15 * (s - 1); }

    // The pixels of a row's name as the panel draws it: how many are yellow, how many green, how
    // many bright at all.
    struct Ink {
        int yellow = 0, green = 0, bright = 0;
    };
    static Ink RowInk(int s) {
        plat::Cls();
        Option();
        // Rows are 7.5 pixels apart: the middle six of a row's pixels are its own.
        const int w = plat::TextWidth(Stick[s]) / 2, h = 6;
        const plat::Pixmap px = plat::GrabPixmap(RowX() / 2, RowY(s) / 2 + 1, w, h);
        Ink ink;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t argb = px.ReadPixel(x, y);
                const int r = (argb >> 16) & 255, g = (argb >> 8) & 255, b = argb & 255;
                if (r > 180 && g > 180 && b < 120) ++ink.yellow;
                if (r < 140 && g > 180 && b < 140) ++ink.green;
                if (g > 120) ++ink.bright;
            }
        return ink;
    }
    static void Click() {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        SDL_PushEvent(&e);
        e.type = SDL_MOUSEBUTTONUP;
        e.button.state = SDL_RELEASED;
        SDL_PushEvent(&e);
    }
};

// The list shows each pad by the name the system gives it, in yellow while its button 0 is held;
// a click on the name turns the pad off (dimmed, and its inputs stop counting) and on again.
TEST_F(Joysticks, PanelListShowsPadsAndTogglesThem) {
    OpenPanel panel;
    ASSERT_NE(panel.font, 0);
    using Ink = OpenPanel::Ink;
    const auto RowInk = OpenPanel::RowInk;
    const auto Click = OpenPanel::Click;
    const Ink idle = RowInk(1);
    EXPECT_GT(idle.green, 5);
    EXPECT_EQ(idle.yellow, 0);
    EXPECT_GT(RowInk(2).green, 5);

    g_one.Button(0, true);
    Settle();
    const Ink held = RowInk(1);
    EXPECT_GT(held.yellow, 5);
    EXPECT_EQ(held.green, 0);
    EXPECT_EQ(RowInk(2).yellow, 0);

    mx = OpenPanel::RowX() + 4;
    my = OpenPanel::RowY(1) + 7;
    Click();
    RowInk(1);  // the frame that takes the click still draws the row as it was
    const Ink off = RowInk(1);
    EXPECT_EQ(StickOn[1], 0);
    EXPECT_EQ(StickOn[2], 1);
    EXPECT_LT(off.bright, held.bright / 2) << "a pad turned off shows dimmed";
    EXPECT_EQ(key(330), 0);
    EXPECT_EQ(GetKey(), 0);
    g_two.Button(1, true);
    Settle();
    EXPECT_EQ(GetKey(), 381);  // the other pad still counts

    Click();
    RowInk(1);
    EXPECT_EQ(StickOn[1], 1);
    EXPECT_EQ(key(330), 1);
}

// Last: a pad pulled out mid-game reads idle whatever was held on it, and the other keeps its slot
// (ports keep their numbers for the run). Plugged in again, it is a new pad that the start-up scan
// has not seen: the slots stay as they were until the next start.
TEST_F(Joysticks, APadPulledOutReadsIdleAndTheOtherKeepsItsSlot) {
    g_one.Axis(kX, 1.0f);
    g_one.Hat(SDL_HAT_LEFT);
    g_one.Button(3, true);
    g_two.Button(2, true);
    Settle();
    EXPECT_EQ(HeldCodes(), (std::set<int>{303, 323, 333, 382}));

    g_one.Detach();
    Settle();
    EXPECT_EQ(HeldCodes(), std::set<int>{382});
    EXPECT_EQ(GetKey(), 382);
    EXPECT_FLOAT_EQ(plat::JoyHat(0), -1);
    EXPECT_FLOAT_EQ(plat::JoyAxis(0, kX), 0);
    EXPECT_FALSE(plat::JoyButtonDown(0, 3));

    ASSERT_TRUE(g_one.Attach("Drubble Test Pad", 20));
    g_one.Button(3, true);
    Settle();
    EXPECT_EQ(plat::JoyCount(), 3);
    EXPECT_EQ(plat::JoyName(2), "Drubble Test Pad");
    EXPECT_TRUE(plat::JoyButtonDown(2, 3));
    EXPECT_EQ(StickCount, 2);
    EXPECT_EQ(HeldCodes(), std::set<int>{382});
}

}  // namespace
