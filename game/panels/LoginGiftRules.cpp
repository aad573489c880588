/*
 * Computes the state of the login calendar from one saved number and pays out the day's gift. The
 * row, bar and count functions are pure and build on todayRow, while takeToday alone changes the
 * save.
 */
#include "panels/LoginGiftRules.h"

#include <algorithm>

#include "panels/RewardPoints.h"
#include "panels/RewardPopUps.h"
#include "rules/GlobalVariable.h"
#include "save/SaveData.h"

namespace logingift {
namespace {

using GV = GlobalVariable;

}  // namespace

int todayRow(int v) {
    // ~v undoes the mark of a taken day: -1 gives 0 and -3 gives 2. Unlike a minus sign, it can
    // also mark day 0.
    const int n = v >= 0 ? v : ~v;
    return std::min(n, DAY_COUNT);
}

bool isTakenToday(int v) {
    return v < 0;
}

bool canTake(int v) {
    return !isTakenToday(v) && todayRow(v) < DAY_COUNT;
}

RowState rowState(int v, int day) {
    const int n = todayRow(v);
    if (day < n) return RowState::TAKEN;
    if (day == n) return isTakenToday(v) ? RowState::TAKEN : RowState::OPEN;
    return RowState::NOT_YET;
}

int barPercent(int v, int day) {
    // Today's row counts as reached even before its gift is taken. With v = 2, the row of day
    // index 4 shows 3 * 100 / 5 = 60, and earlier rows stop at 100.
    return std::min((todayRow(v) + 1) * 100 / (day + 1), 100);
}

std::string countText(int v, int day) {
    return std::to_string(todayRow(v) + 1) + "/" + std::to_string(day + 1);
}

TakeResult takeToday() {
    const int v = SaveData::_loginGiftGetCount;
    if (!canTake(v)) return TakeResult::NOTHING_TO_TAKE;
    const Gift& gift = GIFTS[todayRow(v)];
    // Checked before anything is paid, so a refusal gives out no diamonds either.
    if (!GV::canGemAdd(GEM_COLOR, gift.gemLevel - 1, gift.gemCount)) return TakeResult::GEMS_FULL;

    SaveData::setDiamondOffset(gift.diamonds);
    rewardpopup::diamonds(gift.diamonds);
    // One gem comes with gemAdd's own pop-up; several share one.
    const bool oneGem = gift.gemCount == 1;
    for (int k = 0; k < gift.gemCount; ++k) GV::gemAdd(GEM_COLOR, gift.gemLevel - 1, oneGem);
    if (!oneGem) {
        GV::setReward(GV::gemIconName(GEM_COLOR, gift.gemLevel - 1),
                      std::to_string(gift.gemLevel) +
                          std::string(GV::GEM_NAME_SUFFIXES[GEM_COLOR]) + "x" +
                          std::to_string(gift.gemCount),
                      rewardpoint::GEMS);
    }

    // 2 becomes -3: todayRow still gives 2, but canTake now refuses.
    SaveData::_loginGiftGetCount = ~v;
    SaveData::_save = true;
    return TakeResult::TAKEN;
}

}  // namespace logingift
