#pragma once
#include <string>

// Line breaking of the text widgets that have a box of their own.
namespace eng::ui {

// The text with '\n' added wherever a line would grow wider than maxWidth, as measureText
// measures it: at the last space of a line of words, else before the character that does not
// fit (Chinese has no spaces). The text's own line breaks stay; a line is never left empty.
std::string wrapText(const std::string& text, const std::string& font, float fontSize,
                     float maxWidth);

}  // namespace eng::ui
