/*
 * Tests the engine's input layer: keyboard codes read through PlayKey and key, joystick codes from
 * 300 up, the capture order of GetKey, and the names KeyName gives. Joystick inputs come from fake
 * sticks. ScanJoysticks records each stick's rest readings into the Stick* globals, and the tests
 * then move the live values through plat::test::Joystick. Each slot owns fifty codes at 250 + 50 ×
 * slot, so slot 1 holds 300–349 and slot 2 holds 350–399. Within a slot, axis pairs come first,
 * then hat directions at 20, 23, 25 and 28, then buttons at 30 and up.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/key_codes.h"
#include "engine/input.h"
#include "engine/settings.h"
#include "platform/testing/test_backend.h"
#include "tests/unit/engine_fixture.h"

namespace {

using plat::test::FakeJoystick;

// Indices into FakeJoystick::axes. Their order differs from the sub-code pair order Y, X, Z, U, V,
// R used in EachAxisHasItsOwnPairOfCodes.
enum { kX = 0, kY = 1, kZ = 2, kR = 3, kU = 4, kV = 5 };

class InputTest : public enginetest::FreshGlobalsTest {
protected:
    // The base setup runs first so SetDefaultKeys writes into fresh globals; KeyboardCodes depends
    // on these defaults binding W and LShift for player 1.
    void SetUp() override {
        FreshGlobalsTest::SetUp();
        SetDefaultKeys();
    }
    // Attaches the joysticks and runs the start-up scan.
    void Attach(const std::vector<FakeJoystick>& sticks) {
        // The sticks must be set before the scan, because the scan takes their current values as
        // the rest readings; tests move axes only after Attach.
        plat::test::SetJoysticks(sticks);
        ScanJoysticks();
    }
    // The hat codes (20 up, 25 right, 28 down, 23 left) of slot 1 that `key` reports held.
    std::set<int> HatHeld() {
        // A set is used so that a hat diagonal shows as two held codes.
        std::set<int> held;
        for (int sub : {20, 25, 28, 23})
            if (key(300 + sub)) held.insert(sub);
        return held;
    }
};

FakeJoystick Stick1(const std::string& name = "Pad") {
    FakeJoystick j;
    j.name = name;
    // Twenty set bits, one for each of buttons 0–19 that ButtonsAndUnusedSubCodes walks through.
    j.buttonMask = 0xFFFFF;
    return j;
}

}  // namespace

TEST_F(InputTest, ScanTakesAtMostFourJoysticksAndTheirRestReadings) {
    std::vector<FakeJoystick> sticks;
    for (int i = 0; i < 5; ++i) {
        // Five sticks are attached so that the fifth shows the limit of four.
        FakeJoystick j = Stick1("Pad " + std::to_string(i));
        // Each stick gets a different mask so that StickBut shows which stick landed in which
        // slot.
        j.buttonMask = 1 << i;
        // Every axis of every stick gets its own value, for example stick 2, axis Z: 0.03 + 0.2 =
        // 0.23, so a swapped slot or axis would fail.
        for (int a = 0; a < 6; ++a) j.axes[a] = 0.01f * static_cast<float>(a + 1) + static_cast<float>(i) * 0.1f;
        // Only stick 2 (slot 3) rests with its hat off centre.
        j.hat = i == 2 ? 0.5f : -1.0f;
        sticks.push_back(j);
    }
    Attach(sticks);
    EXPECT_EQ(StickCount, 4);
    // Slot 0 is never used; the sticks fill slots 1–4.
    EXPECT_EQ(Stick[0], "");
    EXPECT_EQ(StickOn[0], 0);
    for (int s = 1; s <= 4; ++s) {
        const FakeJoystick& j = sticks[static_cast<size_t>(s - 1)];
        EXPECT_EQ(Stick[s], j.name);
        EXPECT_EQ(StickBut[s], j.buttonMask);
        EXPECT_EQ(StickX[s], j.axes[kX]);
        EXPECT_EQ(StickY[s], j.axes[kY]);
        EXPECT_EQ(StickZ[s], j.axes[kZ]);
        EXPECT_EQ(StickR[s], j.axes[kR]);
        EXPECT_EQ(StickU[s], j.axes[kU]);
        EXPECT_EQ(StickV[s], j.axes[kV]);
        EXPECT_EQ(StickOn[s], 1);
        // A hat that did not rest centred at the scan is recorded as 0, which is how slot 3 is
        // recognised here.
        EXPECT_EQ(StickHat[s], s == 3 ? 0 : 1) << s;
    }
    // A rescan with nothing attached clears the count and switches the slots off.
    Attach({});
    EXPECT_EQ(StickCount, 0);
    EXPECT_EQ(StickOn[1], 0);
}

TEST_F(InputTest, KeyboardCodes) {
    plat::test::SetKey(vk::W, true);
    EXPECT_EQ(PlayKey(ActUp, 1), 1);
    EXPECT_EQ(PlayKey(ActRun, 1), 0);
    plat::test::SetKey(vk::LShift, true);
    EXPECT_EQ(PlayKey(ActRun, 1), 1);
    plat::test::SetKey(vk::W, false);
    EXPECT_EQ(PlayKey(ActUp, 1), 0);
    // Player 2 has no bindings; slots outside the table are never held.
    EXPECT_EQ(PlayKey(ActRun, 2), 0);
    // Player 0 and player 6 lie outside the binding table, and so do both integer extremes.
    EXPECT_EQ(PlayKey(0, 0), 0);
    EXPECT_EQ(PlayKey(1, 6), 0);
    EXPECT_EQ(PlayKey(INT_MAX, INT_MAX), 0);
    EXPECT_EQ(PlayKey(INT_MIN, INT_MIN), 0);

    plat::test::SetKey(vk::Tab, true);
    // Tab is held but code 9 reads 0, because key's keyboard range starts at 10.
    EXPECT_EQ(key(9), 0);  // keyboard tests start at 10
    plat::test::SetKey(10, true);
    EXPECT_EQ(key(10), 1);
    plat::test::SetKey(254, true);
    EXPECT_EQ(key(254), 1);
    // 255 falls just past the keyboard range, so it reads 0 although it was set.
    plat::test::SetKey(255, true);
    EXPECT_EQ(key(255), 0);
    // Codes 0–3, codes between the keyboard and joystick ranges, and anything negative or from 400
    // up all read 0.
    for (int code : {0, 1, 2, 3, 256, 299, -1, -300, INT_MIN, 500, 12345, INT_MAX}) EXPECT_EQ(key(code), 0) << code;
}

TEST_F(InputTest, AxesHoldOnlyBeyondTheDeadZoneAroundTheirRest) {
    FakeJoystick j = Stick1();
    // The rest for Y is 0.1, so the dead zone runs from −0.2 to 0.4.
    j.axes[kY] = 0.1f;
    Attach({j});
    struct Case {
        float y;
        int minus, plus;
    };
    // −0.21 lies 0.31 below rest and holds Y− (300); −0.19 lies only 0.29 below and holds nothing;
    // 0.41 lies 0.31 above rest and holds Y+ (301).
    const Case cases[] = {{0.1f, 0, 0},   {-0.19f, 0, 0}, {-0.21f, 1, 0}, {-1.0f, 1, 0},
                          {0.39f, 0, 0},  {0.41f, 0, 1},  {1.0f, 0, 1}};
    for (const Case& c : cases) {
        plat::test::Joystick(0).axes[kY] = c.y;
        EXPECT_EQ(key(300), c.minus) << c.y;
        EXPECT_EQ(key(301), c.plus) << c.y;
    }
    // The limits themselves are not held.
    const float low = StickY[1] - 0.3f, high = StickY[1] + 0.3f;
    plat::test::Joystick(0).axes[kY] = low;
    EXPECT_EQ(key(300), 0);
    // One float step past the limit is enough for the code to be held.
    plat::test::Joystick(0).axes[kY] = std::nextafter(low, -2.0f);
    EXPECT_EQ(key(300), 1);
    plat::test::Joystick(0).axes[kY] = high;
    EXPECT_EQ(key(301), 0);
    plat::test::Joystick(0).axes[kY] = std::nextafter(high, 2.0f);
    EXPECT_EQ(key(301), 1);
}

TEST_F(InputTest, EachAxisHasItsOwnPairOfCodes) {
    // Sub-codes in pairs: Y, X, Z, U, V, R.
    const int axisOfPair[6] = {kY, kX, kZ, kU, kV, kR};
    FakeJoystick a = Stick1(), b = Stick1();
    Attach({a, b});
    for (int slot = 1; slot <= 2; ++slot) {
        for (int pair = 0; pair < 6; ++pair) {
            for (int dir = 0; dir < 2; ++dir) {
                plat::test::Joystick(slot - 1).axes[axisOfPair[pair]] = dir ? 0.9f : -0.9f;
                // For example slot 2, pair 3 (U), dir 1 gives 250 + 100 + 6 + 1 = 357.
                const int wanted = 250 + 50 * slot + pair * 2 + dir;
                // Every code on both slots is checked, so moving one axis must hold exactly one
                // code.
                for (int code = 300; code < 400; ++code)
                    EXPECT_EQ(key(code), code == wanted ? 1 : 0) << "code " << code << " wanted " << wanted;
                // The axis goes back to 0, which has to lie within the dead zone for the next
                // pass's all-codes check to hold.
                plat::test::Joystick(slot - 1).axes[axisOfPair[pair]] = 0;
            }
        }
    }
}

TEST_F(InputTest, DisabledJoysticksAreNeverHeld) {
    FakeJoystick a = Stick1(), b = Stick1();
    // Stick b rests at 0 on Y, so moving it to −1 is far outside the dead zone.
    b.axes[kY] = 0;
    Attach({a, b});
    plat::test::Joystick(1).axes[kY] = -1;
    plat::test::Joystick(1).hat = 0;
    plat::test::Joystick(1).buttonsDown = 1;
    // Slot 2's Y− is 350, its hat up is 370 and its button 0 is 380; GetKey picks the axis first.
    EXPECT_EQ(key(350), 1);
    EXPECT_EQ(GetKey(), 350);
    // With StickOn cleared, all inputs of slot 2 go dark, both for key and for GetKey.
    StickOn[2] = 0;
    for (int code : {350, 370, 380}) EXPECT_EQ(key(code), 0);
    EXPECT_EQ(GetKey(), 0);
}

TEST_F(InputTest, HatDirectionsAndDiagonals) {
    Attach({Stick1()});
    struct Case {
        float hat;
        std::set<int> held;
        int captured;  // what GetKey answers
    };
    // The hat value is a fraction of a turn from up: 0.25 is right, 0.5 is down, 0.75 is left, and
    // each odd eighth is a diagonal that holds both neighbouring directions. −1 means centred.
    const Case cases[] = {
        {-1.0f, {}, 0},
        {0.0f, {20}, 320},
        {0.125f, {20, 25}, 0},
        {0.25f, {25}, 325},
        {0.375f, {25, 28}, 0},
        {0.5f, {28}, 328},
        {0.625f, {28, 23}, 0},
        {0.75f, {23}, 323},
        {0.875f, {23, 20}, 0},
        {0.2f, {25}, 0},  // limits are strict: 0.2 is no longer up
        {0.8f, {23}, 0},
    };
    for (const Case& c : cases) {
        plat::test::Joystick(0).hat = c.hat;
        EXPECT_EQ(HatHeld(), c.held) << c.hat;
        EXPECT_EQ(GetKey(), c.captured) << c.hat;
    }
    // A diagonal is passed over by GetKey, which goes on to the buttons.
    plat::test::Joystick(0).hat = 0.125f;
    // Button 4 is sub-code 30 + 4, so GetKey answers 334.
    plat::test::Joystick(0).buttonsDown = 1u << 4;
    EXPECT_EQ(GetKey(), 334);
}

TEST_F(InputTest, AHatThatDidNotRestCentredIsIgnored) {
    FakeJoystick j = Stick1();
    // The hat rests at up, which is not centred, so the scan marks it unusable and every direction
    // is ignored.
    j.hat = 0.0f;
    Attach({j});
    for (float hat : {0.0f, 0.25f, 0.5f, 0.75f}) {
        plat::test::Joystick(0).hat = hat;
        EXPECT_TRUE(HatHeld().empty()) << hat;
        EXPECT_EQ(GetKey(), 0) << hat;
    }
}

TEST_F(InputTest, ButtonsAndUnusedSubCodes) {
    Attach({Stick1()});
    for (int b = 0; b < 20; ++b) {
        // Button b is sub-code 30 + b. The loop over subs 12–49 checks that the unused sub-codes
        // between the axes, the hat and the buttons never read as held.
        plat::test::Joystick(0).buttonsDown = 1u << b;
        for (int sub = 12; sub < 50; ++sub)
            EXPECT_EQ(key(300 + sub), sub == 30 + b ? 1 : 0) << "button " << b << " sub " << sub;
        // Button 19 (349) is held according to key, but GetKey does not capture it; only buttons
        // 0–18 are captured.
        EXPECT_EQ(GetKey(), b <= 18 ? 330 + b : 0) << b;
    }
    plat::test::Joystick(0).buttonsDown = (1u << 7) | (1u << 3) | (1u << 19);
    // With buttons 3, 7 and 19 held, the lowest index, 3, wins and gives 333.
    EXPECT_EQ(GetKey(), 333);
}

TEST_F(InputTest, GetKeyOrder) {
    FakeJoystick a = Stick1(), b = Stick1();
    Attach({a, b});
    // Joystick inputs in the order Y-, Y+, X-, ... then hat, then buttons; slot 1 before slot 2.
    plat::test::Joystick(1).axes[kY] = -1;
    plat::test::Joystick(0).buttonsDown = 1;
    plat::test::Joystick(0).hat = 0.5f;
    plat::test::Joystick(0).axes[kR] = 1;
    plat::test::Joystick(0).axes[kX] = 1;
    EXPECT_EQ(GetKey(), 303);
    plat::test::Joystick(0).axes[kX] = 0;
    EXPECT_EQ(GetKey(), 311);
    plat::test::Joystick(0).axes[kR] = 0;
    EXPECT_EQ(GetKey(), 328);
    plat::test::Joystick(0).hat = -1;
    EXPECT_EQ(GetKey(), 330);
    plat::test::Joystick(0).buttonsDown = 0;
    EXPECT_EQ(GetKey(), 350);
    // The keyboard comes first, lowest code first.
    plat::test::SetKey(200, true);
    plat::test::SetKey(vk::A, true);
    // Keyboard codes come before joystick codes, and among held keys the lowest code wins: A (65)
    // beats 200.
    EXPECT_EQ(GetKey(), 65);
    plat::test::SetKey(vk::Backspace, true);
    // GetKey captures Backspace (8) even though key reads nothing below 10, so GetKey's keyboard
    // scan reaches lower than key does.
    EXPECT_EQ(GetKey(), 8);
    // The screenshot and debug keys block any capture.
    plat::test::SetKey(vk::F12, true);
    EXPECT_EQ(GetKey(), 0);
    plat::test::SetKey(vk::F12, false);
    plat::test::SetKey(vk::F11, true);
    EXPECT_EQ(GetKey(), 0);
    plat::test::ReleaseAll();
    // Slot 2's axis is still at −1 after ReleaseAll, so it has to be recentred before GetKey can
    // answer 0.
    plat::test::Joystick(1).axes[kY] = 0;
    EXPECT_EQ(GetKey(), 0);
}

TEST(InputNames, KeyNameTable) {
    struct Case {
        int code;
        std::string name;
    };
    // The expected names for unnamed codes fit sub = code % 50, with the sign of the code kept. A
    // sub below 12 names an axis direction, 20/23/25/28 name hat directions, and any other sub
    // gives the number sub − 30. For example, 312 gives sub 12 and is named −18, −1 gives −1 − 30
    // = −31, and INT_MIN gives sub −48 and is named −78.
    const Case cases[] = {
        {0, "Pause"},      {1, "Left Mousebutton"}, {2, "Right Mousebutton"}, {3, "Middle Mousebutton"},
        {8, "Backspace"},  {9, "Tab"},              {12, "Clear"},            {13, "Return"},
        {19, "Pause"},     {20, "CapsLock"},        {27, "Escape"},           {32, "Space"},
        {33, "Page Up"},   {34, "Page Down"},       {35, "End"},              {36, "Home"},
        {37, "Left"},      {38, "Up"},              {39, "Right"},            {40, "Down"},
        {41, "Select"},    {42, "Print"},           {43, "Execute"},          {44, "Screen"},
        {45, "Insert"},    {46, "Delete"},          {48, "0"},                {57, "9"},
        {65, "A"},         {87, "W"},               {90, "Z"},                {91, "Sys Left"},
        {92, "Sys Right"}, {96, "0"},               {105, "9"},               {106, "*"},
        {107, "+"},        {109, "-"},              {110, "."},               {111, "/"},
        {112, "F1"},       {121, "F10"},            {123, "F12"},             {144, "NumLock"},
        {145, "ScrollLock"}, {160, "LShift"},       {161, "RShift"},          {162, "LControl"},
        {163, "RControl"}, {164, "LAlt"},           {165, "RAlt"},            {173, "Mute"},
        {174, "Volume Down"}, {175, "Volume Up"},   {186, ";"},               {187, "="},
        {188, ","},        {189, "-"},              {190, "."},               {191, "/"},
        {192, "'"},        {219, "["},              {220, "\\"},              {221, "]"},
        {222, "#"},        {223, "`"},              {226, "\\"},
        // Everything else is named as a joystick sub-code.
        {47, "17"},        {10, "R-"},              {4, "Z-"},                {58, "V-"},
        {300, "Y-"},       {301, "Y+"},             {302, "X-"},              {303, "X+"},
        {304, "Z-"},       {305, "Z+"},             {306, "U-"},              {307, "U+"},
        {308, "V-"},       {309, "V+"},             {310, "R-"},              {311, "R+"},
        {320, "Up"},       {325, "Right"},          {328, "Down"},            {323, "Left"},
        {330, "0"},        {349, "19"},             {350, "Y-"},              {370, "Up"},
        {312, "-18"},      {321, "-9"},             {500, "Y-"},              {255, "Z+"},
        {-1, "-31"},       {INT_MAX, "17"},        {INT_MIN, "-78"},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyName(c.code), c.name) << c.code;
}
