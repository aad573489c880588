/*
 * Checks both directions between the host's activity and the native functions registered for it.
 * The tests register plain recorders through host::registerNatives and then raise activity events,
 * which answer true once a matching native is there to call. The last test lets MyJni register the
 * library's own natives and follows an exit through to the director.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MyJni.h"
#include "host/bridge.h"
#include "host/natives.h"
#include "shell/shell_fixture.h"

namespace {

using HostNatives = ShellTest;

std::vector<std::string> calls;
void recordPause() {
    calls.push_back("pause");
}
void recordResume() {
    calls.push_back("resume");
}
void recordExit() {
    calls.push_back("exit");
}

TEST_F(HostNatives, ActivityCallsWhatTheLibraryRegistered) {
    // The list is global to the file and outlives a test, so it is emptied before use.
    calls.clear();
    EXPECT_FALSE(host::activityPaused());
    EXPECT_TRUE(log.contains("solvarnHost: native method nOnPause is not registered"));

    EXPECT_TRUE(host::registerNatives(host::kActivityClass, {{"nOnPause", "()V", recordPause},
                                                             {"nOnResume", "()V", recordResume},
                                                             {"nOnExit", "()V", recordExit}}));
    EXPECT_TRUE(host::activityPaused());
    EXPECT_TRUE(host::activityResumed());
    EXPECT_TRUE(host::activityExited());
    EXPECT_EQ(calls, (std::vector<std::string>{"pause", "resume", "exit"}));
}

TEST_F(HostNatives, RefusesNativesOfOtherShapes) {
    // One entry has a wrong signature and the other a null function; neither becomes callable.
    EXPECT_FALSE(host::registerNatives(
        host::kActivityClass, {{"nOnPause", "(I)V", recordPause}, {"nOnExit", "()V", nullptr}}));
    EXPECT_TRUE(log.contains("solvarnHost: cannot register native nOnPause(I)V"));
    EXPECT_FALSE(host::activityPaused());
    EXPECT_FALSE(host::activityExited());
}

// Before the save is loaded, exit through the host only ends the engine.
TEST_F(HostNatives, LibraryRegistersItsExitNative) {
    MyJni::registerNatives();
    EXPECT_TRUE(host::activityExited());
    EXPECT_TRUE(log.contains("ktGame: exit"));
    // The exit is logged at once, but the end is looked for after one more frame.
    frame();
    EXPECT_TRUE(director.isEnded());
}

}  // namespace
