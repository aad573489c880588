#include <atomic>
#include <chrono>
#include <semaphore>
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

// The saver's commit, run beside the frames: the game waits for it only at the moment it named,
// and what it reads of the clock meanwhile is the moment it began.
TEST(ManualClock, AWorkerWorkingAheadHoldsTheGameUpOnlyAtTheMomentItNamed) {
    eng::ManualClock clock(1000000);
    ClockInstall install(clock);
    clock.allowWorkAhead(true);
    std::binary_semaphore commit{0};
    std::atomic<bool> wentAhead{false};
    std::atomic<int64_t> readWhileAhead{-1}, wokeNextAt{-1};
    std::thread worker = eng::startWorker([&] {
        eng::clock().sleepUntil(2000000);
        wentAhead = eng::clock().workAheadUntil(3000000);
        commit.acquire();
        readWhileAhead = eng::clock().nowMicros();
        eng::clock().sleepFor(std::chrono::seconds(1));  // counted from when it began: 3 s
        wokeNextAt = eng::clock().nowMicros();
    });
    clock.advanceSeconds(1);                                  // 2 s: it wakes and works ahead, held
    EXPECT_TRUE(clock.settle(std::chrono::milliseconds(0)));  // the game need not wait
    clock.advanceSeconds(0.5);
    EXPECT_EQ(readWhileAhead, -1);  // still held, and the game went on
    commit.release();
    clock.advanceSeconds(0.75);  // 3.25 s: past the moment it named, so the game waits for it
    EXPECT_EQ(readWhileAhead, 2000000);
    EXPECT_EQ(wokeNextAt, 3250000);
    EXPECT_TRUE(wentAhead);
    worker.join();
}

TEST(ManualClock, WithoutWorkAheadAllowedTheGameWaitsForEveryWorker) {
    eng::ManualClock clock(1000000);
    ClockInstall install(clock);
    std::atomic<bool> wentAhead{true}, done{false};
    std::thread worker = eng::startWorker([&] {
        eng::clock().sleepUntil(2000000);
        wentAhead = eng::clock().workAheadUntil(3000000);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a slow commit
        done = true;
    });
    clock.advanceSeconds(1);
    EXPECT_FALSE(wentAhead);
    EXPECT_TRUE(done);  // advance() returned only once the work was done
    EXPECT_EQ(clock.nowMicros(), 2000000);
    worker.join();
}

}  // namespace
