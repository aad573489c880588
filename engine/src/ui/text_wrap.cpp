/*
 * Breaks text to a width by measuring it rather than counting characters. wrapText cuts the text
 * at its own '\n' and hands each piece to wrapLine, which appends to one shared output string.
 * wrapLine grows a line by whole UTF-8 characters and measures the entire candidate line each
 * time.
 */
#include "ui/text_wrap.h"

#include "engine/text_measure.h"

namespace eng::ui {

namespace {

// Measured widths come from whole-pixel glyphs: a line that fits to within this much fits.
constexpr float kSlack = 0.5f;

std::size_t characterLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

void wrapLine(const std::string& line, const std::string& font, float fontSize, float maxWidth,
              std::string& out) {
    std::string current;
    std::size_t lastSpace = std::string::npos;  // in current
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t n = characterLength(static_cast<unsigned char>(line[i]));
        const std::string character = line.substr(i, n);
        i += n;
        const bool fits =
            measureText(current + character, font, fontSize).width <= maxWidth + kSlack;
        // A character wider than maxWidth is still accepted on an empty line; breaking before it
        // would only emit an empty line.
        if (fits || current.empty()) {
            if (character == " ") lastSpace = current.size();
            current += character;
            continue;
        }
        if (character == " ") {  // the break itself: the space goes
            out += current + '\n';
            current.clear();
        } else if (lastSpace != std::string::npos &&
                   static_cast<unsigned char>(character[0]) < 0x80) {
            out += current.substr(0, lastSpace) + '\n';
            // With room for four equal-width characters, "ab cd" overflows at 'd': "ab" goes out,
            // and "c" is carried over to make "cd".
            current = current.substr(lastSpace + 1) + character;
        } else {
            out += current + '\n';
            current = character;
        }
        // The carried text starts after the last space, so it holds none; an old index would point
        // into the previous line.
        lastSpace = std::string::npos;
    }
    out += current;
}

}  // namespace

std::string wrapText(const std::string& text, const std::string& font, float fontSize,
                     float maxWidth) {
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        // On the last piece end is npos, and substr clamps the huge count to the rest of the text.
        wrapLine(text.substr(start, end - start), font, fontSize, maxWidth, out);
        if (end == std::string::npos) break;
        out += '\n';
        start = end + 1;
    }
    return out;
}

}  // namespace eng::ui
