/*
 * Interpolates linearly from one value to the other as run() adds up time. init() fixes the
 * duration, and getNumber() only reads.
 */
#include "toolkit/KtCounter.h"

namespace kt {
namespace {

bool strictlyBetween(float value, float a, float b) {
    return (a < value && value < b) || (b < value && value < a);
}

}  // namespace

KtCounter* KtCounter::create(float from, float to, float seconds, float via) {
    return eng::adoptObject(
        new KtCounter(), [&](KtCounter& counter) { return counter.init(from, to, seconds, via); });
}

bool KtCounter::init(float from, float to, float seconds, float via) {
    time = 0;
    this->from = from;
    this->to = to;
    if (from == to) {
        duration = 0;
    } else if (strictlyBetween(via, from, to)) {
        // From 0 to 100 via 25 in 2 seconds: 2 * (75 / 25 + 1) = 8 seconds.
        duration = seconds * ((to - via) / (via - from) + 1);
    } else {
        duration = seconds;
    }
    return true;
}

void KtCounter::run(float dt) {
    if (time < duration) time += dt;
}

float KtCounter::getNumber() const {
    // Returns the exact end value after time overshoots, and avoids dividing by a zero duration.
    if (isComplete()) return to;
    return from + (to - from) * time / duration;
}

bool KtCounter::isComplete() const {
    return duration <= time;
}

}  // namespace kt
