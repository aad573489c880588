#pragma once
#include <array>
#include <string>

#include "rules/GameCounts.h"

// The leaderboard, computed on the device: the player's place follows from the stage and the
// days since the first start, the made-up players around it from fixed name tables and a seeded
// generator, so the board stays put within a day and changes from one day to the next.
namespace rankboard {

inline constexpr int ROW_COUNT = 15;
inline constexpr int TOP_ROWS = 10;    // rows 0-9: places 1-10
inline constexpr int PLAYER_ROW = 12;  // rows 10-14: the player and two on each side
inline constexpr int FIRST_HEAD_IMAGE = 9;
inline constexpr int HEAD_COUNT = rules::HEAD_COUNT;

// The picture of head image number `image` (9..17): "menu_head_12_01.png" framed, as the board
// and the chosen head show it, "menu_head_12.png" plain.
std::string headFrame(int image, bool framed);

// Seeds the C library's 48-bit generator with seed, throws one draw away and gives the next
// modulo n. The process-wide generator stays seeded so: every later lrand48() draw (a chest
// gem, a shop gem, a nickname suggestion) follows from the last seed the board used.
int getRandom(int n, int seed);
// values[i] = i, then each i swapped with getRandom(count - 1, seed + i).
void getRandomSequence(int* values, int count, int seed);

// Rank index (0 = first place) of a stage, and the stage of a rank index, on board day `day`.
int getRank(int stage, int day);
int getStage(int rank, int day);

// Days since the first start, changing at midnight UTC+8.
int currentDay();

struct Row {
    bool shown = false;
    bool isPlayer = false;
    bool canVisit = false;  // the players above the player can be visited
    std::string name;
    int headImage = FIRST_HEAD_IMAGE;  // "menu_head_NN_01.png"
    int stage = 0;
    int place = 0;  // rank index + 1
};

struct Board {
    int playerRank = 0;
    std::array<int, TOP_ROWS> topNames{};  // indices into rank::RANK_NAME_TOP
    std::array<Row, ROW_COUNT> rows;
};

// The board of a day for a player on `stage` named `nickname` with head `headIndex` (0..8).
// Rows standing for a rank index below 0 (the player in the first two places) are not shown.
Board makeBoard(int day, int stage, const std::string& nickname, int headIndex);

}  // namespace rankboard
