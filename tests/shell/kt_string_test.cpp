/*
 * Checks splitStr, which cuts a text into parts by characters and not bytes, and getStrLength,
 * which counts a wide character as 1 and a narrow one as 0.5. Both must stay inside the text when
 * its last character is cut short.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "toolkit/KtString.h"

namespace {

// Fills the parts beforehand, so a part that was not written can be told from one set to an empty
// string.
const std::string kUntouched = "untouched";
const std::string kWide = "\xe4\xb8\xad";  // one three-byte character

struct SplitCase {
    std::string text;
    int count;
    int partCount;
    int returned;
    std::array<std::string, 3> parts;
};

class SplitStr : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitStr, CutsIntoParts) {
    const SplitCase& c = GetParam();
    std::array<std::string, 3> parts{kUntouched, kUntouched, kUntouched};
    EXPECT_EQ(kt::splitStr(c.text, c.count, parts.data(), c.partCount), c.returned);
    EXPECT_EQ(parts, c.parts);
}

// The last part takes whatever is left, as "cdef" in the first row. In the second, "ef" is shorter
// than 4 and the remaining part is written as empty, giving 3. In the third the text ends exactly
// with a part, so the count is 1 and the others stay untouched.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitStr,
    testing::Values(SplitCase{"abcdef", 2, 2, 2, {"ab", "cdef", kUntouched}},
                    SplitCase{"abcdef", 4, 3, 3, {"abcd", "ef", ""}},
                    SplitCase{"abcd", 4, 3, 1, {"abcd", kUntouched, kUntouched}},
                    SplitCase{"", 2, 2, 0, {kUntouched, kUntouched, kUntouched}},
                    SplitCase{"", 2, 3, 0, {kUntouched, kUntouched, kUntouched}},
                    SplitCase{"", 2, 1, 1, {"", kUntouched, kUntouched}},
                    SplitCase{"abcdef", 2, 1, 1, {"abcdef", kUntouched, kUntouched}},
                    // a count below 1 still takes one character per part
                    SplitCase{"abc", 0, 3, 3, {"a", "b", "c"}},
                    SplitCase{kWide + "a" + kWide, 2, 2, 2, {kWide + "a", kWide, kUntouched}},
                    // a text cut inside its last character stays inside its bytes
                    SplitCase{"ab\xe4\xb8", 2, 3, 3, {"ab", "\xe4\xb8", ""}},
                    // no parts to fill: nothing is written
                    SplitCase{"abc", 2, 0, 0, {kUntouched, kUntouched, kUntouched}}));

TEST(GetStrLength, CountsWideAndNarrowCharacters) {
    // Two wide and two narrow characters: 1 + 0.5 + 0.5 + 1.
    EXPECT_FLOAT_EQ(kt::getStrLength(kWide + "ab" + kWide), 3.0f);
    EXPECT_FLOAT_EQ(kt::getStrLength(""), 0.0f);
    EXPECT_FLOAT_EQ(kt::getStrLength("abc"), 1.5f);
    EXPECT_FLOAT_EQ(kt::getStrLength("a\xe4\xb8"), 1.5f);  // truncated character counts once
}

}  // namespace
