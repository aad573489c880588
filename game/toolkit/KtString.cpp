/*
 * Walks UTF-8 text character by character to cut it into parts or add up its display width.
 */
#include "toolkit/KtString.h"

#include <algorithm>

namespace kt {
namespace {

bool startsWide(unsigned char byte) {
    return byte >= 0x80;
}

// Byte length of the character at pos, cut short at the end of a truncated text.
size_t charLength(const std::string& text, size_t pos) {
    size_t length = startsWide(static_cast<unsigned char>(text[pos])) ? 3 : 1;
    return std::min(length, text.size() - pos);
}

}  // namespace

int splitStr(const std::string& text, int count, std::string* parts, int partCount) {
    if (parts == nullptr || partCount < 1) return 0;
    size_t pos = 0;
    for (int part = 0; part < partCount - 1; ++part) {
        // The text ran out early: "abcde" with count 2 and five parts gives "ab", "cd", "e" and
        // returns 3.
        if (pos >= text.size()) return part;
        size_t begin = pos;
        int taken = 0;
        // Takes at least one character even when count is 0 or less, so pos moves on with each
        // part.
        do {
            pos += charLength(text, pos);
            ++taken;
        } while (taken < count && pos < text.size());
        parts[part] = text.substr(begin, pos - begin);
    }
    // Written even when nothing is left: "abcd" with count 2 and three parts ends in an empty part
    // and returns 3.
    parts[partCount - 1] = text.substr(std::min(pos, text.size()));
    return partCount;
}

float getStrLength(const std::string& text) {
    float width = 0;
    for (size_t pos = 0; pos < text.size(); pos += charLength(text, pos)) {
        width += startsWide(static_cast<unsigned char>(text[pos])) ? 1.0f : 0.5f;
    }
    return width;
}

}  // namespace kt
