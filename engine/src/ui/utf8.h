#pragma once
#include <cstddef>
#include <string>

// UTF-8 helpers of the text widgets. Characters are counted by their lead bytes.
namespace eng::ui::utf8 {

std::size_t length(const std::string& text);
// The first `count` characters.
std::string prefix(const std::string& text, std::size_t count);
// Removes the last character; false when the text was empty.
bool popBack(std::string& text);
// The text without malformed sequences and control characters (keyboard input is taken as
// it comes, so nothing broken reaches a label or the save).
std::string sanitize(const std::string& text);

}  // namespace eng::ui::utf8
