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

    // Three significant digits past the first unit: the shown number is `whole` with
    // `decimals` of its digits after the point, at most 1000 with at most two decimals.
    int decimals = 0;
    if (i > 0) {
        while (x < 100) {
            x *= 10;
            ++decimals;
        }
    }
    int whole = static_cast<int>(rules::nearestWhole(x));
    // Written the way "%.6g" writes that number (zeros that end the decimals are dropped, and
    // the point with them), but from the whole number: formatting a double was the slow part
    // of a text built for every hit and every coin.
    for (; decimals > 0 && whole % 10 == 0; --decimals) whole /= 10;
    end = std::to_chars(end, text + sizeof text, whole).ptr;
    if (decimals > 0) {
        std::memmove(end - decimals + 1, end - decimals, static_cast<std::size_t>(decimals));
        end[-decimals] = '.';
        ++end;
    }
    std::string_view unit = NUMBER_UNITS[i];
    std::memcpy(end, unit.data(), unit.size());
    return std::string(text, end + unit.size());
}
