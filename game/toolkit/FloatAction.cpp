/*
 * Adds a sine offset to the target's height on each update. It remembers where it last put the
 * target, so any difference found on the next update is another action's move and is carried into
 * the base position.
 */
#include "toolkit/FloatAction.h"

#include <cmath>
#include <numbers>

#include "engine/node.h"

namespace kt {

FloatAction* FloatAction::create(float duration, float amplitude) {
    return eng::adoptObject(new FloatAction(),
                            [&](FloatAction& action) { return action.init(duration, amplitude); });
}

bool FloatAction::init(float duration, float amplitude) {
    this->amplitude = amplitude;
    return initWithDuration(duration);
}

FloatAction* FloatAction::clone() const {
    return create(getDuration(), amplitude);
}

FloatAction* FloatAction::reverse() const {
    return create(getDuration(), -amplitude);
}

void FloatAction::startWithTarget(eng::Node* target) {
    eng::ActionInterval::startWithTarget(target);
    startPosition = previousPosition = target->getPosition();
}

void FloatAction::update(float t) {
    if (!target_) return;
    const eng::Vec2 current = target_->getPosition();
    // If another action moved the target 3 to the right since the last update, the base moves 3
    // too.
    startPosition += current - previousPosition;
    // With amplitude 10 the lift is 10 at t = 0.25, 0 at 0.5 and -10 at 0.75.
    const float lift = std::sin(t * 2 * std::numbers::pi_v<float>) * amplitude;
    const eng::Vec2 next = startPosition + eng::Vec2(0, lift);
    target_->setPosition(next);
    previousPosition = next;
}

}  // namespace kt
