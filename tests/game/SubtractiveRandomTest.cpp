#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/SubtractiveRandom.h"

// Expected values worked out from the seeding and drawing steps, outside this code.
// After seeding, the first draw is T[1] - T[22] (inext = 1, inextp = 22), plus M when negative:
//   seed 0:  T[1] = 1440537475, T[22] = 2028425576
//            1440537475 - 2028425576 = -587888101;  -587888101 + 2147483647 = 1559595546
//   seed 15: T[1] = 1342571766, T[22] = 134348111
//            1342571766 - 134348111 = 1208223655 (not negative, kept)
TEST(SubtractiveRandomTest, FirstRawDrawsMatchTheWorkedValues) {
    SubtractiveRandom zero(0);
    EXPECT_EQ(zero.NextRaw(), 1559595546);
    EXPECT_EQ(zero.NextRaw(), 1755192844);
    EXPECT_EQ(zero.NextRaw(), 1649316166);

    SubtractiveRandom fifteen(15);
    EXPECT_EQ(fifteen.NextRaw(), 1208223655);
    EXPECT_EQ(fifteen.NextRaw(), 469449854);
    EXPECT_EQ(fifteen.NextRaw(), 542975234);
}

TEST(SubtractiveRandomTest, NegativeSeedsUseTheirMagnitude) {
    SubtractiveRandom minus(-15), plus(15);
    for (int i = 0; i < 60; ++i) EXPECT_EQ(minus.NextRaw(), plus.NextRaw());

    // The smallest integer has no magnitude; it seeds like the largest one, and the
    // wrapping arithmetic of the seeding must not trip the sanitizers.
    SubtractiveRandom lowest(std::numeric_limits<std::int32_t>::min());
    SubtractiveRandom highest(std::numeric_limits<std::int32_t>::max());
    for (int i = 0; i < 60; ++i) EXPECT_EQ(lowest.NextRaw(), highest.NextRaw());
}

TEST(SubtractiveRandomTest, NextScalesTheRawDrawAndTruncates) {
    // 1208223655 * (1 / 2147483647) * 12 = 6.75..., truncated to 6.
    SubtractiveRandom fifteen(15);
    EXPECT_EQ(fifteen.Next(0, 12), 6);
    // 469449854 / 2147483647 * 12 = 2.62...
    EXPECT_EQ(fifteen.Next(0, 12), 2);

    SubtractiveRandom any(3);
    for (int i = 0; i < 1000; ++i) {
        const int k = any.Next(0, 5);
        EXPECT_GE(k, 0);
        EXPECT_LT(k, 5);
    }
    EXPECT_EQ(any.Next(0, 0), 0);
}
