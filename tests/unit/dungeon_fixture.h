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

class DungeonTest : public enginetest::FreshGlobalsTest {
protected:
    void SetUp() override {
        FreshGlobalsTest::SetUp();
        std::fill(std::begin(DrawMax), std::end(DrawMax), 50000);
        folder_.MakeDataTree();
        plat::ChangeDir(folder_.Game().string());
    }
    std::filesystem::path DataFolder() const { return folder_.Data(); }

private:
    enginetest::TempFolder folder_;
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
