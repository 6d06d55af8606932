// Input on the real backend, fed through SDL's own event queue as the system would feed it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>

#include "platform/display.h"
#include "platform/input.h"
#include "real_display.h"

namespace {

class Input : public realdisplay::RealDisplayTest {
protected:
    void SetUp() override {
        RealDisplayTest::SetUp();
        if (IsSkipped()) return;
        plat::FlushKeys();
        while (plat::GetChar() != 0) {
        }
    }
    static void Key(SDL_Scancode code, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.scancode = code;
        e.key.windowID = SDL_GetWindowID(SDL_GetKeyboardFocus());
        SDL_PushEvent(&e);
    }
    static void Text(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
        SDL_PushEvent(&e);
    }
    static void Button(Uint8 button, bool down, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
};

// Longer than the shortest hold a tap is given.
constexpr int kPastShortestHoldMs = 80;

TEST_F(Input, KeyDownAndHitsSinceTheLastQuery) {
    Key(SDL_SCANCODE_W, true);
    EXPECT_TRUE(plat::KeyDown(87));
    Key(SDL_SCANCODE_W, true, true);  // auto-repeat is no new press
    EXPECT_EQ(plat::KeyHit(87), 1);
    EXPECT_EQ(plat::KeyHit(87), 0);
    plat::Delay(kPastShortestHoldMs);
    Key(SDL_SCANCODE_W, false);
    EXPECT_FALSE(plat::KeyDown(87));
    Key(SDL_SCANCODE_LSHIFT, true);
    Key(SDL_SCANCODE_LSHIFT, false);
    Key(SDL_SCANCODE_LSHIFT, true);
    EXPECT_EQ(plat::KeyHit(160), 2);
    EXPECT_TRUE(plat::KeyDown(160));
    EXPECT_FALSE(plat::KeyDown(161));
    Key(SDL_SCANCODE_LSHIFT, false);
    plat::Delay(kPastShortestHoldMs);
    EXPECT_FALSE(plat::KeyDown(160));
    EXPECT_FALSE(plat::KeyDown(0));
    EXPECT_FALSE(plat::KeyDown(300));
    EXPECT_EQ(plat::KeyHit(-5), 0);
}

// A press and release that arrive together still read as held for a moment, so a screen that
// polls once a frame sees the tap; the release then takes effect without any further event.
// The window is 40 ms of real time: a loaded machine may hold the test's thread longer than that
// between the events and the reads, so a try whose reads came late is repeated.
TEST_F(Input, TapReadsAsHeldBriefly) {
    bool judged = false;
    for (int attempt = 0; attempt < 20 && !judged; ++attempt) {
        const auto start = std::chrono::steady_clock::now();
        Key(SDL_SCANCODE_ESCAPE, true);
        Key(SDL_SCANCODE_ESCAPE, false);
        Button(SDL_BUTTON_LEFT, true, 5, 5);
        Button(SDL_BUTTON_LEFT, false, 5, 5);
        const bool key = plat::KeyDown(27);
        const bool keyAgain = plat::KeyDown(27);
        const bool button = plat::MouseDown(1);
        const bool inTime = std::chrono::steady_clock::now() - start < std::chrono::milliseconds(30);
        plat::Delay(kPastShortestHoldMs);
        EXPECT_FALSE(plat::KeyDown(27));
        EXPECT_FALSE(plat::MouseDown(1));
        EXPECT_EQ(plat::KeyHit(27), 1);
        EXPECT_EQ(plat::MouseHit(1), 1);
        if (!inTime) continue;
        judged = true;
        EXPECT_TRUE(key);
        EXPECT_TRUE(keyAgain);
        EXPECT_TRUE(button);
    }
    EXPECT_TRUE(judged) << "the machine never read the tap within 30 ms";
}

TEST_F(Input, FlushForgetsHitsAndTypedCharacters) {
    Key(SDL_SCANCODE_SPACE, true);
    Text("x");
    plat::FlushKeys();
    EXPECT_EQ(plat::KeyHit(32), 0);
    EXPECT_EQ(plat::GetChar(), 0);
    EXPECT_TRUE(plat::KeyDown(32));  // still held
    Key(SDL_SCANCODE_SPACE, false);
    plat::Delay(kPastShortestHoldMs);
    EXPECT_FALSE(plat::KeyDown(32));
}

// Typed text arrives as UTF-8; one Latin-1 byte a character is kept, anything wider is dropped.
TEST_F(Input, TypedCharactersAreLatin1Codes) {
    Text("a\xc3\xa9");        // a, e-acute
    Text("\xe2\x82\xac" "b");  // euro sign (not Latin-1), b
    EXPECT_EQ(plat::GetChar(), 'a');
    EXPECT_EQ(plat::GetChar(), 0xe9);
    EXPECT_EQ(plat::GetChar(), 'b');
    EXPECT_EQ(plat::GetChar(), 0);
}

// The queue keeps the first 256 characters and drops the rest until the game reads it.
TEST_F(Input, TypedCharacterQueueIsBounded) {
    for (int i = 0; i < 100; ++i) Text("abcdefghij");
    std::string got;
    for (int c; (c = plat::GetChar()) != 0;) got += static_cast<char>(c);
    ASSERT_EQ(got.size(), 256u);
    EXPECT_EQ(got.substr(0, 12), "abcdefghijab");
    EXPECT_EQ(got.back(), 'f');  // character 256 of the repeated ten
}

TEST_F(Input, MouseButtonsAndPositionInVirtualUnits) {
    plat::SetVirtualResolution(640, 480);  // twice the window's pixels
    Button(SDL_BUTTON_RIGHT, true, 100, 50);
    EXPECT_TRUE(plat::MouseDown(2));
    EXPECT_FALSE(plat::MouseDown(1));
    EXPECT_EQ(plat::MouseHit(2), 1);
    EXPECT_EQ(plat::MouseHit(2), 0);
    EXPECT_FLOAT_EQ(plat::MouseX(), 200);
    EXPECT_FLOAT_EQ(plat::MouseY(), 100);
    plat::Delay(kPastShortestHoldMs);
    Button(SDL_BUTTON_RIGHT, false, 100, 50);
    EXPECT_FALSE(plat::MouseDown(2));
    Button(SDL_BUTTON_MIDDLE, true, 10, 10);
    EXPECT_TRUE(plat::MouseDown(3));
    Button(SDL_BUTTON_MIDDLE, false, 10, 10);
    plat::Delay(kPastShortestHoldMs);
    EXPECT_FALSE(plat::MouseDown(3));
    plat::MoveMouse(320, 240);
    EXPECT_NEAR(plat::MouseX(), 320, 2);
    EXPECT_NEAR(plat::MouseY(), 240, 2);
}

TEST_F(Input, NoJoysticksReadIdle) {
    const int n = plat::JoyCount();
    EXPECT_EQ(plat::JoyName(n), "");
    EXPECT_EQ(plat::JoyButtonMask(n), 0);
    EXPECT_FALSE(plat::JoyButtonDown(n, 0));
    EXPECT_FLOAT_EQ(plat::JoyAxis(n, 0), 0);
    EXPECT_FLOAT_EQ(plat::JoyHat(n), -1);
}

// Last in this file on purpose: once raised the request stays for the rest of the process.
TEST_F(Input, QuitRequestStaysRaised) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_TRUE(plat::AppTerminate());
    EXPECT_TRUE(plat::AppTerminate());
}

}  // namespace
