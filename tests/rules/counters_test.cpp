/*
 * Follows the gold, kill, hit and crit counters from memory into the save's texts and back. The
 * setters change the numbers at once but copy them to SaveData at most once per clock second,
 * while GlobalVariable::save() copies them immediately. init() reads the texts back, and until it
 * has run, save() must not write. The clock moves only when a test advances it.
 */
#include <gtest/gtest.h>

#include "RulesFixture.h"

namespace {

using CountersTest = RulesTest;

TEST_F(CountersTest, GoldGainsCountTowardsTotalGoldSpendingDoesNot) {
    GlobalVariable::setGoldOffset(50);
    EXPECT_EQ(GlobalVariable::gold, 50);
    EXPECT_EQ(GlobalVariable::totalGold, 50);
    GlobalVariable::setGoldOffset(-50);
    EXPECT_EQ(GlobalVariable::gold, 0);
    EXPECT_EQ(GlobalVariable::totalGold, 50);
}

TEST_F(CountersTest, WriteThroughAtMostOncePerClockSecond) {
    // init holds the write-through off for its own second
    GlobalVariable::setGoldOffset(10);
    EXPECT_EQ(SaveData::_gold, "0");
    EXPECT_FALSE(SaveData::_save);

    advanceSeconds(1);
    GlobalVariable::setGoldOffset(100);
    EXPECT_EQ(SaveData::_gold, "110");
    EXPECT_EQ(SaveData::_totalGold, "110");
    EXPECT_TRUE(SaveData::_save);

    SaveData::_save = false;
    advanceSeconds(0.9);
    // 1.9 seconds after the start is still the second already written, so the 5 stays in memory
    // only.
    GlobalVariable::setGoldOffset(5);
    EXPECT_EQ(SaveData::_gold, "110") << "second change in the same second waits";
    EXPECT_FALSE(SaveData::_save);

    advanceSeconds(0.1);
    // The counters share one throttle, and a write covers them all: this kill also carries the
    // waiting gold out, 110 + 5 = 115.
    GlobalVariable::setKillCountOffset(1);
    EXPECT_EQ(SaveData::_gold, "115");
    EXPECT_EQ(SaveData::_killCount, "1");
    EXPECT_TRUE(SaveData::_save);
}

TEST_F(CountersTest, SaveWritesThroughAtOnceWhateverTheThrottle) {
    GlobalVariable::setHitCountOffset(7);
    GlobalVariable::setCritCountOffset(2);
    GlobalVariable::setGoldOffset(0.5);
    EXPECT_EQ(SaveData::_hitCount, "0");
    // The clock has not moved since init(), so the setters alone have written nothing so far.
    GlobalVariable::save();
    EXPECT_EQ(SaveData::_hitCount, "7");
    EXPECT_EQ(SaveData::_critCount, "2");
    EXPECT_EQ(SaveData::_gold, "0.5");
    EXPECT_TRUE(SaveData::_save);
}

TEST_F(CountersTest, SixSignificantDigitsSurviveARestart) {
    GlobalVariable::setGoldOffset(1234567);
    GlobalVariable::save();
    EXPECT_EQ(SaveData::_gold, "1.23457e+06");
    // Cleared so that the value can only come from the text. Six digits turn 1234567 into
    // 1.23457e+06, which reads back as 1234570.
    GlobalVariable::gold = 0;
    GlobalVariable::init();
    EXPECT_EQ(GlobalVariable::gold, 1234570);
    EXPECT_EQ(GlobalVariable::totalGold, 1234570);
}

TEST_F(CountersTest, CounterTextsThatDoNotParseReadAsZero) {
    SaveData::_gold = "lots";
    SaveData::_killCount = "";
    // A valid text beside the broken ones shows that each counter is read by itself.
    SaveData::_hitCount = "250";
    GlobalVariable::init();
    EXPECT_EQ(GlobalVariable::gold, 0);
    EXPECT_EQ(GlobalVariable::killCount, 0);
    EXPECT_EQ(GlobalVariable::hitCount, 250);
}

}  // namespace

// A pause can reach GlobalVariable::save() after the save is loaded but before the rules have
// read the counters from it; zeros must not be written over the loaded gold. Runs in a fresh
// process, where the rules have not started yet.
TEST(CountersBeforeStartUp, SaveBeforeTheCountersAreReadKeepsTheLoadedGold) {
    // The threadsafe style runs the test binary anew for the child; a plain fork would inherit
    // rules that earlier tests had already started.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reports through its exit code, 0 when every step held. After init() has read 1234,
    // a gain of 1 must be saved as 1235.
    EXPECT_EXIT(
        {
            eng::ManualClock clock(1700000000LL * 1000000);
            eng::setClock(&clock);
            SaveData::_gold = "1234";
            SaveData::_save = false;
            GlobalVariable::save();
            bool ok = SaveData::_gold == "1234" && !SaveData::_save;
            GlobalVariable::init();
            ok = ok && GlobalVariable::gold == 1234;
            GlobalVariable::setGoldOffset(1);
            GlobalVariable::save();
            ok = ok && SaveData::_gold == "1235";
            eng::setClock(nullptr);
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
