// The online rewards' rules: play time today, the taken flags, the time left and the reward,
// read from and written to the save fields and the run clock alone.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "app/RunClock.h"
#include "panels/MyOnline.h"
#include "panels/RewardPopUps.h"
#include "save/SaveData.h"

namespace {

bool isRow(int k) {
    return k >= 0 && k < MyOnline::ROW_COUNT;
}

int takenBit(int k) {
    return 1 << (4 * k);
}

}  // namespace

// A damaged save may hold any play time; today's is never negative and fits an int.
int MyOnline::getPlayTimeToday() {
    const int64_t playTime = int64_t{SaveData::_playTime} + kt::getRunTime();
    return static_cast<int>(std::clamp<int64_t>(playTime, 0, std::numeric_limits<int>::max()));
}

bool MyOnline::isTaken(int k) {
    return isRow(k) && (SaveData::_onlineGiftGetCount & takenBit(k)) != 0;
}

MyOnline::RowState MyOnline::getRowState(int k) {
    if (!isRow(k) || isTaken(k)) return RowState::TAKEN;
    return getPlayTimeToday() < REWARDS[k].unlocksAt ? RowState::WAITING : RowState::READY;
}

int MyOnline::getCD() {
    for (int k = 0; k < ROW_COUNT; ++k) {
        if (isTaken(k)) continue;
        return std::max(REWARDS[k].unlocksAt - getPlayTimeToday(), 0);
    }
    return -1;
}

bool MyOnline::canGetReward() {
    return getCD() == 0;
}

std::string MyOnline::getColdDown() {
    const int cd = getCD();
    return cd > 0 ? timeText(cd) : "";
}

std::string MyOnline::timeText(int s) {
    return std::to_string(s / 36000) + std::to_string(s / 3600 % 10) + ":" +
           std::to_string(s / 60 % 60 / 10) + std::to_string(s / 60 % 10) + ":" +
           std::to_string(s % 60 / 10) + std::to_string(s % 10);
}

bool MyOnline::takeReward(int k) {
    if (!isRow(k) || isTaken(k)) return false;
    const Reward& reward = REWARDS[k];
    if (reward.diamonds > 0) {
        SaveData::setDiamondOffset(reward.diamonds);
        rewardpopup::diamonds(reward.diamonds);
    } else {
        SaveData::_gemCount += reward.essence;
        SaveData::_save = true;
        rewardpopup::essence(reward.essence);
    }
    SaveData::_onlineGiftGetCount += takenBit(k);
    SaveData::_save = true;
    return true;
}
