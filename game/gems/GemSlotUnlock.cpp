/*
 * Holds the goal and diamond price of the gem slots and measures progress from the player's
 * counters. The table and the switch in slotUnlockProgress() both go by slot number and must
 * change together: one gives the target, the other the number compared with it. Progress is worked
 * out at each call and not stored.
 */
#include "gems/GemSlotUnlock.h"

#include "app/RunClock.h"
#include "rules/GlobalVariable.h"
#include "save/SaveData.h"

namespace gems {
namespace {

constexpr int SECONDS_PER_HOUR = 3600;
// A gem of level index 4 is shown as level 5.
constexpr int LEVEL_FIVE_INDEX = 4;

constexpr SlotUnlock UNLOCKS[GlobalVariable::GEM_SLOT_COUNT] = {
    {"", "", 0, 0},
    {"通过", "第20关", 20, 300},
    {"通过", "第100关", 100, 500},
    {"", "", 0, 0},
    {"完成", "30个成就", 30, 1500},
    {"累计在线", "72小时", 72, 2000},
    {"获得1颗", "5级宝石", 1, 3000},
    {"累计消耗", "10000钻石", 10000, 4000},
};

// A target of 0 marks a slot without a condition, so slotUnlock() returns null for it.
bool hasCondition(int slot) {
    return slot >= 0 && slot < GlobalVariable::GEM_SLOT_COUNT && UNLOCKS[slot].target > 0;
}

int64_t achievementsReached() {
    int64_t sum = 0;
    for (int kind = 0; kind < rules::ACHIEVEMENT_KIND_COUNT; ++kind) {
        sum += GlobalVariable::getAchievementGetCount(kind);
    }
    return sum;
}

// Three int counters of seconds can together pass what an int holds.
int64_t hoursPlayed() {
    const int64_t seconds =
        int64_t{SaveData::_totalPlayTime} + SaveData::_playTime + kt::getRunTime();
    // Whole hours count: 7199 seconds are 1 hour.
    return seconds / SECONDS_PER_HOUR;
}

}  // namespace

const SlotUnlock* slotUnlock(int slot) {
    return hasCondition(slot) ? &UNLOCKS[slot] : nullptr;
}

int64_t slotUnlockProgress(int slot) {
    switch (slot) {
        case 1:
        case 2:
            return SaveData::_stageIndex;
        case 4:
            return achievementsReached();
        case 5:
            return hoursPlayed();
        case 6:
            // The goal is one gem, so the answer is 0 or 1 against a target of 1.
            return GlobalVariable::getGemHighestLv() >= LEVEL_FIVE_INDEX ? 1 : 0;
        case 7:
            return SaveData::_totalDiamondConsume;
        default:
            return 0;
    }
}

bool isSlotUnlockMet(int slot) {
    const SlotUnlock* unlock = slotUnlock(slot);
    return unlock && slotUnlockProgress(slot) >= unlock->target;
}

}  // namespace gems
