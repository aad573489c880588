#include <charconv>
#include <cmath>
#include <cstring>

#include "rules/GlobalVariable.h"
#include "rules/NearestWhole.h"

namespace {

// Suffix by power of 1000; case matters ("t" is 1000^4, "T" is 1000^14).
constexpr std::string_view NUMBER_UNITS[] = {
    "",   "K",  "M",  "B",  "t",  "q",  "Q",  "s",  "S",  "o",  "n",  "d",  "U",  "D",  "T",
    "Qt", "Qd", "Sd", "St", "O",  "N",  "v",  "c",  "aa", "ab", "ac", "ad", "ae", "af", "ag",
    "ah", "ai", "aj", "ak", "al", "am", "an", "ao", "ap", "aq", "ar", "as", "at", "au", "av",
    "aw", "ax", "ay", "az", "ba", "bb", "bc", "bd", "be", "bf", "bg", "bh", "bi", "bj", "bk",
    "bl", "bm", "bn", "bo", "bp", "bq", "br", "bs", "bt", "bu", "bv", "bw", "bx", "by", "bz",
    "ca", "cb", "cc", "cd", "ce", "cf", "cg", "ch", "ci", "cj", "ck", "cl", "cm", "cn", "co",
    "cp", "cq", "cr", "cs", "ct", "cu", "cv", "cw", "cx", "cy", "cz"};
constexpr int LAST_UNIT = static_cast<int>(std::size(NUMBER_UNITS)) - 1;
static_assert(LAST_UNIT == 100);

}  // namespace

std::string GlobalVariable::doubleToString(double x) {
    if (std::isnan(x)) return "0";
    char text[40];
    char* end = text;
    if (x < 0) {
        *end++ = '-';
        x = -x;
    }

    int i = 0;
    while (x >= 1000 && i < LAST_UNIT) {
        x /= 1000;
        ++i;
    }
    // Past the last unit (and for infinity) the text stays at its largest, "1000cz".
    if (x > 1000) x = 1000;

    double r;
    if (i == 0) {
        r = rules::nearestWhole(x);
    } else {
        int n = 0;
        while (x < 100) {
            x *= 10;
            ++n;
        }
        r = rules::nearestWhole(x);
        for (; n > 0; --n) r /= 10;
    }

    // r is at most 1000 with at most two decimals, so "%.6g" never needs an exponent.
    end = std::to_chars(end, text + sizeof text, r, std::chars_format::general, 6).ptr;
    std::string_view unit = NUMBER_UNITS[i];
    std::memcpy(end, unit.data(), unit.size());
    return std::string(text, end + unit.size());
}
