/*
 * Checks what the rules write into the save for achievements, daily tasks and skills, and how they
 * read it back. A setter stores its value in a SaveData field and raises SaveData::_save; setting
 * an achievement tier also recomputes the bonuses from the stored tiers. Kinds, tasks and skills
 * that do not exist read as -1 and leave the flag down. The fixture resets all fields and fixes
 * the clock, so use times can be compared as exact texts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "RulesFixture.h"

namespace {

using GV = GlobalVariable;
using BookkeepingTest = RulesTest;

TEST_F(BookkeepingTest, ClaimedTiersGrantTheirBonuses) {
    GV::setAchievementGetCountOffset(1, 1);
    EXPECT_EQ(SaveData::_achievementGetCount_01, 1);
    EXPECT_TRUE(SaveData::_save);
    EXPECT_DOUBLE_EQ(GV::achievementHeroDps, 0.02);
    // Kind 0 gives 0.01 per tier and kind 1 gives 0.02, so 3 x 0.01 + 1 x 0.02 = 0.05.
    GV::setAchievementGetCountOffset(0, 3);
    EXPECT_DOUBLE_EQ(GV::achievementHeroDps, 0.05);

    GV::setAchievementGetCountOffset(8, 2);
    GV::setAchievementGetCountOffset(6, 4);
    GV::setAchievementGetCountOffset(9, 5);
    EXPECT_DOUBLE_EQ(GV::achievementTouchDps, 0.02);
    EXPECT_DOUBLE_EQ(GV::achievementGold, 0.04);
    EXPECT_DOUBLE_EQ(GV::achievementCrit, 0.05);

    GV::setAchievementGetCountOffset(2, 7);
    GV::setAchievementGetCountOffset(7, 7);
    EXPECT_EQ(GV::getAchievementGetCount(2), 7);
    EXPECT_DOUBLE_EQ(GV::achievementHeroDps, 0.05) << "kinds 2 and 7 grant nothing";
    // The three others are as before too: 0.02 + 0.04 + 0.05 = 0.11.
    EXPECT_DOUBLE_EQ(GV::achievementTouchDps + GV::achievementGold + GV::achievementCrit, 0.11);
}

// Floating-point addition depends on its order, so the bonus has to be added kind by kind: first
// the kinds worth 0.01, then those worth 0.02.
TEST_F(BookkeepingTest, HeroBonusIsSummedInItsOrder) {
    // tiers where the order of the sum shows in the last bit
    const int tiers[12] = {1, 3, 0, 1, 7, 1, 0, 0, 0, 0, 1, 3};
    for (int kind = 0; kind < 12; ++kind) GV::setAchievementGetCountOffset(kind, tiers[kind]);
    double inOrder = 0;
    for (int kind : {0, 4, 5, 10, 11}) inOrder += 0.01 * tiers[kind];
    for (int kind : {1, 3}) inOrder += 0.02 * tiers[kind];
    // The same sum on paper, 0.13 + 0.08 = 0.21, but rounded at other points.
    double grouped = 0.01 * (1 + 7 + 1 + 1 + 3) + 0.02 * (3 + 1);
    ASSERT_NE(inOrder, grouped) << "these tiers no longer tell the orders apart";
    // EXPECT_EQ on purpose: EXPECT_DOUBLE_EQ tolerates a few last-place units and would accept
    // either order.
    EXPECT_EQ(GV::achievementHeroDps, inOrder);
}

TEST_F(BookkeepingTest, UnknownKindsAndTasks) {
    EXPECT_EQ(GV::getAchievementGetCount(12), -1);
    EXPECT_EQ(GV::getAchievementGetCount(-1), -1);
    SaveData::_achievementGetCount_00 = 4;  // changed behind the bonus' back
    // Kind 12 stores nothing, yet the call still recomputes the sums and so picks up the tier
    // changed above: 4 x 0.01 = 0.04.
    GV::setAchievementGetCountOffset(12, 5);
    EXPECT_FALSE(SaveData::_save);
    EXPECT_DOUBLE_EQ(GV::achievementHeroDps, 0.04) << "recomputed all the same";

    // Task 2 lies between valid tasks but has no progress field.
    EXPECT_EQ(GV::getDailyProgress(2), -1);
    GV::setDailyProgress(5, 2);
    EXPECT_FALSE(SaveData::_save);
    EXPECT_EQ(GV::getSkillUseTime(7), -1);
    GV::setSkillUseTime(7);
    EXPECT_FALSE(SaveData::_save);
}

TEST_F(BookkeepingTest, DailyProgressOfEachTask) {
    // Indexed by task number; nullptr holds the place of task 2, which the loop leaves out.
    int* fields[] = {&SaveData::_dailyProgress_00, &SaveData::_dailyProgress_01, nullptr,
                     &SaveData::_dailyProgress_03, &SaveData::_dailyProgress_04};
    for (int task : {0, 1, 3, 4}) {
        SaveData::_save = false;
        // Each task gets a value of its own, so a mix-up of two fields would show.
        GV::setDailyProgress(10 + task, task);
        EXPECT_EQ(*fields[task], 10 + task);
        EXPECT_EQ(GV::getDailyProgress(task), 10 + task);
        EXPECT_TRUE(SaveData::_save);
    }
}

TEST_F(BookkeepingTest, SkillUseTimesAreLocalSecondsAsText) {
    EXPECT_EQ(GV::getSkillUseTime(0), 0) << "never used";
    GV::setSkillUseTime(0);
    EXPECT_EQ(SaveData::_skillUseTime_00, "1700028800");
    EXPECT_EQ(GV::getSkillUseTime(0), 1700028800);
    EXPECT_TRUE(SaveData::_save);
    advanceSeconds(300);
    GV::setSkillUseTime(6);
    EXPECT_EQ(SaveData::_skillUseTime_06, "1700029100");
    EXPECT_EQ(GV::getSkillUseTime(6), 1700029100);
}

// The time is read again from whatever the text became, however it changed; each case starts
// from the text the one before left, read once already.
TEST_F(BookkeepingTest, SkillUseTimeFollowsEveryChangeOfItsText) {
    // A reference to the field itself, so the changes below edit the save directly, without any
    // setter.
    std::string& text = SaveData::_skillUseTime_02;
    const SaveRecord loaded = [] {
        SaveRecord record;
        record._skillUseTime_02 = "1699999999";
        return record;
    }();
    struct Change {
        const char* how;
        std::function<void()> change;
        int64_t reads;
    };
    // Reading skips leading blanks and stops at the first character that is no digit, so "x42"
    // gives 0. The long number does not fit 32 bits, hence the 64-bit results.
    const Change changes[] = {
        {"used", [] { GV::setSkillUseTime(2); }, 1700028800},
        {"used again later",
         [&] {
             // The clock stays seven seconds ahead for the remaining cases, which is why the last
             // one reads 1700028807.
             advanceSeconds(7);
             GV::setSkillUseTime(2);
         },
         1700028807},
        {"one digit changed in place", [&] { text[9] = '3'; }, 1700028803},
        {"the same text again", [&] { text = "1700028803"; }, 1700028803},
        {"cooldowns cleared", [&] { text = "0"; }, 0},
        {"a record loaded", [&] { SaveData::setRecord(loaded); }, 1699999999},
        {"a longer text", [&] { text = "  17000288000000000 and more"; }, 17000288000000000},
        {"a shorter one", [&] { text = "42"; }, 42},
        {"no number", [&] { text = "x42"; }, 0},
        {"empty", [&] { text.clear(); }, 0},
        {"a new game", [] { SaveData::initializationData(); }, 0},
        {"used after that", [] { GV::setSkillUseTime(2); }, 1700028807},
    };
    for (const Change& c : changes) {
        // Reads the old text first, so that a remembered result would be found out if it outlived
        // the change.
        GV::getSkillUseTime(2);
        c.change();
        EXPECT_EQ(GV::getSkillUseTime(2), c.reads) << c.how << ": \"" << text << '"';
        EXPECT_EQ(GV::getSkillUseTime(1), 0) << c.how << ": another skill";
    }
}

}  // namespace
