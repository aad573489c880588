/*
 * Checks the two process-wide rules the shell relies on: a reset puts static state and host
 * methods back to their starting values, and a frame runs under the save store's lock. The first
 * test dirties the statics, resets and reads them back; the second probes the lock from another
 * thread during and after a guarded frame.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "app/ProcessRules.h"
#include "host/bridge.h"
#include "mainscreen/MyMainMenu.h"
#include "rules/GlobalVariable.h"
#include "save/SaveData.h"

namespace {

// What a run leaves behind in the statics, and what a new process finds instead.
TEST(ProcessRules, ResetGivesWhatANewProcessStartsWith) {
    SaveData::_stageIndex = 42;
    SaveData::heroLv(3) = 17;
    SaveData::_save = true;
    SaveData::_isNeedSound = true;
    GlobalVariable::rewardDatas.push_back({"icon.png", "x1", {1, 2}});
    GlobalVariable::damageDatas.push_back({5, {1, 2}, true});
    GlobalVariable::offlineTime = 300;
    MyMainMenu::setNickname = true;
    MyMainMenu::_messageType = 9;
    // The removal has to succeed, or finding the method after the reset would prove nothing.
    ASSERT_TRUE(
        host::removeStaticMethod(host::kActivityClass, "getAboutString", "()Ljava/lang/String;"));

    kt::resetToFreshProcess();

    EXPECT_EQ(SaveData::_stageIndex, 0);
    // An unset hero level is -1, not 0.
    EXPECT_EQ(SaveData::heroLv(3), -1);
    EXPECT_FALSE(SaveData::_save);
    EXPECT_FALSE(SaveData::_isNeedSound);
    EXPECT_TRUE(GlobalVariable::rewardDatas.empty());
    EXPECT_TRUE(GlobalVariable::damageDatas.empty());
    EXPECT_EQ(GlobalVariable::offlineTime, 0);
    EXPECT_FALSE(MyMainMenu::setNickname);
    EXPECT_EQ(MyMainMenu::_messageType, 0);
    EXPECT_NE(
        host::findStaticMethod(host::kActivityClass, "getAboutString", "()Ljava/lang/String;"),
        nullptr);
}

// The frame guard holds the store lock while the frame runs, and only then.
TEST(ProcessRules, FrameGuardHoldsTheStoreLockThroughTheFrame) {
    // A second thread has to ask: try_lock from the holding thread is undefined for a plain mutex
    // and succeeds on a recursive one.
    auto lockIsFree = [] {
        std::atomic<bool> free{false};
        std::thread other([&] {
            if (SaveData::storeLock().try_lock()) {
                free = true;
                SaveData::storeLock().unlock();
            }
        });
        other.join();
        return free.load();
    };
    bool ran = false;
    // Starts as true so that a frame that never ran fails the check below.
    bool freeDuringFrame = true;
    kt::guardFrame([&] {
        ran = true;
        freeDuringFrame = lockIsFree();
    });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(freeDuringFrame);
    EXPECT_TRUE(lockIsFree());
}

}  // namespace
