#pragma once
#include <array>

// How many of each thing the game has; everything sized by these reads them from here.
namespace rules {

inline constexpr int HERO_COUNT = 9;               // the main hero 0 and heroes 1..8
inline constexpr int ACTIVE_SKILL_COUNT = 7;       // the main hero's skills, "skill_0".."skill_6"
inline constexpr int ITEM_COUNT = 4;               // the scrolls, "iteam_0".."iteam_3"
inline constexpr int PASSIVE_SKILL_COUNT = 6;      // each of heroes 1..8
inline constexpr int GEM_COLOR_COUNT = 5;          // yellow, red, purple, blue, green
inline constexpr int GEM_LEVEL_COUNT = 11;         // level indices 0..10
inline constexpr int ACHIEVEMENT_KIND_COUNT = 12;  // the achievement ladders
inline constexpr int HEAD_COUNT = 9;               // the player's head pictures 0..8
// The tiers of each achievement kind's ladder, kind 0 first.
inline constexpr std::array<int, ACHIEVEMENT_KIND_COUNT> ACHIEVEMENT_TIER_COUNTS = {
    26, 13, 19, 13, 16, 16, 99, 16, 12, 12, 99, 6};

}  // namespace rules
