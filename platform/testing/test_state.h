// The test backend's state, shared by its source files. Tests use test_backend.h instead.
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/common/font_atlas.h"
#include "platform/testing/test_backend.h"

namespace plat::test::detail {

struct ImageRec {
    int frameWidth = 0;
    int frameHeight = 0;
    int frames = 0;
    int flags = 0;
    bool midHandle = false;
};

struct FontRec {
    std::shared_ptr<const common::FontAtlas> atlas;  // null for a fake font
    int charWidth = 8;
    int height = 16;
};

struct State {
    // clock
    int64_t clock = 0;
    int64_t readStep = 0;
    std::function<void()> onDelay;
    std::function<void()> onFlip;
    bool inHook = false;
    int flips = 0;

    // input
    std::array<bool, 512> keyDown{};
    std::array<int, 512> keyHits{};
    std::deque<int> typed;
    float mouseX = 0, mouseY = 0;
    std::array<bool, 4> mouseDown{};
    std::array<int, 4> mouseHits{};
    bool quit = false;
    bool mouseVisible = true;
    std::vector<FakeJoystick> sticks;

    // display
    std::vector<DisplayMode> modes;
    std::vector<DisplayOpening> openings;
    int closes = 0;
    bool open = false;
    bool failOpen = false;
    int width = 0, height = 0;
    int virtualWidth = 0;
    std::string title;

    // draw state
    int r = 255, g = 255, b = 255;
    float alpha = 1;
    float sx = 1, sy = 1, rotation = 0;
    BlendMode blend = BlendMode::Alpha;
    int clsR = 0, clsG = 0, clsB = 0;
    bool autoMid = false;
    int font = 0;
    std::vector<DrawCall> draws;

    // images and fonts
    std::map<int, ImageRec> images;
    std::vector<LoadedImage> loadedImages;
    std::map<int, FontRec> fonts;
    std::vector<LoadedFont> loadedFonts;

    // audio
    std::vector<std::string> drivers;
    bool openALWorks = true;
    std::string currentDriver;
    std::map<int, std::string> sounds;
    std::vector<LoadedSound> loadedSounds;
    std::map<int, bool> channels;  // handle → playing
    std::vector<ChannelCall> channelCalls;
};

State& S();

// Handles count up for the life of the process, across Reset, so a handle kept from an earlier
// test can never name a new object.
int NextHandle();

// A draw call filled with the current draw state.
DrawCall MakeCall(DrawKind kind);

// Runs a hook unless one is already running (a hook that calls Delay must not recurse).
void RunHook(const std::function<void()>& hook);

// Fresh state for each area; Reset calls them all.
std::vector<DisplayMode> DefaultModes();
std::vector<std::string> DefaultDrivers();

}  // namespace plat::test::detail
