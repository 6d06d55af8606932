// A fresh test backend, empty world and a throw-away data tree whose per-game folder is current,
// so the dungeon picture lands in the tree's data folder.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/display.h"
#include "engine/draw_helpers.h"
#include "game/dungeon.h"
#include "game/images.h"
#include "game/world.h"
#include "platform/files.h"
#include "platform/testing/test_backend.h"
#include "tests/unit/engine_fixture.h"

namespace dungeontest {

inline void ClearWorld() {
    particles.clear();
    weapons.clear();
    furniture.clear();
    baddies.clear();
    bullets.clear();
    std::fill(std::begin(map), std::end(map), 0);
    std::fill(std::begin(tile), std::end(tile), 0);
    std::fill(std::begin(trace), std::end(trace), 0);
    std::fill(std::begin(BadGroup), std::end(BadGroup), 0);
    px = py = 0;
    many = ThisBig = 0;
    dungeonmap = 0;
    zoom = 0.75f;
    gamelogo = bga = bgb = gfx = bgfx = fgfx = 0;
}

class DungeonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Engine globals these tests change, given back afterwards.
        savedW_ = VScrw;
        savedH_ = VScrh;
        std::copy(std::begin(DrawMax), std::end(DrawMax), savedMax_);
        std::copy(std::begin(Fontb), std::end(Fontb), savedFonts_);
        plat::test::Reset();
        ClearWorld();
        VScrw = 1280;
        VScrh = 960;
        std::fill(std::begin(DrawMax), std::end(DrawMax), 50000);
        std::fill(std::begin(DrawCount), std::end(DrawCount), 0);
        folder_.MakeDataTree();
        plat::ChangeDir(folder_.Game().string());
    }
    void TearDown() override {
        ClearWorld();
        plat::test::Reset();
        VScrw = savedW_;
        VScrh = savedH_;
        std::copy(std::begin(savedMax_), std::end(savedMax_), DrawMax);
        std::fill(std::begin(DrawCount), std::end(DrawCount), 0);
        std::copy(std::begin(savedFonts_), std::end(savedFonts_), Fontb);
    }
    std::filesystem::path DataFolder() const { return folder_.Data(); }

private:
    enginetest::TempFolder folder_;
    int savedW_ = 0, savedH_ = 0;
    int savedMax_[20] = {};
    int savedFonts_[100] = {};
};

// Carves a floor rectangle (map 1), both corners inclusive.
inline void Floor(int x0, int y0, int x1, int y1, int value = 1) {
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y) map[CellIndex(x, y)] = value;
}

// FNV-1a over 32-bit values.
class Digest {
public:
    void Add(int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        for (int k = 0; k < 4; ++k) {
            hash_ ^= (u >> (8 * k)) & 0xFFu;
            hash_ *= 0x100000001b3ULL;
        }
    }
    uint64_t Value() const { return hash_; }

private:
    uint64_t hash_ = 0xcbf29ce484222325ULL;
};

}  // namespace dungeontest
