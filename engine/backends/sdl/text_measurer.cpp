/*
 * Sizes a text with layOutText, which the text cache also draws by, so the result covers the lines
 * without any outline.
 */
#include "sdl/text_measurer.h"

#include "engine/text_measure.h"
#include "sdl/fonts.h"

namespace sdl {

eng::Size TextMeasurer::measure(const std::string& text, const std::string& font, float fontSize) {
    TTF_Font* ttf = fonts_.get(font, pixelSizeOf(fontSize));
    if (!ttf) return eng::estimateTextSize(text, fontSize);
    const TextBlock block = layOutText(ttf, text);
    return {static_cast<float>(block.width), static_cast<float>(block.height)};
}

}  // namespace sdl
