/*
 * Computes the leaderboard from the day and the player's stage, with nothing stored. makeBoard()
 * turns the stage into a rank, fills the top rows from topNames(), then fills the rows around the
 * player, using getStage() for the made-up stages. Each draw reseeds the generator from the day, a
 * name index or a rank, so equal arguments give an equal board, and changing a seed formula
 * changes the boards players see.
 */
#include "panels/RankBoard.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "panels/RankNames.h"
#include "save/SaveData.h"
#include "toolkit/LocalTime.h"

namespace rankboard {
namespace {

constexpr int TOP_STAGE = 1500;  // the first place's stage on day 0
constexpr int LAST_RANK = 4999;  // the rank index of stage 0 on day 0
constexpr int STAGES_A_DAY = 5;
constexpr int SECONDS_A_DAY = 86400;
constexpr int DAILY_ORDER_FIRST = 2;  // top names 2..6 change places daily
constexpr int DAILY_ORDER_COUNT = 5;
constexpr int DRAWN_FIRST = 7;  // rows 7-9 draw from top names 7..39
constexpr int DRAWN_SPAN = 33;

// Multiply, then divide, in single precision; halves away from zero. Kept inside int, which
// only a damaged save's stage or clock can leave.
int nearestOf(std::int64_t value, float multiplier, float divisor) {
    float x = static_cast<float>(value);
    x = x * multiplier;
    x = x / divisor;
    const float rounded = std::round(x);
    // Half of int's range leaves makeBoard() room to add its small row offsets to a rank without
    // overflow.
    constexpr float limit = static_cast<float>(std::numeric_limits<int>::max() / 2);
    return static_cast<int>(std::clamp(rounded, -limit, limit));
}

// Top names of rows 0-9 for a day.
std::array<int, TOP_ROWS> topNames(int day) {
    std::array<int, TOP_ROWS> t{};
    t[0] = 0;
    t[1] = 1;
    std::array<int, DAILY_ORDER_COUNT> order{};
    getRandomSequence(order.data(), DAILY_ORDER_COUNT, day);
    for (int i = 0; i < DAILY_ORDER_COUNT; ++i) t[DAILY_ORDER_FIRST + i] = order[i] + 2;
    for (int i = DRAWN_FIRST; i < TOP_ROWS; ++i) {
        t[i] = getRandom(DRAWN_SPAN, 3 * day + i) + DRAWN_FIRST;
    }
    constexpr int last = rank::RANK_NAME_TOP_COUNT - 1;
    for (int i = DRAWN_FIRST + 1; i < TOP_ROWS; ++i) {
        for (int j = DRAWN_FIRST; j < i; ++j) {
            if (t[i] != t[j]) continue;
            // A taken name moves on to the next, wrapping from 39 to 7. With 12 and 13 already
            // placed, a drawn 12 becomes 13, is compared again and ends as 14.
            t[i] = t[i] + 1 > last ? DRAWN_FIRST : t[i] + 1;
            j = DRAWN_FIRST - 1;  // compare again from the first drawn row
        }
    }
    return t;
}

int madeUpHead(int seed) {
    return getRandom(HEAD_COUNT, seed) + FIRST_HEAD_IMAGE;
}

}  // namespace

std::string headFrame(int image, bool framed) {
    // The two digits are written apart so that 9 becomes "09".
    return "menu_head_" + std::to_string(image / 10) + std::to_string(image % 10) +
           (framed ? "_01.png" : ".png");
}

int getRandom(int n, int seed) {
    srand48(seed);
    lrand48();
    return static_cast<int>(lrand48() % n);
}

void getRandomSequence(int* values, int count, int seed) {
    for (int i = 0; i < count; ++i) values[i] = i;
    for (int i = 0; i < count; ++i) {
        // The partner is one of 0..count - 2, so count must be at least 2.
        const int b = getRandom(count - 1, seed + i);
        if (b != i) std::swap(values[i], values[b]);
    }
}

// Stage 1000 on day 0 is 500 below the top: 500 * 4999 / 1500 rounds to rank 1666, and getStage()
// leads back to 1000. A stage beyond the top stays at rank 0.
int getRank(int stage, int day) {
    const std::int64_t line = std::int64_t{STAGES_A_DAY} * day - stage + TOP_STAGE;
    return std::max(0, nearestOf(line, static_cast<float>(LAST_RANK), TOP_STAGE));
}

int getStage(int rank, int day) {
    const std::int64_t top = TOP_STAGE + std::int64_t{STAGES_A_DAY} * day;
    const std::int64_t stage =
        top - nearestOf(rank, static_cast<float>(TOP_STAGE), static_cast<float>(LAST_RANK));
    return static_cast<int>(std::clamp<std::int64_t>(stage, 0, std::numeric_limits<int>::max()));
}

int currentDay() {
    return static_cast<int>(getLocalTime() / SECONDS_A_DAY) - SaveData::_startDay;
}

Board makeBoard(int day, int stage, const std::string& nickname, int headIndex) {
    Board board;
    board.playerRank = getRank(stage, day);
    board.topNames = topNames(day);
    for (int p = 0; p < TOP_ROWS; ++p) {
        Row& row = board.rows[p];
        row.shown = true;
        row.canVisit = true;
        row.name = rank::RANK_NAME_TOP[board.topNames[p]];
        row.stage = getStage(p, day);
        // Seeded by the name, not the row, so a name keeps its head when it changes places.
        row.headImage = madeUpHead(board.topNames[p]);
        row.place = p + 1;
    }
    for (int p = TOP_ROWS; p < ROW_COUNT; ++p) {
        Row& row = board.rows[p];
        // Row 12 is the player's own rank. At rank 1, row 10 gets -1 and stays hidden, while row
        // 11 gets 0, the first place.
        const int k = board.playerRank + p - PLAYER_ROW;
        row.place = k + 1;
        if (p == PLAYER_ROW) {
            row.shown = true;
            row.isPlayer = true;
            row.name = nickname;
            row.headImage = headIndex + FIRST_HEAD_IMAGE;
            row.stage = stage;
            continue;
        }
        if (k < 0) continue;  // above the first place: nobody stands there
        row.shown = true;
        row.canVisit = p < PLAYER_ROW;
        // The names repeat every 454 ranks, so the remainder keeps large ranks inside the table.
        row.name = rank::RANK_NAME_NORMAL[k % rank::RANK_NAME_COUNT];
        row.headImage = madeUpHead(k);
        row.stage = getStage(k, day);
    }
    return board;
}

}  // namespace rankboard
