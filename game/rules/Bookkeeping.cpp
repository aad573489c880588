#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <string>

#include "app/RunClock.h"
#include "rules/GlobalVariable.h"
#include "save/SaveData.h"
#include "toolkit/LocalTime.h"

double GlobalVariable::achievementHeroDps = 0;
double GlobalVariable::achievementTouchDps = 0;
double GlobalVariable::achievementGold = 0;
double GlobalVariable::achievementCrit = 0;

namespace {

constexpr int ACHIEVEMENT_KINDS = 12;

// Task 2 keeps no progress.
int* dailyProgressField(int task) {
    if (task < 0 || task > 4 || task == 2) return nullptr;
    return &SaveData::dailyProgress(task);
}

constexpr int SECONDS_PER_DAY = 86400;

// Damaged saves may hold any int; sums of them stay within an int.
int saturated(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

}  // namespace

int GlobalVariable::getAchievementGetCount(int kind) {
    if (kind < 0 || kind >= ACHIEVEMENT_KINDS) return -1;
    return SaveData::achievementGetCount(kind);
}

void GlobalVariable::setAchievementGetCountOffset(int kind, int delta) {
    if (kind >= 0 && kind < ACHIEVEMENT_KINDS) {
        SaveData::achievementGetCount(kind) += delta;
        SaveData::_save = true;
    }
    reloadAchievementAddition();
}

// Kinds 2 and 7 grant nothing. The hero bonus is summed in this order.
void GlobalVariable::reloadAchievementAddition() {
    auto tiers = [](int kind) { return static_cast<double>(SaveData::achievementGetCount(kind)); };
    double heroDps = 0;
    for (int kind : {0, 4, 5, 10, 11}) heroDps += 0.01 * tiers(kind);
    for (int kind : {1, 3}) heroDps += 0.02 * tiers(kind);
    achievementHeroDps = heroDps;
    achievementTouchDps = 0.01 * tiers(8);
    achievementGold = 0.01 * tiers(6);
    achievementCrit = 0.01 * tiers(9);
}

int GlobalVariable::getDailyProgress(int task) {
    int* field = dailyProgressField(task);
    return field ? *field : -1;
}

void GlobalVariable::setDailyProgress(int value, int task) {
    int* field = dailyProgressField(task);
    if (!field) return;
    *field = value;
    SaveData::_save = true;
}

int GlobalVariable::getSkillUseTime(int skill) {
    if (skill < 0 || skill >= rules::ACTIVE_SKILL_COUNT) return -1;
    return std::atoi(SaveData::skillUseTime(skill).c_str());
}

void GlobalVariable::setSkillUseTime(int skill) {
    if (skill < 0 || skill >= rules::ACTIVE_SKILL_COUNT) return;
    SaveData::skillUseTime(skill) = std::to_string(getLocalTime());
    SaveData::_save = true;
}

void GlobalVariable::reloadDailyData() {
    // One unit for the saver: it never stores half a day change.
    std::lock_guard lock(SaveData::storeLock());
    int day = getLocalTime() / SECONDS_PER_DAY;
    if (day == SaveData::_lastDay) return;

    int64_t runTime = kt::getRunTime();
    SaveData::_totalPlayTime =
        saturated(int64_t{SaveData::_totalPlayTime} + SaveData::_playTime + runTime);
    SaveData::_playTime = saturated(-runTime);
    for (int task = 0; task <= 4; ++task) setDailyProgress(0, task);
    SaveData::_onlineGiftGetCount = 0;
    if (SaveData::_loginGiftGetCount < 0) {
        SaveData::_loginGiftGetCount = saturated(-int64_t{SaveData::_loginGiftGetCount});
    }
    if (SaveData::_monthCardDay > 0) {
        // A clock set back gives no days back.
        int64_t daysPassed = std::max<int64_t>(int64_t{day} - SaveData::_lastDay, 0);
        SaveData::_monthCardDay = saturated(SaveData::_monthCardDay - daysPassed);
    }
    SaveData::_isMonthCardGet = false;
    SaveData::_isLifelongCardGet = false;
    SaveData::_dropCharCount = 0;
    SaveData::_dropCharTime = 1200;
    SaveData::_lastDay = day;
    SaveData::_save = true;
}
