// Whole dungeons over many seeds: the tables hold only their documented values, the main region
// is one large connected stretch holding the start, furniture pieces are whole and apart, the exit
// is reachable and last, monsters follow their distance bands, and the picture follows the map.
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "dungeon_fixture.h"
#include "game/cards.h"
#include "platform/common/png_io.h"
#include "platform/pixmap.h"
#include "platform/random.h"

namespace {

using dungeontest::DungeonTest;

// Adds nothing to DungeonTest; the name groups the whole-dungeon tests.
class DungeonPropertiesTest : public DungeonTest {};

// Each seed runs every pass and every check below, so this count sets the test's cost.
constexpr int PropertySeeds = 200;

// Straight-line distance in cells from the start cell (px, py), so it is only meaningful after
// ChooseStart. Callers that cast it to int truncate: 39.9 becomes 39 and falls in the near band.
float Dist(int x, int y) {
    const int dx = x - px, dy = y - py;
    return std::sqrt(static_cast<float>(dx * dx + dy * dy));
}

// The main region as FindBigMap leaves it: ThisBig cells, one 4-connected stretch, more than a
// quarter of the floor.
void CheckMainRegion(int seed) {
    std::vector<int> region;
    for (int i = 0; i < MapCells; ++i)
        if (map[i] == 2) region.push_back(i);
    ASSERT_FALSE(region.empty()) << "seed " << seed;
    EXPECT_EQ(static_cast<int>(region.size()), ThisBig) << "seed " << seed;
    EXPECT_GT(ThisBig, many / 4) << "seed " << seed;
    // Depth-first flood fill with an explicit stack from the first region cell over its four
    // neighbours. A cell is marked when pushed, so each is popped and counted once, and the count
    // equals the region size only if every region cell connects.
    std::vector<unsigned char> seen(MapCells, 0);
    std::vector<int> open{region[0]};
    seen[region[0]] = 1;
    size_t reached = 0;
    while (!open.empty()) {
        const int i = open.back();
        open.pop_back();
        ++reached;
        // Decodes the index as x = i % 512, y = i / 512, the row-major layout this file also
        // relies on when reporting the first wrong pixel.
        const int x = i % 512, y = i / 512;
        const int nx[4] = {x, x - 1, x, x + 1}, ny[4] = {y - 1, y, y + 1, y};
        for (int k = 0; k < 4; ++k) {
            if (!OnMap(nx[k], ny[k])) continue;
            const int n = CellIndex(nx[k], ny[k]);
            if (map[n] == 2 && !seen[n]) {
                seen[n] = 1;
                open.push_back(n);
            }
        }
    }
    EXPECT_EQ(reached, region.size()) << "seed " << seed << ": main region not connected";
}

// One piece of furniture rebuilt from consecutive records: the first record's position and kind,
// the size its shape gives, the card it holds and the cells it covers.
struct Piece {
    int x, y, w, h;
    int firstKind;
    int hasgot;
    std::vector<std::pair<int, int>> cells;
};

// The shape of the piece that starts with a kind: width, height and the kind of each cell in the
// order the records are appended. Empty for a kind that never starts a piece.
std::vector<std::pair<std::pair<int, int>, int>> ShapeOf(int first, int& w, int& h) {
    // Kinds 0-3 are one-cell chests. Three-cell pieces number their cells first to first + 2. The
    // 3 × 2 pieces number row by row. The 2 × 3 pieces also number two per row but are appended
    // column by column: for 23 the records run 23, 25, 27, 24, 26, 28.
    std::vector<std::pair<std::pair<int, int>, int>> cells;  // ((dx, dy), kind)
    w = h = 0;
    if (first >= 0 && first <= 3) {
        w = h = 1;
        cells.push_back({{0, 0}, first});
    } else if (first == 4 || first == 10) {
        w = 3, h = 1;
        for (int i = 0; i < 3; ++i) cells.push_back({{i, 0}, first + i});
    } else if (first == 7 || first == 13) {
        w = 1, h = 3;
        for (int i = 0; i < 3; ++i) cells.push_back({{0, i}, first + i});
    } else if (first == 17 || first == 29 || first == 41 || first == 53) {
        w = 3, h = 2;
        for (int i = 0; i < 6; ++i) cells.push_back({{i % 3, i / 3}, first + i});
    } else if (first == 23 || first == 35 || first == 59) {
        w = 2, h = 3;
        for (int col = 0; col < 2; ++col)
            for (int row = 0; row < 3; ++row) cells.push_back({{col, row}, first + 2 * row + col});
    }
    return cells;
}

// Walks the furniture records in order, letting each piece's first kind decide how many following
// records belong to it, and checks each against the shape. It stops with a failure at a kind that
// starts no piece or when the list ends mid-piece, returning the pieces found so far.
std::vector<Piece> SplitPieces(int seed) {
    std::vector<Piece> pieces;
    std::vector<iture> list(furniture.begin(), furniture.end());
    size_t i = 0;
    while (i < list.size()) {
        int w = 0, h = 0;
        const auto shape = ShapeOf(list[i].n, w, h);
        if (shape.empty()) {
            ADD_FAILURE() << "seed " << seed << ": kind " << list[i].n << " starts no piece";
            return pieces;
        }
        Piece p{list[i].x, list[i].y, w, h, list[i].n, list[i].hasgot, {}};
        for (const auto& [offset, kind] : shape) {
            if (i >= list.size()) {
                ADD_FAILURE() << "seed " << seed << ": piece " << p.firstKind << " cut short";
                return pieces;
            }
            const iture& f = list[i++];
            EXPECT_EQ(f.n, kind) << "seed " << seed;
            EXPECT_EQ(f.x, p.x + offset.first) << "seed " << seed << " kind " << kind;
            EXPECT_EQ(f.y, p.y + offset.second) << "seed " << seed << " kind " << kind;
            // Only chests carry a card; every cell of a larger piece must hold 0.
            if (kind > 3) {
                EXPECT_EQ(f.hasgot, 0);
            }
            p.cells.push_back({f.x, f.y});
        }
        pieces.push_back(p);
    }
    return pieces;
}

// Three bands by truncated distance: under 40 the chest's card must be in the near set, from 40 to
// under 75 in the larger middle set, and beyond that it need only be a card FindCard knows.
void CheckCard(int card, int distance, int seed) {
    const std::set<int> near = {8, 9, 10, 11, 24, 25, 26};
    const std::set<int> middle = {8, 9, 10, 11, 24, 25, 26, 27, 28, 49, 50};
    if (distance < 40)
        EXPECT_TRUE(near.count(card)) << "seed " << seed << " card " << card << " at " << distance;
    else if (distance < 75)
        EXPECT_TRUE(middle.count(card)) << "seed " << seed << " card " << card << " at " << distance;
    else
        EXPECT_NE(FindCard(card), nullptr) << "seed " << seed << " card " << card;
}

void CheckFurniture(int seed, const std::set<std::pair<int, int>>& monsterCells) {
    const std::vector<Piece> pieces = SplitPieces(seed);
    ASSERT_FALSE(pieces.empty());
    // Exactly one piece starting with kind 41, and it must be the last record group in the list.
    int exits = 0;
    for (const Piece& p : pieces) exits += p.firstKind == 41;
    EXPECT_EQ(exits, 1) << "seed " << seed;
    EXPECT_EQ(pieces.back().firstKind, 41) << "seed " << seed << ": the exit is not last";

    // used catches two pieces on one cell; owner maps each furniture cell to its piece index for
    // the spacing checks below.
    std::set<std::pair<int, int>> used;
    std::vector<int> owner(MapCells, -1);
    for (size_t k = 0; k < pieces.size(); ++k)
        for (const auto& c : pieces[k].cells) {
            EXPECT_TRUE(used.insert(c).second) << "seed " << seed << ": two pieces on " << c.first << "," << c.second;
            EXPECT_FALSE(monsterCells.count(c)) << "seed " << seed << ": furniture on a monster";
            EXPECT_GT(map[CellIndex(c.first, c.second)], 0) << "seed " << seed << ": furniture on wall";
            // Every furniture cell must be blocked for movement.
            EXPECT_EQ(tile[CellIndex(c.first, c.second)], 1);
            owner[CellIndex(c.first, c.second)] = static_cast<int>(k);
        }

    for (size_t k = 0; k < pieces.size(); ++k) {
        const Piece& p = pieces[k];
        // A chest's kind is set by the first wall found checking above, left, below, right in that
        // order: with walls above and to the left it must be 2. With no wall beside it want stays
        // -1 and the check fails, so chests only stand against a wall.
        if (p.firstKind <= 3) {
            const int x = p.x, y = p.y;
            int want = -1;
            if (map[CellIndex(x, y - 1)] == 0) want = 2;
            else if (map[CellIndex(x - 1, y)] == 0) want = 1;
            else if (map[CellIndex(x, y + 1)] == 0) want = 0;
            else if (map[CellIndex(x + 1, y)] == 0) want = 3;
            EXPECT_EQ(p.firstKind, want) << "seed " << seed << " chest at " << x << "," << y;
            CheckCard(p.hasgot, static_cast<int>(Dist(x, y)), seed);
            continue;
        }
        // Large pieces: the margin (one cell left and above, two right and below) is floor
        // without a monster, and no other large piece comes within one cell.
        for (int x = p.x - 1; x <= p.x + p.w + 1; ++x)
            for (int y = p.y - 1; y <= p.y + p.h + 1; ++y) {
                // The scan runs from one cell before the piece to two cells past its far edge.
                // Margin cells that fall on row or column 0 or 511 are skipped rather than
                // checked.
                ASSERT_TRUE(OnMap(x, y));
                if (x < 1 || y < 1 || x > 510 || y > 510) continue;
                EXPECT_GT(map[CellIndex(x, y)], 0) << "seed " << seed << " piece " << p.firstKind;
                EXPECT_FALSE(monsterCells.count({x, y})) << "seed " << seed;
                const bool inside = x >= p.x && x < p.x + p.w && y >= p.y && y < p.y + p.h;
                // near is the one-cell ring around the piece: a 3 × 2 piece at (10, 20) scans x
                // 9-14 and y 19-23 but has near cells only in x 9-13 and y 19-22. A chest may sit
                // in that ring; another large piece may not.
                const bool near = x >= p.x - 1 && x <= p.x + p.w && y >= p.y - 1 && y <= p.y + p.h;
                const int o = owner[CellIndex(x, y)];
                if (!inside && near && o >= 0) {
                    EXPECT_LE(pieces[o].firstKind, 3) << "seed " << seed << ": pieces touch";
                }
                // The exit is stricter: nothing at all, chests included, may stand anywhere in its
                // margin.
                if (p.firstKind == 41 && !inside) {
                    EXPECT_EQ(o, -1) << "seed " << seed << ": furniture in the exit's margin";
                }
            }
    }

    // The exit can be walked to from the start, without taking any chest's card.
    const Piece& exitPiece = pieces.back();
    const std::vector<unsigned char> reached = ReachableFromStart(false);
    bool reachable = false;
    // The exit's own cells are blocked, so reach is tested on their four neighbours; one reachable
    // neighbour is enough. Those neighbours lie inside the margin already shown to be on the map.
    for (const auto& c : exitPiece.cells) {
        const int nx[4] = {c.first, c.first - 1, c.first, c.first + 1};
        const int ny[4] = {c.second - 1, c.second, c.second + 1, c.second};
        for (int k = 0; k < 4; ++k) reachable = reachable || reached[CellIndex(nx[k], ny[k])];
    }
    EXPECT_TRUE(reachable) << "seed " << seed << ": exit out of reach";
    // The exit's first cell must be on bright floor.
    EXPECT_EQ(map[CellIndex(exitPiece.x, exitPiece.y)], 10);
}

void CheckMonsters(int seed) {
    int lastX = -1, lastY = -1;
    for (const die& m : baddies) {
        // Strictly increasing by x and then by y, which also means no two monsters share a cell.
        EXPECT_TRUE(m.x > lastX || (m.x == lastX && m.y > lastY)) << "seed " << seed << ": not in map order";
        lastX = m.x;
        lastY = m.y;
        // Monsters stand only on lit floor, level 4 or brighter.
        EXPECT_GE(map[CellIndex(m.x, m.y)], 4);
        const float d = Dist(m.x, m.y);
        EXPECT_GT(d, 30.0f) << "seed " << seed;
        ASSERT_TRUE(m.hp == 4 || m.hp == 8 || m.hp == 12 || m.hp == 16) << m.hp;
        // hp gives a rank from 1 to 4, and each rank bounds the speed: rank 1 allows 4-5, rank 2
        // exactly 4, rank 3 exactly 3, rank 4 2-3. An hp of 12 gives rank 3 and so speed 3.
        const int r = m.hp / 4;
        const int lo[5] = {0, 4, 4, 3, 2}, hi[5] = {0, 5, 4, 3, 3};
        EXPECT_GE(m.spd, lo[r]);
        EXPECT_LE(m.spd, hi[r]);
        // Tougher monsters are kept away from the start: under 75 cells rank at most 2, under 130
        // at most 3, and beyond 200 at least 2.
        if (d < 75) {
            EXPECT_LE(r, 2) << "seed " << seed;
        } else if (d < 130) {
            EXPECT_LE(r, 3) << "seed " << seed;
        }
        if (d > 200) {
            EXPECT_GE(r, 2) << "seed " << seed;
        }
        // Sprite index over 80 picks the colour, so 0-319 gives colours 1-4: index 175 is colour
        // 3. Within 90 cells only colours 1 and 2 appear.
        const int colour = m.n / 80 + 1;
        EXPECT_GE(m.n, 0);
        EXPECT_LT(m.n, 320);
        if (d < 90) {
            EXPECT_LE(colour, 2) << "seed " << seed;
        }
        EXPECT_TRUE(m.stp == 4 || m.stp == 6 || m.stp == 8);
        EXPECT_EQ(m.anm, 0);
        EXPECT_EQ(m.ox, 0);
        EXPECT_EQ(m.oy, 0);
        EXPECT_EQ(m.dead, 0);
    }
}

// One pixel per cell, packed as ARGB: void is fully transparent 0, anything else opaque grey of
// the cell value times 32, except 10, which is 255. So 4 gives 128, 7 gives 224 and wall is opaque
// black.
void CheckPicture(const plat::Pixmap& picture) {
    ASSERT_EQ(picture.Width(), 512);
    ASSERT_EQ(picture.Height(), 512);
    int wrong = 0, firstWrong = -1;
    for (int x = 0; x < 512; ++x)
        for (int y = 0; y < 512; ++y) {
            const int v = map[CellIndex(x, y)];
            const uint32_t grey = v == 10 ? 255 : static_cast<uint32_t>(v * 32);
            const uint32_t want = v == -1 ? 0u : 0xFF000000u | grey << 16 | grey << 8 | grey;
            // The post-increment is 0 only on the first mismatch, so only that cell is recorded
            // for the message while all are counted.
            if (picture.ReadPixel(x, y) != want && wrong++ == 0) firstWrong = CellIndex(x, y);
        }
    EXPECT_EQ(wrong, 0) << "first at " << firstWrong % 512 << "," << firstWrong / 512;
}

TEST_F(DungeonPropertiesTest, EverySeedGivesAWellFormedDungeon) {
    // Across the seeds every kind of piece gets placed, and chests in each distance band hold
    // every card of that band.
    std::set<int> kinds, middleCards, farCards;
    for (int s = 0; s < PropertySeeds; ++s) {
        // Spreads the seeds apart instead of using consecutive ones.
        const int seed = 104729 * s + 17;
        SCOPED_TRACE(seed);
        LayoutDungeon(seed);
        CheckMainRegion(seed);
        ChooseStart();
        EXPECT_EQ(map[CellIndex(px, py)], 2) << "seed " << seed;
        BrightnessPass();
        // Before this the main region is marked 2 and the start must be on it; afterwards the map
        // holds the brightness levels, which is why the checks further down accept only -1, 0, 4,
        // 7 and 10.
        CopyTraceToMap();
        VoidAndCollisionPass();
        PlaceCamera();
        ColourGroups();
        PlaceMonsters();
        std::set<std::pair<int, int>> monsterCells;
        for (const die& m : baddies) EXPECT_TRUE(monsterCells.insert({m.x, m.y}).second) << "two monsters on a cell";
        PlaceFurniture();
        EXPECT_TRUE(PlaceExit());
        const plat::Pixmap picture = DungeonPicture();
        GiveStartingWeapons();

        // After every pass the start cell must be bright floor.
        EXPECT_EQ(map[CellIndex(px, py)], 10) << "seed " << seed << ": start not bright floor";
        int badMap = 0, badTile = 0, badEdge = 0, openWall = 0;
        for (int x = 0; x < 512; ++x)
            for (int y = 0; y < 512; ++y) {
                const int i = CellIndex(x, y);
                const int v = map[i];
                badMap += !(v == -1 || v == 0 || v == 4 || v == 7 || v == 10);
                badTile += !(tile[i] == 0 || tile[i] == 1);
                // Row 0 and column 0 must be void.
                badEdge += (x == 0 || y == 0) && v != -1;
                openWall += v <= 0 && tile[i] != 1;
            }
        EXPECT_EQ(badMap, 0) << "seed " << seed << ": map values other than -1, 0, 4, 7, 10";
        EXPECT_EQ(badTile, 0) << "seed " << seed << ": tile values other than 0, 1";
        EXPECT_EQ(badEdge, 0) << "seed " << seed << ": row or column 0 not void";
        EXPECT_EQ(openWall, 0) << "seed " << seed << ": wall or void not blocked";
        // Only furniture blocks floor, one cell per record, so the blocked floor count equals the
        // record count; monsters do not block.
        int blockedFloor = 0;
        for (int i = 0; i < MapCells; ++i) blockedFloor += map[i] > 0 && tile[i] == 1;
        EXPECT_EQ(blockedFloor, static_cast<int>(furniture.size())) << "seed " << seed;
        CheckFurniture(seed, monsterCells);
        CheckMonsters(seed);
        CheckPicture(picture);
        std::set<int> colours;
        // Every colour group value lies in 1-4 and each of the four appears somewhere.
        for (int b : BadGroup) {
            ASSERT_TRUE(b >= 1 && b <= 4);
            colours.insert(b);
        }
        EXPECT_EQ(colours.size(), 4u) << "seed " << seed;
        for (const iture& f : furniture) {
            kinds.insert(f.n);
            if (f.n > 3) continue;
            const float d = Dist(f.x, f.y);
            if (d >= 40 && d < 75) middleCards.insert(f.hasgot);
            if (d >= 75 && d < 150) farCards.insert(f.hasgot);
        }
        ASSERT_EQ(weapons.size(), 2u);
        // Stops at the first failing seed so one fault does not repeat through the remaining
        // seeds.
        if (HasFailure()) break;
    }
    std::set<int> placed;
    // Every kind from 0 to 64 must appear across the seeds except 16 and 47-52.
    for (int k = 0; k <= 64; ++k)
        if (k != 16 && (k < 47 || k > 52)) placed.insert(k);
    EXPECT_EQ(kinds, placed);
    EXPECT_EQ(middleCards, (std::set<int>{8, 9, 10, 11, 24, 25, 26, 27, 28, 49, 50}));
    EXPECT_EQ(farCards, (std::set<int>{8, 9, 10, 11, 24, 25, 26, 27, 28, 29, 30, 49, 50, 51}));
}

TEST_F(DungeonPropertiesTest, BuildMapRunsTheStagesBehindTheProgressScreenAndSavesThePicture) {
    // A font ten pixels wide and twenty high, so each text's centre works out to x 640 and y 480:
    // "Building Dungeon" has 16 characters, is drawn at x 640 - 80 and sits 50 above the
    // percentage.
    const int fake = plat::test::FakeFont(10, 20);
    Fontb[5] = fake;
    // Stale weapons and bullets from an earlier run: BuildMap must leave exactly its two weapons
    // and no bullets.
    weapons.push_back({});  // whatever the previous run left
    weapons.push_back({});
    weapons.push_back({});
    bullets.push_back({});
    plat::SeedRnd(3);
    EXPECT_EQ(BuildMap(2024), 0);

    std::vector<std::string> texts;
    int clears = 0;
    for (const auto& c : plat::test::DrawCalls()) {
        if (c.kind == plat::test::DrawKind::Cls) ++clears;
        if (c.kind != plat::test::DrawKind::Text) continue;
        texts.push_back(c.text);
        EXPECT_EQ(c.handle, fake);
        EXPECT_EQ(c.r, 255);
        EXPECT_FLOAT_EQ(c.x, 640 - static_cast<float>(c.text.size()) * 5);
        EXPECT_FLOAT_EQ(c.y, c.text == "Building Dungeon" ? 480 - 50 - 10 : 480 - 10);
    }
    std::vector<std::string> want;
    // 22 progress frames, with 50% shown twice; each frame is one clear, the title, the percentage
    // and one flip.
    for (int p : {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 100}) {
        want.push_back("Building Dungeon");
        want.push_back(std::to_string(p) + "%");
    }
    EXPECT_EQ(texts, want);
    EXPECT_EQ(clears, 22);
    EXPECT_EQ(plat::test::FlipCount(), 22);
    // The camera starts on the start cell the dungeon chose.
    EXPECT_FLOAT_EQ(scrx, static_cast<float>(px * 48 + 32 - 640));
    EXPECT_FLOAT_EQ(scry, static_cast<float>(py * 48 + 32 - 480));

    // The picture is in the data folder, loaded back as the minimap.
    ASSERT_NE(dungeonmap, 0);
    // The per-game folder is current, yet the picture must land in the data folder.
    const std::string picturePath = (DataFolder() / "Previous_Dungeon.png").string();
    const plat::Pixmap saved = plat::LoadPixmapPNG(picturePath);
    CheckPicture(saved);
    // Kept as indexed colour (PNG colour type 3), which is what keeps saving it cheap, with alpha
    // of its own so the masked load leaves its black walls alone.
    const std::string bytes = enginetest::TempFolder::ReadBytes(picturePath);
    ASSERT_GT(bytes.size(), 26u);
    // A PNG's byte 25 is the header's colour type: 8 signature bytes, 4 length, 4 chunk type, 4
    // width, 4 height and 1 bit depth come before it.
    EXPECT_EQ(bytes[25], 3);
    EXPECT_TRUE(plat::common::DecodePNG(picturePath).hasAlpha);
    bool loaded = false;
    for (const auto& img : plat::test::LoadedImages())
        if (img.path == DungeonPictureFile && img.handle == dungeonmap) {
            loaded = true;
            EXPECT_EQ(img.flags, plat::kMasked | plat::kFiltered);
        }
    EXPECT_TRUE(loaded);
    ASSERT_EQ(weapons.size(), 2u);
    // The first weapon gets element 1 and the second element 2; all else is the same for both.
    const int elements[2] = {1, 2};
    int k = 0;
    for (const pon& w : weapons) {
        EXPECT_EQ(w.pos, k + 1);
        EXPECT_EQ(w.element, elements[k]);
        EXPECT_EQ(w.elementb, 0);
        EXPECT_EQ(w.style, 1);
        EXPECT_EQ(w.speed, 1);
        EXPECT_EQ(w.damage, 2);
        EXPECT_EQ(w.reload, 15);
        EXPECT_EQ(w.x, 0);
        ++k;
    }
    EXPECT_TRUE(bullets.empty());

    // A second dungeon replaces the picture and its image.
    const int first = dungeonmap;
    // Each BuildMap adds one to the dungeon count.
    const int built = manydungeons;
    BuildMap(2025);
    EXPECT_NE(dungeonmap, first);
    EXPECT_EQ(manydungeons, built + 1);
}

TEST_F(DungeonPropertiesTest, UnwritablePictureLeavesNoMinimapRatherThanTheOldOne) {
    plat::SeedRnd(3);
    BuildMap(77);
    ASSERT_NE(dungeonmap, 0);
    // Replace the data folder's picture with a folder of that name: the save cannot succeed.
    std::filesystem::remove(DataFolder() / "Previous_Dungeon.png");
    std::filesystem::create_directories(DataFolder() / "Previous_Dungeon.png");
    BuildMap(78);
    EXPECT_EQ(dungeonmap, 0);
}

}  // namespace
