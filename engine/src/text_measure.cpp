/*
 * Measures text with the current Director's measurer, or by a rough per-character estimate when
 * there is none.
 */
#include "engine/text_measure.h"

#include <algorithm>

#include "engine/director.h"

namespace eng {

Size estimateTextSize(const std::string& text, float fontSize) {
    float widest = 0, line = 0;
    int lines = 1;
    for (const unsigned char byte : text) {
        if (byte == '\n') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
        } else if (byte < 0x80) {
            line += 0.6f * fontSize;
        } else if (byte >= 0xC0) {  // the lead byte of a multi-byte character
            // Continuation bytes (0x80 to 0xBF) match neither branch, so a multi-byte character
            // counts once.
            line += fontSize;
        }
    }
    widest = std::max(widest, line);
    // At size 10, "ab\nc" gives 12 wide (2 x 6) and 24 high (2 x 12).
    return {widest, lines * 1.2f * fontSize};
}

Size measureText(const std::string& text, const std::string& font, float fontSize) {
    Director* d = Director::current();
    if (d && d->getTextMeasurer()) return d->getTextMeasurer()->measure(text, font, fontSize);
    return estimateTextSize(text, fontSize);
}

}  // namespace eng
