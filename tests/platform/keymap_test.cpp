// The physical-key table against the virtual-key numbers that the key names and stored bindings use.
#include <gtest/gtest.h>

#include "platform/sdl/keymap.h"

namespace {

using plat::sdl::VirtualKeyFor;

TEST(KeyMap, LettersDigitsAndFunctionKeys) {
    // SDL numbers the letter scancodes A to Z in a row, so letter i should map to 65 + i; for
    // example, C is A + 2 and should give 67.
    for (int i = 0; i < 26; ++i)
        EXPECT_EQ(VirtualKeyFor(SDL_Scancode(SDL_SCANCODE_A + i)), 65 + i) << char('A' + i);
    // SDL places the 0 scancode after 9, not before 1, so 0 is checked on its own and the loop
    // below covers 1 to 9.
    EXPECT_EQ(VirtualKeyFor(SDL_SCANCODE_0), 48);
    // Digit i is reached as SDL_SCANCODE_1 + i - 1; for example, 5 should give 48 + 5 = 53.
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(VirtualKeyFor(SDL_Scancode(SDL_SCANCODE_1 + i - 1)), 48 + i);
    // The keypad follows the same order as the top row, with KP_0 after KP_9, so it is checked
    // alone too.
    EXPECT_EQ(VirtualKeyFor(SDL_SCANCODE_KP_0), 96);
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(VirtualKeyFor(SDL_Scancode(SDL_SCANCODE_KP_1 + i - 1)), 96 + i);
    // F1 to F12 are consecutive, so they should give 112 through 123.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(VirtualKeyFor(SDL_Scancode(SDL_SCANCODE_F1 + i)), 112 + i);
}

TEST(KeyMap, NamedKeys) {
    const struct {
        SDL_Scancode code;
        int vk;
    } cases[] = {
        {SDL_SCANCODE_BACKSPACE, 8},   {SDL_SCANCODE_TAB, 9},          {SDL_SCANCODE_RETURN, 13},
        {SDL_SCANCODE_ESCAPE, 27},     {SDL_SCANCODE_SPACE, 32},       {SDL_SCANCODE_PAGEUP, 33},
        {SDL_SCANCODE_PAGEDOWN, 34},   {SDL_SCANCODE_END, 35},         {SDL_SCANCODE_HOME, 36},
        {SDL_SCANCODE_LEFT, 37},       {SDL_SCANCODE_UP, 38},          {SDL_SCANCODE_RIGHT, 39},
        {SDL_SCANCODE_DOWN, 40},       {SDL_SCANCODE_INSERT, 45},      {SDL_SCANCODE_DELETE, 46},
        {SDL_SCANCODE_KP_MULTIPLY, 106}, {SDL_SCANCODE_KP_PLUS, 107},  {SDL_SCANCODE_KP_MINUS, 109},
        {SDL_SCANCODE_KP_PERIOD, 110}, {SDL_SCANCODE_KP_DIVIDE, 111},  {SDL_SCANCODE_LSHIFT, 160},
        {SDL_SCANCODE_RSHIFT, 161},    {SDL_SCANCODE_LCTRL, 162},      {SDL_SCANCODE_RCTRL, 163},
        {SDL_SCANCODE_LALT, 164},      {SDL_SCANCODE_RALT, 165},       {SDL_SCANCODE_SEMICOLON, 186},
        {SDL_SCANCODE_EQUALS, 187},    {SDL_SCANCODE_COMMA, 188},      {SDL_SCANCODE_MINUS, 189},
        {SDL_SCANCODE_PERIOD, 190},    {SDL_SCANCODE_SLASH, 191},      {SDL_SCANCODE_APOSTROPHE, 192},
        {SDL_SCANCODE_LEFTBRACKET, 219}, {SDL_SCANCODE_BACKSLASH, 220}, {SDL_SCANCODE_RIGHTBRACKET, 221},
        {SDL_SCANCODE_NONUSHASH, 222},
    };
    // Each failure message names the physical key through SDL's scancode name.
    for (const auto& c : cases) EXPECT_EQ(VirtualKeyFor(c.code), c.vk) << SDL_GetScancodeName(c.code);
}

// The modifiers are reported by side only: the unsided numbers 16-18 never appear, and no
// physical key maps to a number outside the keyboard range.
TEST(KeyMap, OnlySidedModifiersAndKeyboardRange) {
    for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
        int vk = VirtualKeyFor(SDL_Scancode(sc));
        // Zero stands for a scancode with no mapping; every other result must fall between 8 and
        // 255.
        EXPECT_TRUE(vk == 0 || (vk >= 8 && vk <= 255)) << sc;
        EXPECT_TRUE(vk < 16 || vk > 18) << sc;
    }
    // The unknown scancode must have no mapping.
    EXPECT_EQ(VirtualKeyFor(SDL_SCANCODE_UNKNOWN), 0);
}

}  // namespace
