#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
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

private:
    bool sleeperDue() const;  // with the mutex held

    mutable std::mutex mutex_;
    std::condition_variable_any wake_;  // also wakes a sleeper asked to stop
    std::condition_variable idle_;
    int64_t now_;
    std::multiset<int64_t> deadlines_;  // of the threads asleep on this clock
    int workers_ = 0;
};

// Installs a clock for the whole process; the default is the system clock.
Clock& clock();
void setClock(Clock* clock);  // nullptr restores the system clock

// Starts a thread that sleeps on the engine clock (saver, pause and resume work). It counts
// as a clock worker from before it starts until its body returns (see ManualClock::advance).
std::thread startWorker(std::function<void()> body);

}  // namespace eng
