// The committed catalogue of dungeons: a seed must give the same map, tiles, furniture and
// monsters on every machine and compiler. A change here changes every player's dungeons.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "dungeon_fixture.h"
#include "platform/random.h"

namespace {

using dungeontest::Digest;
using dungeontest::DungeonTest;

class DungeonDigestTest : public DungeonTest {};

std::string Hex(uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

// The catalogue line for the dungeon in the world now.
std::string CatalogueLine(int seed) {
    Digest m, t, f, b;
    for (int v : map) m.Add(v);
    for (int v : tile) t.Add(v);
    for (const iture& p : furniture) {
        f.Add(p.x);
        f.Add(p.y);
        f.Add(p.n);
        f.Add(p.hasgot);
    }
    for (const die& d : baddies) {
        for (int v : {d.x, d.y, d.ox, d.oy, d.hp, d.n, d.stp, d.anm, d.spd, d.dead}) b.Add(v);
    }
    std::ostringstream line;
    line << seed << " " << Hex(m.Value()) << " " << Hex(t.Value()) << " " << Hex(f.Value()) << " "
         << Hex(b.Value()) << " " << px << "," << py;
    return line.str();
}

TEST_F(DungeonDigestTest, FixedSeedsGiveTheCataloguedDungeons) {
    std::ifstream in(std::string(TEST_DATA_DIR) + "/dungeon_digests.txt");
    ASSERT_TRUE(in.good()) << "missing tests/data/dungeon_digests.txt";
    std::string line;
    int checked = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const int seed = std::stoi(line.substr(0, line.find(' ')));
        plat::SeedRnd(0);
        BuildMap(seed);
        EXPECT_EQ(CatalogueLine(seed), line) << "seed " << seed;
        ++checked;
    }
    EXPECT_GE(checked, 4);
}

TEST_F(DungeonDigestTest, BuildMapIsItsStagesInOrder) {
    // The stage functions that tests and the bench run one by one make the same dungeon.
    plat::SeedRnd(0);
    BuildMap(31337);
    const std::string whole = CatalogueLine(31337);
    plat::SeedRnd(0);
    LayoutDungeon(31337);
    ChooseStart();
    BrightnessPass();
    CopyTraceToMap();
    VoidAndCollisionPass();
    PlaceCamera();
    ColourGroups();
    PlaceMonsters();
    PlaceFurniture();
    PlaceExit();
    DungeonPicture();
    GiveStartingWeapons();
    EXPECT_EQ(CatalogueLine(31337), whole);
}

}  // namespace
