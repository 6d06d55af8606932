// The card table: which card a chest gets by its distance, how many draws that takes, and how a
// card is drawn with its texts.
#include <map>
#include <set>
#include <vector>

#include "dungeon_fixture.h"
#include "game/cards.h"
#include "platform/draw.h"
#include "platform/pixmap.h"
#include "platform/random.h"
#include "platform/text.h"

namespace {

using plat::test::DrawCall;
using plat::test::DrawKind;

class CardTableTest : public dungeontest::DungeonTest {};

// How many draws the last call took: the generator's next value is compared with a fresh one
// stepped k times from the same seed.
int DrawsTaken(int seed, int next) {
    // k runs to 6, past the most draws any band allows (4); when no k matches, -1 comes back,
    // which no band's set holds, so the caller's assertion reports it.
    for (int k = 0; k <= 6; ++k) {
        plat::SeedRnd(seed);
        // Rand(0, 1) only steps the generator once; the count relies on each call taking one step
        // whatever its range.
        for (int i = 0; i < k; ++i) plat::Rand(0, 1);
        if (plat::Rand(0, 1 << 30) == next) return k;
    }
    return -1;
}

// For each band, 1400 seeds check how many draws each call takes and how the cards spread over the
// band.
TEST_F(CardTableTest, GiveCardFollowsTheDistanceBands) {
    // Card ids per band: the near set lies inside the middle set, which lies inside the full set.
    const std::set<int> all = {8, 9, 10, 11, 24, 25, 26, 27, 28, 29, 30, 49, 50, 51};
    const std::set<int> middle = {8, 9, 10, 11, 24, 25, 26, 27, 28, 49, 50};
    const std::set<int> near = {8, 9, 10, 11, 24, 25, 26};
    struct Band {
        int distance;
        const std::set<int>* cards;
        std::set<int> draws;
    };
    // Each band is tried at both ends, so a boundary off by one (39 against 40, 74 against 75)
    // shows as a wrong card set or draw count.
    const Band bands[] = {
        {0, &near, {3, 4}},    {39, &near, {3, 4}},     {40, &middle, {2, 3}}, {74, &middle, {2, 3}},
        {75, &all, {1}},       {300, &all, {1}},
    };
    for (const Band& band : bands) {
        std::map<int, int> seen;
        for (int seed = 0; seed < 1400; ++seed) {
            plat::SeedRnd(seed);
            const int card = GiveCard(band.distance);
            ++seen[card];
            // The value after GiveCard's own draws is matched against replays from the same seed
            // to count the draws GiveCard used.
            const int draws = DrawsTaken(seed, plat::Rand(0, 1 << 30));
            ASSERT_TRUE(band.draws.count(draws)) << "distance " << band.distance << " took " << draws << " draws";
            // The middle band's third draw comes only for the add-ons; the near band's fourth
            // only when the middle draw asked for one.
            if (band.distance >= 40 && band.distance < 75) {
                EXPECT_EQ(draws == 3, card == 49 || card == 50) << card;
            }
        }
        std::set<int> got;
        for (const auto& [card, count] : seen) {
            got.insert(card);
            // Every card of the band about equally often.
            const double share = static_cast<double>(count) / 1400;
            // With 1400 seeds, the near band's 7 cards expect 1/7, about 0.143 or 200 seeds each,
            // and 0.035 allows about 49 seeds either way.
            EXPECT_NEAR(share, 1.0 / static_cast<double>(band.cards->size()), 0.035)
                << "distance " << band.distance << " card " << card;
        }
        // Fails both on a card outside the band and on a band card never drawn.
        EXPECT_EQ(got, *band.cards) << "distance " << band.distance;
    }
}

TEST_F(CardTableTest, GiveCardUsesTheDrawsInTheirOrder) {
    // Replaying the documented draws from the same seed gives the same card.
    for (int seed = 0; seed < 300; ++seed) {
        for (int distance : {39, 40, 74, 75}) {
            plat::SeedRnd(seed);
            // The first draw picks among 14 values for the far band; nearer bands throw it away
            // and draw again.
            int r = plat::Rand(0, 13);
            if (distance < 75) {
                r = plat::Rand(0, 10);
                // Values 9 and 10 of the middle draw become 11 or 12, the first two add-ons, at
                // the cost of a third draw.
                if (r > 8) r = plat::Rand(11, 12);
            }
            // The near band draws once more over 0-6, replacing what the middle draw gave, so it
            // always takes 3 or 4 draws.
            if (distance < 40) r = plat::Rand(0, 6);
            // 0-3 map to 8-11, 4-10 to 24-30 and 11-13 to 49-51; for example r = 12 gives 50 and r
            // = 5 gives 25.
            const int want = r <= 3 ? r + 8 : r <= 10 ? r + 20 : r + 38;
            // Reseeding with the same seed makes GiveCard see the very draws just replayed.
            plat::SeedRnd(seed);
            EXPECT_EQ(GiveCard(distance), want) << "seed " << seed << " distance " << distance;
        }
    }
}

class CardDescribeTest : public CardTableTest {
protected:
    void SetUp() override {
        CardTableTest::SetUp();
        // A gfx strip of 64 frames of 64 × 64 and two fonts to tell apart.
        plat::Pixmap strip(512, 512);
        ASSERT_TRUE(plat::SavePixmapPNG(strip, "gfx.png", 1));
        gfx = plat::LoadAnimImage("gfx.png", 64, 64, 0, 64, plat::kMasked | plat::kFiltered);
        ASSERT_NE(gfx, 0);
        titleFont = plat::test::FakeFont(10, 20);
        textFont = plat::test::FakeFont(8, 16);
        // The checks below expect DescribeCard to draw its title with slot 4's font and its text
        // with slot 2's.
        Fontb[4] = titleFont;
        Fontb[2] = textFont;
        plat::test::ClearDrawCalls();
    }
    int titleFont = 0, textFont = 0;
};

TEST_F(CardDescribeTest, DrawsThePictureAndTheTextColumnOfEveryCard) {
    struct Row {
        int id;
        const char* title;
        int lines;
        const char* requirement;
        int requirementY;  // below the card's top
    };
    const Row rows[] = {
        {8, "Flame Element", 4, nullptr, 0},  {9, "Land Element", 4, nullptr, 0},
        {10, "Water Element", 4, nullptr, 0}, {11, "Wind Element", 4, nullptr, 0},
        {24, "Single Shot", 3, nullptr, 0},   {25, "Double Shot", 3, nullptr, 0},
        {26, "Rapid Fire", 4, nullptr, 0},    {27, "Triple Shot", 3, "REQ : Lvl 3", 90},
        {28, "Homing Shot", 5, "REQ : Lvl 5", 130}, {29, "Sweeping Shot", 4, "REQ : Lvl 6", 110},
        {30, "Blasting Shot", 4, "REQ : Lvl 7", 110}, {49, "Speed", 2, "REQ : Lvl 2", 90},
        {50, "Power", 2, "REQ : Lvl 4", 90},  {51, "Defence", 2, "REQ : Lvl 8", 90},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        plat::test::ClearDrawCalls();
        EXPECT_EQ(DescribeCard(100, 200, row.id), 0);
        const auto& calls = plat::test::DrawCalls();
        // One picture, one title, the description lines, and one more call when the card has a
        // requirement.
        ASSERT_EQ(calls.size(), static_cast<size_t>(2 + row.lines + (row.requirement ? 1 : 0)));
        const DrawCall& pic = calls[0];
        EXPECT_EQ(pic.kind, DrawKind::Image);
        EXPECT_EQ(pic.handle, gfx);
        EXPECT_EQ(pic.frame, row.id);
        EXPECT_FLOAT_EQ(pic.sx, 2);
        EXPECT_FLOAT_EQ(pic.sy, 2);
        EXPECT_FLOAT_EQ(pic.x, 100 + 64);  // 128 × 128 with its top-left at (100, 200)
        EXPECT_FLOAT_EQ(pic.y, 200 + 64);
        EXPECT_EQ(pic.r + pic.g + pic.b, 3 * 255);
        EXPECT_FLOAT_EQ(pic.alpha, 1);

        const DrawCall& title = calls[1];
        EXPECT_EQ(title.text, row.title);
        EXPECT_EQ(title.handle, titleFont);
        // 232 is the picture's right edge, 100 + 128, plus 4.
        EXPECT_FLOAT_EQ(title.x, 232);
        EXPECT_FLOAT_EQ(title.y, 200);
        EXPECT_EQ(std::vector<int>({title.r, title.g, title.b}), std::vector<int>({80, 0, 0}));
        EXPECT_FLOAT_EQ(title.sx, 1);
        for (int k = 0; k < row.lines; ++k) {
            const DrawCall& line = calls[2 + k];
            EXPECT_EQ(line.handle, textFont);
            EXPECT_FLOAT_EQ(line.x, 232);
            // Lines start 30 below the card's top and sit 20 apart: the third line (k = 2) is at
            // 270.
            EXPECT_FLOAT_EQ(line.y, 230 + 20 * k);
            EXPECT_EQ(std::vector<int>({line.r, line.g, line.b}), std::vector<int>({0, 60, 80}));
            EXPECT_FLOAT_EQ(line.alpha, 1);
        }
        if (row.requirement) {
            // The requirement is the last call, after every description line.
            const DrawCall& req = calls.back();
            EXPECT_EQ(req.text, row.requirement);
            EXPECT_EQ(req.handle, textFont);
            EXPECT_FLOAT_EQ(req.x, 232);
            EXPECT_FLOAT_EQ(req.y, 200 + row.requirementY);
            EXPECT_EQ(std::vector<int>({req.r, req.g, req.b}), std::vector<int>({255, 0, 0}));
        }
        // The font stays as the text left it, for the caller's next line.
        EXPECT_EQ(plat::GetImageFont(), textFont);
        // The picture's scale of 2 must not linger into the caller's later drawing.
        float sx = 0, sy = 0;
        plat::GetScale(sx, sy);
        EXPECT_FLOAT_EQ(sx, 1);
    }
}

TEST_F(CardDescribeTest, DescriptionLinesAreTheCardsOwnWords) {
    DescribeCard(0, 0, 29);
    std::vector<std::string> texts;
    // Only text calls are kept, so the picture drops out and the title comes first.
    for (const DrawCall& c : plat::test::DrawCalls())
        if (c.kind == DrawKind::Text) texts.push_back(c.text);
    const std::vector<std::string> want = {"Sweeping Shot", "Use this to create a weapon", "which sweeps around the player",
                                           "to defeat monsters which", "are too close for comfort.", "REQ : Lvl 6"};
    EXPECT_EQ(texts, want);

    plat::test::ClearDrawCalls();
    DescribeCard(0, 0, 51);
    texts.clear();
    for (const DrawCall& c : plat::test::DrawCalls())
        if (c.kind == DrawKind::Text) texts.push_back(c.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Defence", "Add this onto weapon to", "increase it's firing rate.", "REQ : Lvl 8"}));
}

TEST_F(CardDescribeTest, UnknownIdDrawsOnlyItsFrame) {
    // Ids below, between and beyond the table's entries: 0, 12, 22 and 52.
    for (int id : {22, 0, 12, 52}) {
        plat::test::ClearDrawCalls();
        // An unknown id still returns 0, as a known one does.
        EXPECT_EQ(DescribeCard(10, 20, id), 0);
        const auto& calls = plat::test::DrawCalls();
        ASSERT_EQ(calls.size(), 1u) << id;
        EXPECT_EQ(calls[0].kind, DrawKind::Image);
        // The frame drawn is the id itself, whether or not the table knows it.
        EXPECT_EQ(calls[0].frame, id);
        EXPECT_FLOAT_EQ(calls[0].sx, 2);
    }
}

}  // namespace
