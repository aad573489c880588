/*
 * Checks what the daily reload does to the save when the stored day number and the clock's local
 * day differ. A test writes save fields, may move the shared fixture's clock, calls
 * reloadDailyData and reads the fields back. A day number is local time (UTC+8) divided by 86400.
 * A later day resets the daily counters and charges the month card for the days passed, while the
 * same or an earlier day leaves the progress as it was. The last tests use times and damaged
 * values at the edge of an int or beyond it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "RulesFixture.h"
#include "app/RunClock.h"
#include "support/log_capture.h"
#include "toolkit/LocalTime.h"

namespace {

using GV = GlobalVariable;

constexpr int DAY = 86400;

class DayChangeTest : public RulesTest {
protected:
    // Moves the clock to 10:00 local time on the given day number.
    void goToDay(int day) {
        // The product is taken in 64 bits: day 30000 gives 2,592,000,000 seconds, which is above
        // INT_MAX.
        int64_t local = int64_t{day} * DAY + 10 * 3600;
        // The clock runs on UTC, so the eight hours (28800 s) by which local time leads are taken
        // off: 10:00 local is set as 02:00 UTC.
        clock.setNowMicros((local - 28800) * 1000000);
    }
    // The division drops the time of day, which leaves the same unit that _lastDay holds.
    int today() { return getLocalTime() / DAY; }
};

TEST_F(DayChangeTest, ANewDayStartsFresh) {
    SaveData::_lastDay = today() - 1;
    SaveData::_dailyProgress_00 = -1;
    SaveData::_dailyProgress_01 = 7;
    SaveData::_dailyProgress_03 = -1;
    SaveData::_dailyProgress_04 = 3;
    SaveData::_onlineGiftGetCount = 5;
    // The sign is the state here: the day change turns a negative count positive, so -3 must come
    // back as 3.
    SaveData::_loginGiftGetCount = -3;
    SaveData::_isMonthCardGet = true;
    SaveData::_isLifelongCardGet = true;
    SaveData::_dropCharCount = 4;
    SaveData::_playTime = 500;
    SaveData::_totalPlayTime = 1000;
    // Read before the reload, because the run time so far goes into the total: 1000 + 500 +
    // runTime.
    int runTime = kt::getRunTime();

    GV::reloadDailyData();

    for (int task : {0, 1, 3, 4}) EXPECT_EQ(GV::getDailyProgress(task), 0) << "task " << task;
    EXPECT_EQ(SaveData::_onlineGiftGetCount, 0);
    EXPECT_EQ(SaveData::_loginGiftGetCount, 3) << "yesterday's gift counts";
    EXPECT_FALSE(SaveData::_isMonthCardGet);
    EXPECT_FALSE(SaveData::_isLifelongCardGet);
    EXPECT_EQ(SaveData::_dropCharCount, 0);
    EXPECT_EQ(SaveData::_dropCharTime, 1200);
    EXPECT_EQ(SaveData::_totalPlayTime, 1500 + runTime);
    // The reload leaves minus the run time in _playTime, so the sum of the two starts again from
    // zero. After 100 seconds of running the field would hold -100.
    EXPECT_EQ(SaveData::_playTime + kt::getRunTime(), 0) << "today's play time starts now";
    EXPECT_EQ(SaveData::_lastDay, today());
    EXPECT_TRUE(SaveData::_save);
}

TEST_F(DayChangeTest, TheSameDayChangesNothing) {
    goToDay(19700);
    SaveData::_lastDay = 19700;
    SaveData::_dailyProgress_00 = -1;
    SaveData::_loginGiftGetCount = -2;
    SaveData::_playTime = 42;
    GV::reloadDailyData();
    EXPECT_EQ(GV::getDailyProgress(0), -1);
    EXPECT_EQ(SaveData::_loginGiftGetCount, -2);
    EXPECT_EQ(SaveData::_playTime, 42);
    EXPECT_FALSE(SaveData::_save);

    clock.advanceSeconds(13 * 3600);  // 23:00 the same day
    GV::reloadDailyData();
    EXPECT_EQ(GV::getDailyProgress(0), -1);
    clock.advanceSeconds(3600);  // midnight in UTC+8
    GV::reloadDailyData();
    EXPECT_EQ(GV::getDailyProgress(0), 0);
    // In UTC it is still 16:00 of day 19700, so this value shows that local time decides the day.
    EXPECT_EQ(SaveData::_lastDay, 19701);
}

TEST_F(DayChangeTest, TheFirstStartOfANewGameRunsTheDayChange) {
    // _lastDay is not set here: the value a new save starts with has to count as an earlier day.
    GV::reloadDailyData();
    EXPECT_EQ(SaveData::_lastDay, today());
    EXPECT_EQ(SaveData::_dropCharTime, 1200);
}

TEST_F(DayChangeTest, MonthCardLosesTheDaysPassed) {
    struct CardCase {
        int daysPassed, before, after;
    };
    // Days come off a positive balance only: 10 - 3 = 7, and 2 - 5 goes through zero to -3, while
    // 0 and -1 stay as they are.
    const CardCase cases[] = {
        {1, 10, 9}, {3, 10, 7},  {5, 2, -3},
        {1, 0, 0},  {2, -1, -1}, {-2, 10, 10},  // a clock set back gives no days back
    };
    for (const CardCase& c : cases) {
        // Set again in each round, because the reload before it may have moved the day forward.
        SaveData::_lastDay = 19700;
        SaveData::_monthCardDay = c.before;
        goToDay(19700 + c.daysPassed);
        GV::reloadDailyData();
        EXPECT_EQ(SaveData::_monthCardDay, c.after)
            << c.before << " days left, " << c.daysPassed << " days passed";
    }
}

TEST_F(DayChangeTest, AClockSetBackAndForwardAgainChangesNoDay) {
    goToDay(19800);
    SaveData::_lastDay = 19800;
    SaveData::_dailyProgress_00 = -1;
    SaveData::_onlineGiftGetCount = 17;
    SaveData::_loginGiftGetCount = -3;
    SaveData::_monthCardDay = 10;
    SaveData::_isMonthCardGet = true;
    SaveData::_isLifelongCardGet = true;
    // Checked after the step back and again after the return. _lastDay must stay at 19800: if the
    // step back stored 19799, the return would look like a new day and cost the card a day.
    const auto untouched = [] {
        EXPECT_EQ(GV::getDailyProgress(0), -1);
        EXPECT_EQ(SaveData::_onlineGiftGetCount, 17);
        EXPECT_EQ(SaveData::_loginGiftGetCount, -3);
        EXPECT_EQ(SaveData::_monthCardDay, 10);
        EXPECT_TRUE(SaveData::_isMonthCardGet && SaveData::_isLifelongCardGet);
        EXPECT_EQ(SaveData::_lastDay, 19800);
    };
    LogCapture log;
    for (int back : {1, 30}) {
        goToDay(19800 - back);
        GV::reloadDailyData();
        untouched();
        goToDay(19800);  // and forward again
        GV::reloadDailyData();
        untouched();
    }
    const auto lines = log.lines();
    // The capture spans both rounds, so two steps back have to leave a single line between them.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find("nothing changes") != std::string::npos;
                            }),
              1)
        << "logged once";

    goToDay(19801);  // a day that really is later changes the day once
    GV::reloadDailyData();
    EXPECT_EQ(SaveData::_monthCardDay, 9);
    EXPECT_EQ(GV::getDailyProgress(0), 0);
    GV::reloadDailyData();
    EXPECT_EQ(SaveData::_monthCardDay, 9);
}

TEST_F(DayChangeTest, TheClockGoesOnPast2038) {
    goToDay(30000);  // 2052
    EXPECT_GT(getLocalTime(), int64_t{INT_MAX});
    SaveData::_lastDay = 29999;
    GV::reloadDailyData();
    EXPECT_EQ(SaveData::_lastDay, 30000);
    GV::setSkillUseTime(0);
    // The time is kept as decimal text, so 2,592,036,000 survives the way into the save and back.
    EXPECT_EQ(SaveData::_skillUseTime_00, std::to_string(getLocalTime()));
    EXPECT_EQ(GV::getSkillUseTime(0), getLocalTime());
}

// Each value would overflow in plain int arithmetic: INT_MIN has no positive counterpart, so the
// gift count stops at INT_MAX, and the two play times add up to more than an int holds. The days
// passed are today + 2^31, which takes the card from INT_MAX to -(today + 1) if the difference is
// computed in a wider type.
TEST_F(DayChangeTest, DamagedFieldsStayWithinAnInt) {
    SaveData::_lastDay = INT_MIN;
    SaveData::_monthCardDay = INT_MAX;
    SaveData::_loginGiftGetCount = INT_MIN;
    SaveData::_totalPlayTime = INT_MAX;
    SaveData::_playTime = INT_MAX;
    GV::reloadDailyData();
    EXPECT_EQ(SaveData::_loginGiftGetCount, INT_MAX);
    EXPECT_EQ(SaveData::_totalPlayTime, INT_MAX);
    EXPECT_LT(SaveData::_monthCardDay, 0) << "the damaged day lies far in the past";
    EXPECT_EQ(SaveData::_lastDay, today());
}

}  // namespace
