#pragma once
#include <string>

// UTF-8 helpers for texts of ASCII and three-byte (CJK) characters: a byte of 0x80 or above
// starts a character of three bytes, any other byte is a character of its own.
namespace kt {

// Cuts text into up to partCount parts of count characters each, the last part taking the
// rest; returns the number of parts written. Parts past that number are left untouched.
int splitStr(const std::string& text, int count, std::string* parts, int partCount);

// Display width in full-width units: 1.0 per three-byte character, 0.5 per other byte.
float getStrLength(const std::string& text);

}  // namespace kt
