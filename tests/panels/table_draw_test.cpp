// Indices into the shop's and the nickname's tables from the C library's 48-bit generator.
#include <gtest/gtest.h>

#include <cstdlib>

#include "panels/TableDraw.h"

namespace {

// The generator's state just before it hands out its largest value, 2^31 - 1, which single
// precision rounds up to 2^31: r becomes exactly 1.
void beforeTheLargestDraw() {
    unsigned short state[3] = {0x1744, 0xb27b, 0x817b};
    seed48(state);
}

TEST(TableDraw, TheLargestDrawLandsOnTheLastEntry) {
    for (int n : {3, 5, 454}) {
        beforeTheLargestDraw();
        EXPECT_EQ(panels::tableDraw(n), n - 1) << n;
    }
}

TEST(TableDraw, OtherDrawsKeepTheirValue) {
    for (long seed = 0; seed < 500; ++seed) {
        srand48(seed);
        const float r = static_cast<float>(lrand48()) / 2147483648.0f;
        srand48(seed);
        EXPECT_EQ(panels::tableDraw(5), static_cast<int>(5.0f * r)) << seed;
    }
}

}  // namespace
