#include <cstdio>
#include <cstdlib>
#include <string>

#include "SaveFixture.h"
#include "app/HostNatives.h"
#include "app/RunClock.h"
#include "engine/director.h"
#include "save/SaveCheck.h"
#include "toolkit/LocalTime.h"

namespace {

using saverecord::encode;

class RunClockTest : public SaveTest {
protected:
    SaveRecord storedRecord() const {
        SaveRecord r;
        EXPECT_EQ(saverecord::parse(stored(), r).status, saverecord::Status::Loaded);
        return r;
    }
    static SaveRecord recordWithPlayTimes(int playTime, int tempPlayTime) {
        SaveRecord r = changedRecord();
        r._playTime = playTime;
        r._tempPlayTime = tempPlayTime;
        return r;
    }
};

// In a death-test child: ends the child with a message the parent shows when it fails.
[[noreturn]] void finishChild(bool ok, const char* what) {
    std::fprintf(stderr, "%s: %s\n", ok ? "ok" : "FAILED", what);
    std::fflush(stderr);
    std::_Exit(ok ? 0 : 1);
}

TEST_F(RunClockTest, BackgroundTimeIsNotPlayTime) {
    put(SaveData::kSaveKey, encode(recordWithPlayTimes(500, 0)));
    kt::init();
    const int start = getLocalTime();
    EXPECT_EQ(kt::getGameStartTime(), start);
    clock().advanceSeconds(10);
    EXPECT_EQ(kt::getRunTime(), 10);

    nOnPause();
    clock().advanceSeconds(1);  // the worker's first check: the pause counts from its report
    EXPECT_EQ(SaveData::_tempPlayTime, 10);
    EXPECT_EQ(SaveData::_lastPauseTime, std::to_string(start + 10));
    EXPECT_EQ(storedRecord()._tempPlayTime, 10);  // the pause saved at once
    EXPECT_EQ(storedRecord()._lastPauseTime, std::to_string(start + 10));
    EXPECT_EQ(kt::getRunTime(), 10) << "the clock stands still in the background";

    clock().advanceSeconds(99);
    nOnResume();
    clock().advanceSeconds(1);
    EXPECT_EQ(kt::getRunTime(), 11) << "the resume counts from its report too";
    clock().advanceSeconds(5);
    EXPECT_EQ(kt::getRunTime(), 16);
    EXPECT_TRUE(log.contains("pause"));
    EXPECT_TRUE(log.contains("resume"));
}

TEST_F(RunClockTest, ResumeNeverOvertakesThePauseBeforeIt) {
    kt::init();
    clock().advanceSeconds(50);
    for (int i = 0; i < 20; ++i) {
        nOnPause();
        nOnResume();
        clock().advanceSeconds(1);
    }
    // Each pause and its resume ran in the same second: no time was spent paused.
    EXPECT_EQ(kt::getRunTime(), 70);
}

TEST_F(RunClockTest, KilledRunsTimeIsCarriedIntoThePlayTime) {
    put(SaveData::kSaveKey, encode(recordWithPlayTimes(500, 42)));
    kt::init();
    EXPECT_EQ(SaveData::_playTime, 542);
    EXPECT_EQ(SaveData::_tempPlayTime, 0);
    EXPECT_TRUE(SaveData::_save);
    clock().advanceSeconds(1);
    EXPECT_EQ(storedRecord()._playTime, 542);
    EXPECT_EQ(storedRecord()._tempPlayTime, 0);
}

TEST_F(RunClockTest, ExitAddsTheRunTimeAndSavesAtOnce) {
    put(SaveData::kSaveKey, encode(recordWithPlayTimes(500, 0)));
    kt::init();
    clock().advanceSeconds(20);
    nOnPause();
    clock().advanceSeconds(1);
    EXPECT_EQ(store->checkpoints, 1);  // the pause leaves nothing in the store's log
    EXPECT_EQ(store->memory.backups().size(), 1u);
    clock().advanceSeconds(9);  // in the background
    nOnResume();
    clock().advanceSeconds(1);
    clock().advanceSeconds(30);
    const int now = getLocalTime();

    eng::Director director;
    nOnExit();
    const SaveRecord saved = storedRecord();
    EXPECT_EQ(saved._playTime, 500 + 21 + 30);  // ten seconds in the background
    EXPECT_EQ(saved._tempPlayTime, 0);
    EXPECT_EQ(saved._lastPauseTime, std::to_string(now));
    EXPECT_TRUE(log.contains("exit"));
    EXPECT_EQ(store->checkpoints, 2);
    const auto backups = store->memory.backups();
    ASSERT_EQ(backups.size(), 2u);  // the exit's copy is the whole run
    std::string why;
    const auto newest = savecheck::readFileText(backups.front(), why);
    ASSERT_TRUE(newest) << why;
    EXPECT_EQ(newest->record, encode(saved));
    director.mainLoopStep(0);
    EXPECT_TRUE(director.isEnded());
}

// Exit through the host comes while the game is in the background: the time away is no play.
TEST_F(RunClockTest, ExitWhilePausedStoresThePlayUpToThePause) {
    put(SaveData::kSaveKey, encode(recordWithPlayTimes(500, 0)));
    kt::init();
    clock().advanceSeconds(10);
    nOnPause();
    clock().advanceSeconds(100);
    eng::Director director;
    nOnExit();
    EXPECT_EQ(storedRecord()._playTime, 510);
    EXPECT_EQ(storedRecord()._tempPlayTime, 0);

    // A second exit report adds nothing more.
    nOnExit();
    EXPECT_EQ(storedRecord()._playTime, 510);
}

// The host pauses and exits at once; the pause worker wakes after the exit has stored the run.
TEST_F(RunClockTest, PauseServedAfterTheExitDoesNotCountTheRunAgain) {
    put(SaveData::kSaveKey, encode(recordWithPlayTimes(500, 0)));
    kt::init();
    clock().advanceSeconds(10);
    eng::Director director;
    nOnPause();
    nOnResume();
    nOnExit();
    clock().advanceSeconds(3);  // both workers have had their turn
    const SaveRecord saved = storedRecord();
    EXPECT_EQ(saved._playTime, 510);
    EXPECT_EQ(saved._tempPlayTime, 0);

    // The next start finds the run once.
    kt::init();
    EXPECT_EQ(SaveData::_playTime, 510);
}

TEST_F(RunClockTest, ExitBeforeTheSaveIsLoadedStoresNothing) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: nothing loaded yet
    EXPECT_EXIT(
        {
            const std::string record = encode(changedRecord());
            put(SaveData::kSaveKey, record);
            eng::Director director;
            nOnExit();
            director.mainLoopStep(0);
            clock().advanceSeconds(3);
            if (SaveData::isInit()) finishChild(false, "the save was loaded");
            if (stored() != record) finishChild(false, "the stored record changed");
            if (store->writes != 0) finishChild(false, "the store was written");
            if (!director.isEnded()) finishChild(false, "the engine did not end");
            if (!log.contains("exit")) finishChild(false, "no exit line");
            finishChild(true, "nothing stored");
        },
        ::testing::ExitedWithCode(0), "ok: nothing stored");
}

TEST_F(RunClockTest, PauseBeforeTheSaveIsLoadedWaitsForIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            put(SaveData::kSaveKey, encode(recordWithPlayTimes(500, 0)));
            const int pausedAt = getLocalTime();
            nOnPause();
            clock().advanceSeconds(5);
            if (log.contains("pause")) finishChild(false, "paused before the load");
            kt::init();
            clock().advanceSeconds(1);
            if (!log.contains("pause")) finishChild(false, "the pause was lost");
            SaveRecord saved;
            saverecord::parse(stored(), saved);
            // Paused before the clock started: nothing of this run is play time.
            if (saved._tempPlayTime != 0 || saved._lastPauseTime != std::to_string(pausedAt))
                finishChild(false, "the pause was not stored");
            if (kt::getRunTime() != 0) finishChild(false, "the clock ran in the background");
            finishChild(true, "pause kept");
        },
        ::testing::ExitedWithCode(0), "ok: pause kept");
}

}  // namespace
