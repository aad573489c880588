/*
 * Checks when a KtState changes state and how it counts time. A plain request waits for the next
 * run, which calls leave for the old state and then enter for the new one, while an immediate
 * request switches on the spot. stateTime restarts with a switch; totalTime goes on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/KtState.h"

namespace {

constexpr float kFrame = 1.0f / 60;

TEST(KtState, RequestDuringFrameIsEnteredAtNextRun) {
    std::vector<std::string> calls;
    kt::KtState machine([&](int s) { calls.push_back("enter " + std::to_string(s)); },
                        [&](int s) { calls.push_back("leave " + std::to_string(s)); });
    machine.run(kFrame);
    machine.run(kFrame);
    EXPECT_FLOAT_EQ(machine.stateTime, 2 * kFrame);

    // Only one request is held, so 3 is overwritten and neither entered nor left.
    machine.setState(3);
    machine.setState(4);  // the last request before a run wins
    EXPECT_EQ(machine.state, 0);
    EXPECT_TRUE(calls.empty());

    machine.run(kFrame);
    EXPECT_EQ(machine.state, 4);
    EXPECT_EQ(machine.nextState, machine.noneState);
    EXPECT_FLOAT_EQ(machine.stateTime, 0);  // the switching frame does not count
    EXPECT_EQ(calls, (std::vector<std::string>{"leave 0", "enter 4"}));

    machine.run(kFrame);
    EXPECT_FLOAT_EQ(machine.stateTime, kFrame);
    // All four runs count here, the switching one included.
    EXPECT_FLOAT_EQ(machine.totalTime, 4 * kFrame);
}

TEST(KtState, EmptyCallbacksAndImmediateSwitch) {
    // Empty callbacks are allowed, and a switch skips them.
    kt::KtState machine({}, {});
    EXPECT_EQ(machine.noneState, -255);
    machine.run(0.5f);
    // The half second spent in state 0 is cleared from stateTime but stays in totalTime, hence 0.5
    // + 0.25 at the end.
    machine.setState(2, true);
    EXPECT_EQ(machine.state, 2);
    EXPECT_FLOAT_EQ(machine.stateTime, 0);
    machine.run(0.25f);  // nothing pending: time runs on in state 2
    EXPECT_EQ(machine.state, 2);
    EXPECT_FLOAT_EQ(machine.stateTime, 0.25f);
    EXPECT_FLOAT_EQ(machine.totalTime, 0.75f);
}

}  // namespace
