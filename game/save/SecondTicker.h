#pragma once
#include <algorithm>
#include <cstdint>
#include <stop_token>
#include <utility>

#include "engine/clock.h"

// Wakes once a second on the engine clock, counting from when it was made: a thread that
// starts a little late still wakes one second after its event, not one second after it ran.
class SecondTicker {
public:
    SecondTicker() : next_(eng::clock().nowMicros()) {}

    void sleep() {
        advance();
        eng::clock().sleepUntil(next_);
    }
    // False when `stop` was requested before the second was up.
    bool sleep(std::stop_token stop) {
        advance();
        return eng::clock().sleepUntil(next_, std::move(stop));
    }

    // The earliest the next sleep can end (later, if the clock moves on before it starts).
    int64_t nextTick() const { return std::max(next_ + kSecond, eng::clock().nowMicros()); }

private:
    void advance() {
        next_ = nextTick();  // after a long stall, no burst of catching up
    }

    static constexpr int64_t kSecond = 1000000;
    int64_t next_;
};
