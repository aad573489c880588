#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <stop_token>
#include <thread>

namespace eng {

// The one clock every time reading and every sleep of the game goes through.
class Clock {
public:
    virtual ~Clock() = default;
    // Wall-clock time since the Unix epoch, in microseconds.
    virtual int64_t nowMicros() const = 0;
    virtual void sleepFor(std::chrono::microseconds duration) = 0;
    // Sleeps until the clock reads `micros` (returns at once when it already does). A thread
    // that gets here late still wakes at its deadline, not a whole duration after it.
    virtual void sleepUntil(int64_t micros) {
        const int64_t now = nowMicros();
        if (micros > now) sleepFor(std::chrono::microseconds(micros - now));
    }
    // Like sleepUntil, but returns early once `stop` is requested; false when it did.
    virtual bool sleepUntil(int64_t micros, std::stop_token stop) = 0;
    // Said by a worker before work whose outcome nothing reads before `micros` and that ends
    // when the worker sleeps again (a save's commit): a clock that keeps the game's threads in
    // step may then let the game go on up to `micros` meanwhile. True when it does.
    virtual bool workAheadUntil(int64_t micros) {
        (void)micros;
        return false;
    }

    int64_t nowSeconds() const { return nowMicros() / 1000000; }
    int64_t nowMillis() const { return nowMicros() / 1000; }
    void sleepSeconds(double seconds) {
        sleepFor(std::chrono::microseconds(static_cast<int64_t>(seconds * 1e6)));
    }
};

class SystemClock final : public Clock {
public:
    int64_t nowMicros() const override;
    void sleepFor(std::chrono::microseconds duration) override;
    bool sleepUntil(int64_t micros, std::stop_token stop) override;
};

// A clock that only moves when told to. Sleepers wake when the clock passes their deadline,
// so an hour of play, saver thread and workers included, runs in well under a second.
// Threads that sleep on it (saver, pause workers) register with a WorkerScope; advance()
// returns once every registered worker is asleep again or gone, so a run stays repeatable.
// With work ahead allowed, a worker that works ahead (see Clock::workAheadUntil) counts as
// asleep until the moment it named, and reads the clock as it stood when it began: what it
// computes from the time is what it would have computed had the game waited for it.
class ManualClock final : public Clock {
public:
    explicit ManualClock(int64_t startMicros = 0);
    int64_t nowMicros() const override;
    void sleepFor(std::chrono::microseconds duration) override;
    void sleepUntil(int64_t micros) override;
    bool sleepUntil(int64_t micros, std::stop_token stop) override;

    void setNowMicros(int64_t micros);
    void advance(std::chrono::microseconds step);
    void advanceSeconds(double seconds) {
        advance(std::chrono::microseconds(static_cast<int64_t>(seconds * 1e6)));
    }
    // Waits (in real time, bounded) until every registered worker sleeps past now or is gone.
    bool settle(std::chrono::milliseconds realTimeout = std::chrono::milliseconds(5000));

    void addWorker();
    void removeWorker();

    bool workAheadUntil(int64_t micros) override;
    // Off at first: then everything a worker does is done when advance() returns, as a test
    // that reads the store right after expects. A long simulation turns it on.
    void allowWorkAhead(bool allowed);

private:
    bool sleeperDue() const;  // with the mutex held
    // Ends the calling thread's work ahead, with the mutex held; the time it read meanwhile
    // (now, when it was not working ahead).
    int64_t endWorkAhead();

    mutable std::mutex mutex_;
    std::condition_variable_any wake_;  // also wakes a sleeper asked to stop
    std::condition_variable idle_;
    std::atomic<int64_t> now_;          // written with the mutex held
    std::multiset<int64_t> deadlines_;  // of the threads asleep on this clock, or working ahead
    int workers_ = 0;
    bool workAheadAllowed_ = false;
    struct WorkAhead {
        std::multiset<int64_t>::iterator deadline;
        int64_t startedAt;  // what the clock reads for the worker meanwhile
    };
    std::map<std::thread::id, WorkAhead> workingAhead_;
    std::atomic<std::size_t> threadsWorkingAhead_{0};  // its size, for the reads without the lock
};

// Installs a clock for the whole process; the default is the system clock.
Clock& clock();
void setClock(Clock* clock);  // nullptr restores the system clock

// Starts a thread that sleeps on the engine clock (saver, pause and resume work). It counts
// as a clock worker from before it starts until its body returns (see ManualClock::advance).
std::thread startWorker(std::function<void()> body);

}  // namespace eng
