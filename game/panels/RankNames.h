#pragma once
#include <array>
#include <string>

// The leaderboard's made-up player names. A new player called "游客" is given one of them the
// first time the main screen opens, so the board never shows a row of guests.
namespace rank {

inline constexpr int RANK_NAME_COUNT = 454;
inline constexpr int RANK_NAME_TOP_COUNT = 40;

// The players around the player's own place.
extern const std::array<std::string, RANK_NAME_COUNT> RANK_NAME_NORMAL;
// The ten first places draw from these.
extern const std::array<std::string, RANK_NAME_TOP_COUNT> RANK_NAME_TOP;

}  // namespace rank
