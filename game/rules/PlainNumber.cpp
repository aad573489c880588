#include "rules/PlainNumber.h"

#include <charconv>

namespace rules {

// What a default stream writes (six significant digits, "%g"), without building a stream:
// the counters' texts are written every game second.
std::string plainNumber(double value) {
    char text[32];
    char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6).ptr;
    return std::string(text, end);
}

}  // namespace rules
