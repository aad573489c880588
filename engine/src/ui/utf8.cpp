/*
 * Counts, cuts and filters UTF-8 text without splitting a character. length, prefix and popBack
 * only tell continuation bytes from the others, so they expect well-formed text. sanitize does the
 * strict checking through sequenceAt, and belongs before them when the input is unchecked.
 */
#include "ui/utf8.h"

namespace eng::ui::utf8 {
namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Length of a well-formed sequence starting at `i`, or 0.
std::size_t sequenceAt(const std::string& text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t size = 0;
    uint32_t code = 0;
    if (lead < 0x80) return 1;
    // C0 and C1 could only start overlong forms of ASCII, and leads above F4 lie past U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (i + size > text.size()) return 0;
    for (std::size_t k = 1; k < size; ++k) {
        const auto byte = static_cast<unsigned char>(text[i + k]);
        if (!isContinuation(byte)) return 0;
        // Each continuation byte adds six bits: E4 BD A0 goes 0x4, 0x13D, 0x4F60.
        code = (code << 6) | (byte & 0x3F);
    }
    // Two-byte forms need no test here, since lead C2 already starts at 0x80.
    const bool overlong = (size == 3 && code < 0x800) || (size == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (overlong || surrogate || code > 0x10FFFF) return 0;
    return size;
}

}  // namespace

std::size_t length(const std::string& text) {
    std::size_t count = 0;
    for (const char c : text) {
        if (!isContinuation(static_cast<unsigned char>(c))) ++count;
    }
    return count;
}

std::string prefix(const std::string& text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isContinuation(static_cast<unsigned char>(text[i]))) {
            // The cut falls on the next lead byte, so the last kept character keeps its
            // continuation bytes.
            if (seen == count) return text.substr(0, i);
            ++seen;
        }
    }
    return text;
}

bool popBack(std::string& text) {
    if (text.empty()) return false;
    std::size_t end = text.size() - 1;
    while (end > 0 && isContinuation(static_cast<unsigned char>(text[end]))) --end;
    // end is now at the last character's lead byte, or at 0 if none was found.
    text.erase(end);
    return true;
}

std::string sanitize(const std::string& text) {
    std::string clean;
    clean.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t size = sequenceAt(text, i);
        if (size == 0) {
            // Only one byte is skipped, so reading resumes at the next possible lead: E4 41 still
            // yields "A".
            ++i;
            continue;
        }
        const auto lead = static_cast<unsigned char>(text[i]);
        // Newline and tab are below 0x20 and are dropped too.
        if (size > 1 || (lead >= 0x20 && lead != 0x7F)) clean.append(text, i, size);
        i += size;
    }
    return clean;
}

}  // namespace eng::ui::utf8
