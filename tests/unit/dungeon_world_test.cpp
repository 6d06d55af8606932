// The world's record types: a new record is all zeros, whatever fields it gains.
#include <cstring>

#include "dungeon_fixture.h"

namespace {

template <class T>
bool AllZero() {
    const T record{};
    unsigned char zero[sizeof(T)] = {};
    return std::memcmp(&record, zero, sizeof(T)) == 0;
}

TEST(DungeonWorldTest, NewRecordsAreAllZero) {
    EXPECT_TRUE(AllZero<icle>());
    EXPECT_TRUE(AllZero<pon>());
    EXPECT_TRUE(AllZero<iture>());
    EXPECT_TRUE(AllZero<die>());
    EXPECT_TRUE(AllZero<let>());
    // Plain records of 32-bit fields, in their order.
    EXPECT_EQ(sizeof(icle), 6 * 4u);
    EXPECT_EQ(sizeof(pon), 8 * 4u);
    EXPECT_EQ(sizeof(iture), 4 * 4u);
    EXPECT_EQ(sizeof(die), 10 * 4u);
    EXPECT_EQ(sizeof(let), 13 * 4u);
}

}  // namespace
