/*
 * Checks two ways of writing a double as text: the short form with a unit for display, and the
 * plain form used in saves. The short form is tested against fixed examples, then over many values
 * against a second implementation written here. The plain form is compared with a default output
 * stream. Both sweeps use fixed seeds, so a failure comes back on the next run.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "rules/GlobalVariable.h"
#include "rules/PlainNumber.h"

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

// Case matters in the units: t stands for 1e12 and T for 1e42. A value keeps its unit when
// rounding lifts it to 1000, so 999999 shows as 1000K, not 1M. The sign is kept even when the
// digits round to zero, as in -0.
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

// The number part of the text (the sign and digits before the unit) as the double's own
// formatting writes it: the shown number divided down to its decimals, then "%.6g".
std::string digitsAsTheDoubleIsFormatted(double x) {
    // Taken first, because NaN fails each comparison below and would reach the formatting; its
    // sign is dropped too.
    if (std::isnan(x)) return "0";
    const std::string sign = x < 0 ? "-" : "";
    x = std::fabs(x);
    int i = 0;
    // The limit of 100 steps is the last unit, and it also ends the loop for infinity, which no
    // division makes smaller.
    while (x >= 1000 && i < 100) {
        x /= 1000;
        ++i;
    }
    // What is still too large after the last unit is shown as 1000, infinity included.
    if (x > 1000) x = 1000;
    int n = 0;
    // Scales up to three digits before rounding: 12.345 becomes 123.45 with n = 1. Values without
    // a unit are skipped; they show no decimals, and a zero would never reach 100.
    while (i > 0 && x < 100) {
        x *= 10;
        ++n;
    }
    // Adds a half in single precision and cuts, so 0.49999999 becomes 0.5f and rounds up to 1.
    double r = std::trunc(static_cast<float>(x) + 0.5f);
    // Moves the decimal point back after rounding: 123 with n = 1 ends as 12.3.
    for (; n > 0; --n) r /= 10;
    char text[32];
    // General format with precision 6 drops trailing zeros, so 1.50 is written 1.5.
    char* end = std::to_chars(text, text + sizeof text, r, std::chars_format::general, 6).ptr;
    return sign + std::string(text, end);
}

TEST(DoubleToString, WritesTheDigitsTheDoublesFormattingWrites) {
    std::vector<double> values;
    for (int k = 0; k <= 2000; ++k) {
        // every shown number, at several units, and a hair either side of where it rounds
        for (double unit : {1.0, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e30, 1e31, 1e32, 1e300}) {
            const double v = k * unit;
            // Half a unit up or down lands where a whole number rounds over, and nextafter gives
            // the closest doubles on both sides.
            for (double w : {v, v - 0.5 * unit, v + 0.5 * unit, v * 0.9999, v * 1.0001,
                             std::nextafter(v, 0.0), std::nextafter(v, INF)})
                values.push_back(w);
        }
    }
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> exponent(-3, 308);
    for (int k = 0; k < 100000; ++k) values.push_back(std::pow(10.0, exponent(random)));
    for (double v : values) {
        for (double x : {v, -v}) {
            const std::string text = GlobalVariable::doubleToString(x);
            const std::string digits = digitsAsTheDoubleIsFormatted(x);
            // Cuts the text where the unit begins; without one the whole text is compared. The
            // unit itself is checked by the fixed cases above.
            const std::size_t unitStart = text.find_first_not_of("-0123456789.");
            ASSERT_EQ(text.substr(0, unitStart), digits) << "for " << x;
        }
    }
}

// The counters' save form is what a default stream writes; saves written before hold it.
TEST(PlainNumber, WritesWhatADefaultStreamWrites) {
    // Values around the stream's switch of notation: it writes six significant digits, so 999999
    // stays plain and 999999.5 becomes 1e+06, while 0.0001 stays plain and 1e-5 becomes 1e-05.
    std::vector<double> values = {0,
                                  -0.0,
                                  0.5,
                                  33.33,
                                  5000,
                                  999999,
                                  999999.5,
                                  1e6,
                                  1234567,
                                  1e-5,
                                  0.0001,
                                  123456789012.0,
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::denorm_min(),
                                  INF,
                                  std::nan(""),
                                  -std::nan("")};
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> exponent(-12, 40);
    for (int k = 0; k < 20000; ++k) {
        const double v = std::pow(10.0, exponent(random));
        // Adds the whole number and the two-decimal value nearby, so short texts are covered as
        // well as long fractions.
        values.insert(values.end(), {v, std::nearbyint(v), std::nearbyint(v * 100) / 100});
    }
    for (double v : values) {
        for (double x : {v, -v}) {
            std::ostringstream stream;
            stream << x;
            // The stream supplies the expected text at run time, so the spelling of infinity and
            // NaN follows the platform's library.
            ASSERT_EQ(rules::plainNumber(x), stream.str()) << "for " << x;
        }
    }
}

}  // namespace
