// The random generator's sequence is part of what stored games depend on: these values are pinned
// from an independent implementation of xoshiro256** seeded through SplitMix64.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/random.h"

namespace {

TEST(PlatformRandom, SeedGivesPinnedSequence) {
    plat::SeedRnd(12345);
    std::vector<int> got;
    for (int i = 0; i < 8; ++i) got.push_back(plat::Rand(1, 100));
    EXPECT_EQ(got, (std::vector<int>{84, 99, 57, 96, 45, 97, 10, 11}));
    EXPECT_EQ(plat::RndSeed(), 12345);
}

TEST(PlatformRandom, NegativeSeedAndRangePinned) {
    plat::SeedRnd(-7);
    std::vector<int> got;
    for (int i = 0; i < 6; ++i) got.push_back(plat::Rand(-5, 5));
    EXPECT_EQ(got, (std::vector<int>{-3, -4, 2, 5, -2, 3}));
    EXPECT_EQ(plat::RndSeed(), -7);
}

TEST(PlatformRandom, FullIntRangeDoesNotOverflow) {
    plat::SeedRnd(2026);
    EXPECT_EQ(plat::Rand(INT_MIN, INT_MAX), -1365725675);
    EXPECT_EQ(plat::Rand(INT_MIN, INT_MAX), -311617320);
    EXPECT_EQ(plat::Rand(INT_MAX, INT_MIN), 496819930);  // reversed bounds, same draw
}

TEST(PlatformRandom, FloatsPinnedAndScaled) {
    plat::SeedRnd(99);
    EXPECT_DOUBLE_EQ(plat::Rnd(), 0.34870385642514956);
    EXPECT_DOUBLE_EQ(plat::Rnd(10.0, 20.0), 10.0 + 0.5640000247384211 * 10.0);
    EXPECT_DOUBLE_EQ(plat::Rnd(), 0.37821456048755686);
}

TEST(PlatformRandom, EveryDrawIsOneStepWhateverTheRange) {
    // A float draw, a one-value range and a wide range each consume exactly one step.
    plat::SeedRnd(12345);
    plat::Rnd();
    plat::Rand(7, 7);
    plat::Rand(-1000000, 1000000);
    const int fourth = plat::Rand(1, 100);
    EXPECT_EQ(fourth, 96);
}

TEST(PlatformRandom, RangesAreInclusiveAndReversedBoundsSwap) {
    plat::SeedRnd(1);
    bool sawLo = false, sawHi = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = plat::Rand(3, -2);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 3);
        sawLo |= v == -2;
        sawHi |= v == 3;
        const double d = plat::Rnd(2.0, 4.0);
        ASSERT_GE(d, 2.0);
        ASSERT_LT(d, 4.0);
    }
    EXPECT_TRUE(sawLo);
    EXPECT_TRUE(sawHi);
}

TEST(PlatformRandom, ReseedingRepeatsTheSequence) {
    plat::SeedRnd(424242);
    std::vector<int> a;
    for (int i = 0; i < 50; ++i) a.push_back(plat::Rand(0, 1 << 20));
    plat::SeedRnd(424242);
    std::vector<int> b;
    for (int i = 0; i < 50; ++i) b.push_back(plat::Rand(0, 1 << 20));
    EXPECT_EQ(a, b);
}

}  // namespace
