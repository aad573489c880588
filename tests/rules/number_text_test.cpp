#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "rules/GlobalVariable.h"

namespace {

struct NumberCase {
    double value;
    const char* text;
};

class DoubleToStringTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(DoubleToStringTest, ShortText) {
    EXPECT_EQ(GlobalVariable::doubleToString(GetParam().value), GetParam().text)
        << "for " << GetParam().value;
}

constexpr double INF = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases, DoubleToStringTest,
    ::testing::Values(
        // whole numbers below 1000, rounded in single precision
        NumberCase{0, "0"}, NumberCase{0.3, "0"}, NumberCase{0.5, "1"}, NumberCase{12.6, "13"},
        NumberCase{999.4, "999"}, NumberCase{999.6, "1000"},
        NumberCase{0.49999999, "1"},  // 0.5 in single precision
        // three significant digits and a unit
        NumberCase{1000, "1K"}, NumberCase{1234, "1.23K"}, NumberCase{12345, "12.3K"},
        NumberCase{123456, "123K"}, NumberCase{999999, "1000K"}, NumberCase{1500000, "1.5M"},
        NumberCase{2.5e9, "2.5B"}, NumberCase{1.5e12, "1.5t"}, NumberCase{1.5e42, "1.5T"},
        NumberCase{1.5e15, "1.5q"}, NumberCase{1.5e18, "1.5Q"}, NumberCase{1.5e66, "1.5c"},
        NumberCase{1.5e69, "1.5aa"}, NumberCase{1.5e147, "1.5ba"}, NumberCase{1.5e300, "1.5cz"},
        NumberCase{5.87814e22, "58.8s"},
        // negatives
        NumberCase{-1500, "-1.5K"}, NumberCase{-0.3, "-0"},
        // past the last unit, and values that are no numbers at all
        NumberCase{1e303, "1000cz"}, NumberCase{1e308, "1000cz"},
        NumberCase{std::numeric_limits<double>::max(), "1000cz"}, NumberCase{INF, "1000cz"},
        NumberCase{-INF, "-1000cz"}, NumberCase{std::nan(""), "0"},
        NumberCase{-std::nan(""), "0"}));

}  // namespace
