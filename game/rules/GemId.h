#pragma once

#include "rules/GameCounts.h"

// A gem identifier, as the save fields and the dialogs keep it: colour c plus 16 times level
// index l (colour in the low four bits, level above them).
namespace rules {

inline constexpr int GEM_ID_LEVEL_STEP = 16;

constexpr int gemId(int colour, int level) {
    return colour + GEM_ID_LEVEL_STEP * level;
}

// The colour and level of an identifier; false when it names no gem (a damaged save may hold
// any value, and slot values below 0 mean empty or locked).
constexpr bool decodeGemId(int value, int& colour, int& level) {
    if (value < 0) return false;
    colour = value % GEM_ID_LEVEL_STEP;
    level = value / GEM_ID_LEVEL_STEP;
    return colour < GEM_COLOR_COUNT && level < GEM_LEVEL_COUNT;
}

constexpr bool isGemId(int value) {
    int colour = 0, level = 0;
    return decodeGemId(value, colour, level);
}

}  // namespace rules
