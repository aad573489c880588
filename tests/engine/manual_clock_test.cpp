#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "engine/clock.h"

namespace {

struct ClockInstall {
    explicit ClockInstall(eng::Clock& c) { eng::setClock(&c); }
    ~ClockInstall() { eng::setClock(nullptr); }
};

TEST(ManualClock, WorkerWakesOnlyWhenTheClockPassesItsDeadline) {
    eng::ManualClock clock(1000000);
    ClockInstall install(clock);
    std::atomic<int> wakes{0};
    std::atomic<bool> stop{false};
    std::thread worker = eng::startWorker([&] {
        while (!stop) {
            eng::clock().sleepSeconds(1.0);
            ++wakes;
        }
    });
    ASSERT_TRUE(clock.settle());
    EXPECT_EQ(wakes, 0);
    clock.advanceSeconds(0.5);
    EXPECT_EQ(wakes, 0);
    clock.advanceSeconds(0.5);
    EXPECT_EQ(wakes, 1);  // advance() returned only after the worker slept again
    clock.advanceSeconds(10);
    EXPECT_EQ(wakes, 2);  // one sleep of a second ends once however far the clock jumps
    stop = true;
    clock.advanceSeconds(1);
    worker.join();
    EXPECT_EQ(clock.nowSeconds(), 13);
}

}  // namespace
