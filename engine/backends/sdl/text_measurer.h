#pragma once
#include "engine/platform.h"

namespace sdl {

class FontCache;

// Measures texts with the fonts they are drawn with, so text nodes get their true size.
// Without a usable font it falls back to the core's estimate.
class TextMeasurer final : public eng::TextMeasurer {
public:
    explicit TextMeasurer(FontCache& fonts) : fonts_(fonts) {}
    eng::Size measure(const std::string& text, const std::string& font, float fontSize) override;

private:
    FontCache& fonts_;
};

}  // namespace sdl
