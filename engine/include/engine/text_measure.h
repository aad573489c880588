#pragma once
#include <string>

#include "engine/geometry.h"

namespace eng {

// Size of a text as the backend's measurer lays it out, or, without one, an estimate:
// 0.6 x size per ASCII character, size per other character, lines of 1.2 x size.
Size measureText(const std::string& text, const std::string& font, float fontSize);
Size estimateTextSize(const std::string& text, float fontSize);

}  // namespace eng
