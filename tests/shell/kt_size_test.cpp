/*
 * Checks KtSize::equal, which compares the types first and then only the fields that matter for
 * that type: the radius for circles, the width and height for rectangles, nothing for shapeless
 * ones.
 */
#include <gtest/gtest.h>

#include "toolkit/KtSize.h"

namespace {

using kt::KtSize;

struct EqualCase {
    KtSize a;
    KtSize b;
    bool equal;
};

class KtSizeEqual : public testing::TestWithParam<EqualCase> {};

// Each pair is compared both ways round, so a rule that looks at only one side's type would show
// up.
TEST_P(KtSizeEqual, ComparesByType) {
    const EqualCase& c = GetParam();
    EXPECT_EQ(c.a.equal(c.b), c.equal);
    EXPECT_EQ(c.b.equal(c.a), c.equal);
}

// Empty shapes of different types, such as circle(0) and ZERO, stay unequal. An unknown type like
// 3 is not equal even to an identical copy.
INSTANTIATE_TEST_SUITE_P(
    Cases, KtSizeEqual,
    testing::Values(
        // shapeless ones are equal whatever their numbers
        EqualCase{KtSize::ZERO, KtSize{5, {3, 4}, 0}, true},
        EqualCase{KtSize::circle(50), KtSize::circle(50), true},
        EqualCase{KtSize::circle(50), KtSize::circle(50.001f), false},
        // a circle ignores its size field
        EqualCase{KtSize{30, {1, 1}, 1}, KtSize{30, {9, 9}, 1}, true},
        EqualCase{KtSize::rectangle({10, 20}), KtSize::rectangle({10, 20}), true},
        EqualCase{KtSize::rectangle({10, 20}), KtSize::rectangle({20, 10}), false},
        // a rectangle ignores its radius
        EqualCase{KtSize{1, {10, 20}, 2}, KtSize{7, {10, 20}, 2}, true},
        EqualCase{KtSize::circle(0), KtSize::ZERO, false},
        EqualCase{KtSize::rectangle({0, 0}), KtSize::ZERO, false},
        EqualCase{KtSize{0, {0, 0}, 3}, KtSize{0, {0, 0}, 3}, false}));

}  // namespace
