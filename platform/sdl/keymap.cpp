/*
 * Builds, once during static initialization, a table indexed by SDL scancode that holds each
 * physical key's virtual-key number, and answers lookups from it. Letters, digits, keypad digits
 * and F1 to F12 are filled as runs, then the named list is written over them; any scancode set by
 * neither stays 0.
 */
#include "platform/sdl/keymap.h"

#include <array>

namespace plat::sdl {
namespace {

// One named key: its scancode and the virtual-key number it stores as.
struct Pair {
    SDL_Scancode code;
    int vk;
};

// Keys by their place on the keyboard; the punctuation numbers follow the key caps of a UK
// layout, which is what the key names shown to the player describe.
constexpr Pair kNamedKeys[] = {
    {SDL_SCANCODE_BACKSPACE, 8},     {SDL_SCANCODE_TAB, 9},
    {SDL_SCANCODE_CLEAR, 12},        {SDL_SCANCODE_RETURN, 13},
    {SDL_SCANCODE_KP_ENTER, 13},     {SDL_SCANCODE_PAUSE, 19},
    {SDL_SCANCODE_CAPSLOCK, 20},     {SDL_SCANCODE_ESCAPE, 27},
    {SDL_SCANCODE_SPACE, 32},        {SDL_SCANCODE_PAGEUP, 33},
    {SDL_SCANCODE_PAGEDOWN, 34},     {SDL_SCANCODE_END, 35},
    {SDL_SCANCODE_HOME, 36},         {SDL_SCANCODE_LEFT, 37},
    {SDL_SCANCODE_UP, 38},           {SDL_SCANCODE_RIGHT, 39},
    {SDL_SCANCODE_DOWN, 40},         {SDL_SCANCODE_SELECT, 41},
    {SDL_SCANCODE_EXECUTE, 43},      {SDL_SCANCODE_PRINTSCREEN, 44},
    {SDL_SCANCODE_INSERT, 45},       {SDL_SCANCODE_DELETE, 46},
    {SDL_SCANCODE_LGUI, 91},         {SDL_SCANCODE_RGUI, 92},
    {SDL_SCANCODE_KP_MULTIPLY, 106}, {SDL_SCANCODE_KP_PLUS, 107},
    {SDL_SCANCODE_KP_MINUS, 109},    {SDL_SCANCODE_KP_PERIOD, 110},
    {SDL_SCANCODE_KP_DIVIDE, 111},   {SDL_SCANCODE_NUMLOCKCLEAR, 144},
    {SDL_SCANCODE_SCROLLLOCK, 145},  {SDL_SCANCODE_LSHIFT, 160},
    {SDL_SCANCODE_RSHIFT, 161},      {SDL_SCANCODE_LCTRL, 162},
    {SDL_SCANCODE_RCTRL, 163},       {SDL_SCANCODE_LALT, 164},
    {SDL_SCANCODE_RALT, 165},        {SDL_SCANCODE_MUTE, 173},
    {SDL_SCANCODE_VOLUMEDOWN, 174},  {SDL_SCANCODE_VOLUMEUP, 175},
    {SDL_SCANCODE_SEMICOLON, 186},   {SDL_SCANCODE_EQUALS, 187},
    {SDL_SCANCODE_COMMA, 188},       {SDL_SCANCODE_MINUS, 189},
    {SDL_SCANCODE_PERIOD, 190},      {SDL_SCANCODE_SLASH, 191},
    {SDL_SCANCODE_APOSTROPHE, 192},  {SDL_SCANCODE_LEFTBRACKET, 219},
    {SDL_SCANCODE_BACKSLASH, 220},   {SDL_SCANCODE_RIGHTBRACKET, 221},
    {SDL_SCANCODE_NONUSHASH, 222},   {SDL_SCANCODE_GRAVE, 223},
    {SDL_SCANCODE_NONUSBACKSLASH, 226},
};

std::array<int, SDL_NUM_SCANCODES> BuildTable() {
    std::array<int, SDL_NUM_SCANCODES> t{};
    // SDL's letter scancodes are consecutive, so A gives 65 and Z gives 90.
    for (int i = 0; i < 26; ++i) t[SDL_SCANCODE_A + i] = 65 + i;
    // SDL puts 1..9 before 0; the virtual keys run 0..9.
    t[SDL_SCANCODE_0] = 48;
    for (int i = 0; i < 9; ++i) t[SDL_SCANCODE_1 + i] = 49 + i;
    // Keypad 0 is 96 and keypad 1 to 9 run 97 to 105, apart from the top-row digits.
    t[SDL_SCANCODE_KP_0] = 96;
    for (int i = 0; i < 9; ++i) t[SDL_SCANCODE_KP_1 + i] = 97 + i;
    // F1 gives 112 and F12 gives 123.
    for (int i = 0; i < 12; ++i) t[SDL_SCANCODE_F1 + i] = 112 + i;
    // Written last, so a named entry wins over a run; Return and keypad Enter both give 13 and
    // read as one key.
    for (const Pair& p : kNamedKeys) t[p.code] = p.vk;
    return t;
}

const std::array<int, SDL_NUM_SCANCODES> kTable = BuildTable();

}  // namespace

int VirtualKeyFor(SDL_Scancode code) {
    // Codes outside the table read as 0, the same as keys with no number, so callers only need to
    // test for a positive result.
    if (code < 0 || code >= SDL_NUM_SCANCODES) return 0;
    return kTable[size_t(code)];
}

}  // namespace plat::sdl
