#pragma once
#include <array>
#include <string>

// The seven-day login gift, apart from its panel. Progress is one saved int v
// (SaveData::_loginGiftGetCount): v >= 0 means v gifts were taken on earlier days and none
// today; v < 0 means today's gift was taken after ~v earlier ones. The day change turns a
// negative v into -v.
namespace logingift {

constexpr int DAY_COUNT = 7;
constexpr int GEM_COLOR = 4;  // green

struct Gift {
    int diamonds;
    int gemLevel;  // as shown, 1-based
    int gemCount;
};

constexpr std::array<Gift, DAY_COUNT> GIFTS = {{
    {50, 1, 1},
    {50, 1, 2},
    {100, 2, 1},
    {100, 2, 1},
    {150, 2, 2},
    {150, 2, 3},
    {300, 3, 1},
}};

// n: the row of today's gift, taken or not; a damaged v beyond the calendar reads as finished.
int todayRow(int v);
bool isTakenToday(int v);
// Today's gift is there to take.
bool canTake(int v);

enum class RowState { TAKEN, OPEN, NOT_YET };
RowState rowState(int v, int day);
// How far the taken gifts reach towards the row's day, 0..100.
int barPercent(int v, int day);
// "3/5" on the row of day 5 when two gifts were taken before today.
std::string countText(int v, int day);

enum class TakeResult { TAKEN, NOTHING_TO_TAKE, GEMS_FULL };
// Pays today's gift (diamonds, their pop-up, gems, theirs) and marks it taken. A gift whose
// gems would not fit their stack is refused whole, so the day stays open for later.
TakeResult takeToday();

}  // namespace logingift
