#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <string>

#include "app/RunClock.h"
#include "engine/log.h"
#include "rules/GlobalVariable.h"
#include "save/SaveData.h"
#include "toolkit/LocalTime.h"
#include "toolkit/LogTag.h"
#include "toolkit/SaturatedInt.h"

double GlobalVariable::achievementHeroDps = 0;
double GlobalVariable::achievementTouchDps = 0;
double GlobalVariable::achievementGold = 0;
double GlobalVariable::achievementCrit = 0;

namespace {

// Task 2 keeps no progress.
int* dailyProgressField(int task) {
    if (task < 0 || task > 4 || task == 2) return nullptr;
    return &SaveData::dailyProgress(task);
}

constexpr int SECONDS_PER_DAY = 86400;

}  // namespace

int GlobalVariable::getAchievementGetCount(int kind) {
    if (kind < 0 || kind >= rules::ACHIEVEMENT_KIND_COUNT) return -1;
    return SaveData::achievementGetCount(kind);
}

void GlobalVariable::setAchievementGetCountOffset(int kind, int delta) {
    if (kind >= 0 && kind < rules::ACHIEVEMENT_KIND_COUNT) {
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

namespace {

// The C integer conversion's reading (a number is taken up to its first non-digit), but
// 64-bit like the clock, so a time past 2038 reads as it was written.
int64_t readSkillTime(const std::string& text) {
    std::size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
    int64_t time = 0;
    std::from_chars(text.data() + start, text.data() + text.size(), time);
    return time;
}

// Each skill's saved text as last read, and what it read as. The HUD asks every frame for every
// cooling skill; the text changes only when a skill is used, an item resets the cooldowns or
// another record is loaded, and whatever changed it, a different text is read again.
struct ReadSkillTime {
    std::string text;
    int64_t time = 0;  // what "" reads as
};
std::array<ReadSkillTime, rules::ACTIVE_SKILL_COUNT> readSkillTimes;

}  // namespace

int64_t GlobalVariable::getSkillUseTime(int skill) {
    if (skill < 0 || skill >= rules::ACTIVE_SKILL_COUNT) return -1;
    const std::string& text = SaveData::skillUseTime(skill);
    ReadSkillTime& read = readSkillTimes[static_cast<std::size_t>(skill)];
    if (read.text != text) {
        read.time = readSkillTime(text);
        read.text = text;
    }
    return read.time;
}

void GlobalVariable::setSkillUseTime(int skill) {
    if (skill < 0 || skill >= rules::ACTIVE_SKILL_COUNT) return;
    SaveData::skillUseTime(skill) = std::to_string(getLocalTime());
    SaveData::_save = true;
}

void GlobalVariable::reloadDailyData() {
    // One unit for the saver: it never stores half a day change.
    std::lock_guard lock(SaveData::storeLock());
    const int day = saturatedInt(getLocalTime() / SECONDS_PER_DAY);
    if (day == SaveData::_lastDay) return;
    if (day < SaveData::_lastDay) {
        // A clock set back: no day has passed, and setting it forward again must not make one.
        static int loggedFor = INT_MIN;  // said once for each last day
        if (loggedFor != SaveData::_lastDay)
            eng::logf(eng::LogLevel::Warn, kt::LOG_TAG,
                      "day change: today (%d) is before the last day change (%d); nothing changes",
                      day, SaveData::_lastDay);
        loggedFor = SaveData::_lastDay;
        return;
    }

    int64_t runTime = kt::getRunTime();
    SaveData::_totalPlayTime =
        saturatedInt(int64_t{SaveData::_totalPlayTime} + SaveData::_playTime + runTime);
    SaveData::_playTime = saturatedInt(-runTime);
    for (int task = 0; task <= 4; ++task) setDailyProgress(0, task);
    SaveData::_onlineGiftGetCount = 0;
    if (SaveData::_loginGiftGetCount < 0) {
        SaveData::_loginGiftGetCount = saturatedInt(-int64_t{SaveData::_loginGiftGetCount});
    }
    if (SaveData::_monthCardDay > 0) {
        // A clock set back gives no days back.
        int64_t daysPassed = std::max<int64_t>(int64_t{day} - SaveData::_lastDay, 0);
        SaveData::_monthCardDay = saturatedInt(SaveData::_monthCardDay - daysPassed);
    }
    SaveData::_isMonthCardGet = false;
    SaveData::_isLifelongCardGet = false;
    SaveData::_dropCharCount = 0;
    SaveData::_dropCharTime = 1200;
    SaveData::_lastDay = day;
    SaveData::_save = true;
}
