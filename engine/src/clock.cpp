/*
 * Supplies the current time and ways to sleep, either from the real clock or from a ManualClock
 * whose time moves only through setNowMicros() and advance(). A thread sleeping on a ManualClock
 * enters its deadline in deadlines_ and waits until now_ reaches it. advance() wakes the sleepers
 * that are due, and settle() then waits until enough deadlines lie ahead to account for every
 * registered worker. A thread working ahead leaves a deadline in the same list while it runs, so
 * it counts as idle.
 */
#include "engine/clock.h"

#include <atomic>
#include <iterator>
#include <thread>

namespace eng {

int64_t SystemClock::nowMicros() const {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

void SystemClock::sleepFor(std::chrono::microseconds duration) {
    std::this_thread::sleep_for(duration);
}

bool SystemClock::sleepUntil(int64_t micros, std::stop_token stop) {
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    const std::chrono::system_clock::time_point deadline{std::chrono::microseconds(micros)};
    // The condition is never true, so the wait ends only at the deadline or on a stop request. A
    // stop gives false even if the deadline has passed as well.
    wake.wait_until(lock, stop, deadline, [] { return false; });
    return !stop.stop_requested();
}

ManualClock::ManualClock(int64_t startMicros) : now_(startMicros) {}

// Read many times a frame, so without the lock while nobody works ahead: a thread that does
// counted itself in first, and so never takes this path.
int64_t ManualClock::nowMicros() const {
    if (threadsWorkingAhead_.load(std::memory_order_relaxed) == 0)
        return now_.load(std::memory_order_acquire);
    std::lock_guard lock(mutex_);
    const auto ahead = workingAhead_.find(std::this_thread::get_id());
    // A thread working ahead sees the time at which it began, however far now_ has moved since.
    return ahead != workingAhead_.end() ? ahead->second.startedAt : now_.load();
}

void ManualClock::sleepFor(std::chrono::microseconds duration) {
    std::unique_lock lock(mutex_);
    // Counts from the start of the work ahead, if there was one. Begun at 1000 and sleeping for
    // 800, the thread is due at 1800, even if now_ is already 1500.
    const int64_t deadline = endWorkAhead() + duration.count();
    auto entry = deadlines_.insert(deadline);
    idle_.notify_all();
    wake_.wait(lock, [&] { return now_ >= deadline; });
    // Erased by its iterator, since another sleeper may have the same deadline.
    deadlines_.erase(entry);
}

void ManualClock::sleepUntil(int64_t deadline) {
    std::unique_lock lock(mutex_);
    endWorkAhead();
    auto entry = deadlines_.insert(deadline);
    idle_.notify_all();
    wake_.wait(lock, [&] { return now_ >= deadline; });
    deadlines_.erase(entry);
}

bool ManualClock::sleepUntil(int64_t deadline, std::stop_token stop) {
    std::unique_lock lock(mutex_);
    endWorkAhead();
    auto entry = deadlines_.insert(deadline);
    idle_.notify_all();
    wake_.wait(lock, stop, [&] { return now_ >= deadline; });
    deadlines_.erase(entry);
    return !stop.stop_requested();
}

void ManualClock::setNowMicros(int64_t micros) {
    bool due = false;
    {
        std::lock_guard lock(mutex_);
        now_.store(micros, std::memory_order_release);
        due = sleeperDue();
    }
    if (due) wake_.notify_all();
}

void ManualClock::advance(std::chrono::microseconds step) {
    bool due = false;
    {
        std::lock_guard lock(mutex_);
        now_.store(now_.load(std::memory_order_relaxed) + step.count(), std::memory_order_release);
        due = sleeperDue();
    }
    // Waking sleepers whose deadline is still ahead would only cost them a context switch.
    if (due) wake_.notify_all();
    settle();
}

bool ManualClock::sleeperDue() const {
    // The list is ordered, so the first deadline is the earliest. It may belong to a thread
    // working ahead; the extra wake-up is harmless because each sleeper checks its own deadline
    // again.
    return !deadlines_.empty() && *deadlines_.begin() <= now_;
}

bool ManualClock::settle(std::chrono::milliseconds realTimeout) {
    std::unique_lock lock(mutex_);
    // A sleeper whose deadline has passed is due, not idle, until it sleeps again or leaves.
    const auto settled = [&] {
        // upper_bound leaves out deadlines equal to now_. At 100, with two workers and deadlines
        // 100 and 150, only one is ahead, so the clock is not settled.
        const auto notDue = std::distance(deadlines_.upper_bound(now_), deadlines_.end());
        return notDue >= workers_;
    };
    // Most frames wake nobody: no need to read the real clock for a deadline then.
    if (settled()) return true;
    return idle_.wait_for(lock, realTimeout, settled);
}

void ManualClock::addWorker() {
    std::lock_guard lock(mutex_);
    ++workers_;
}

bool ManualClock::workAheadUntil(int64_t micros) {
    {
        std::lock_guard lock(mutex_);
        if (!workAheadAllowed_) return false;
        endWorkAhead();
        // The deadline stands in for a sleeping thread, so settle() does not wait for this one
        // until now_ reaches micros.
        workingAhead_[std::this_thread::get_id()] = {deadlines_.insert(micros), now_};
        threadsWorkingAhead_.store(workingAhead_.size(), std::memory_order_relaxed);
    }
    idle_.notify_all();
    return true;
}

void ManualClock::allowWorkAhead(bool allowed) {
    std::lock_guard lock(mutex_);
    workAheadAllowed_ = allowed;
}

// The caller must hold mutex_. Returns the time the calling thread's work ahead began, or now_ if
// it was not working ahead.
int64_t ManualClock::endWorkAhead() {
    if (workingAhead_.empty()) return now_;
    const auto ahead = workingAhead_.find(std::this_thread::get_id());
    if (ahead == workingAhead_.end()) return now_;
    const int64_t startedAt = ahead->second.startedAt;
    deadlines_.erase(ahead->second.deadline);
    workingAhead_.erase(ahead);
    threadsWorkingAhead_.store(workingAhead_.size(), std::memory_order_relaxed);
    return startedAt;
}

void ManualClock::removeWorker() {
    {
        std::lock_guard lock(mutex_);
        // A deadline left behind would be counted in settle() in place of a worker that is still
        // busy.
        endWorkAhead();
        --workers_;
    }
    idle_.notify_all();
}

namespace {
SystemClock systemClock;
std::atomic<Clock*> installed{&systemClock};
}  // namespace

Clock& clock() {
    return *installed.load(std::memory_order_acquire);
}

void setClock(Clock* c) {
    installed.store(c ? c : &systemClock, std::memory_order_release);
}

std::thread startWorker(std::function<void()> body) {
    ManualClock* manual = dynamic_cast<ManualClock*>(&clock());
    // Registered before the thread exists, so a settle() right after startWorker() already waits
    // for it. The thread keeps this pointer and signs off from the same clock even if setClock()
    // installs another, so the clock must outlive the thread.
    if (manual) manual->addWorker();
    return std::thread([manual, body = std::move(body)] {
        body();
        if (manual) manual->removeWorker();
    });
}

}  // namespace eng
