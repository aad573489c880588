/*
 * Wraps an interval action so that its progress follows a curve. ActionEase takes its duration
 * from the inner action, starts and stops that action along with itself, and passes its own
 * progress through the subclass's ease() before handing it to the inner update(). The curves come
 * in pairs, and reverse() wraps the reversed inner action in the partner curve.
 */
#include "engine/actions_ease.h"

#include <cmath>
#include <numbers>

#include "engine/log.h"

namespace eng {
namespace {

constexpr float kBackOvershoot = 1.70158f;
constexpr float kHalfPi = static_cast<float>(std::numbers::pi / 2);

template <class Ease, class... Args>
Ease* makeEase(ActionInterval* inner, Args... args) {
    return adoptObject(new Ease(), [&](Ease& ease) { return ease.init(inner, args...); });
}

// When the inner action has no reverse, as with MoveTo, the null is passed on here, so create()
// does not log a second error about a null action.
template <class Ease, class... Args>
Ease* easeOfReverse(const ActionInterval* inner, Args... args) {
    ActionInterval* reversed = inner->reverse();
    return reversed ? Ease::create(reversed, args...) : nullptr;
}

}  // namespace

bool ActionEase::init(ActionInterval* inner) {
    if (!inner) {
        log(LogLevel::Error, "engine", "easing: the action is null");
        return false;
    }
    inner_ = inner;
    return initWithDuration(inner->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    if (inner_->getTarget()) inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The curve is bypassed at the end, so rounding in ease() cannot leave the inner action short
    // of its final value.
    inner_->update(t >= 1 ? 1 : ease(t));
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    EaseIn* ease = makeEase<EaseIn>(action);
    if (ease) ease->rate_ = rate;
    return ease;
}

float EaseIn::ease(float t) const {
    // With rate 2, half the time gives a quarter of the way: 0.5 becomes 0.25.
    return std::pow(t, rate_);
}
EaseIn* EaseIn::clone() const {
    return create(inner_->clone(), rate_);
}
ActionEase* EaseIn::reverse() const {
    return easeOfReverse<EaseOut>(inner_.get(), rate_);
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    EaseOut* ease = makeEase<EaseOut>(action);
    if (ease) ease->rate_ = rate;
    return ease;
}

float EaseOut::ease(float t) const {
    // The inverse function of EaseIn at the same rate: with rate 2, 0.25 becomes 0.5.
    return std::pow(t, 1 / rate_);
}
EaseOut* EaseOut::clone() const {
    return create(inner_->clone(), rate_);
}
ActionEase* EaseOut::reverse() const {
    return easeOfReverse<EaseIn>(inner_.get(), rate_);
}

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
    return makeEase<EaseSineOut>(action);
}
float EaseSineOut::ease(float t) const {
    return std::sin(t * kHalfPi);
}
EaseSineOut* EaseSineOut::clone() const {
    return create(inner_->clone());
}
ActionEase* EaseSineOut::reverse() const {
    return easeOfReverse<EaseSineIn>(inner_.get());
}

EaseSineIn* EaseSineIn::create(ActionInterval* action) {
    return makeEase<EaseSineIn>(action);
}
float EaseSineIn::ease(float t) const {
    return 1 - std::cos(t * kHalfPi);
}
EaseSineIn* EaseSineIn::clone() const {
    return create(inner_->clone());
}
ActionEase* EaseSineIn::reverse() const {
    return easeOfReverse<EaseSineOut>(inner_.get());
}

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    return makeEase<EaseBackOut>(action);
}

float EaseBackOut::ease(float t) const {
    t -= 1;
    // With t shifted to run from -1 to 0, the curve passes 1 and comes back: halfway, t is -0.5
    // and the result is about 1.088.
    return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}

EaseBackOut* EaseBackOut::clone() const {
    return create(inner_->clone());
}
ActionEase* EaseBackOut::reverse() const {
    return easeOfReverse<EaseBackIn>(inner_.get());
}

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
    return makeEase<EaseBackIn>(action);
}

float EaseBackIn::ease(float t) const {
    // Goes below 0 before it rises: at t = 0.5 the result is about -0.088, so the inner action
    // must accept progress outside 0 to 1.
    return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}

EaseBackIn* EaseBackIn::clone() const {
    return create(inner_->clone());
}
ActionEase* EaseBackIn::reverse() const {
    return easeOfReverse<EaseBackOut>(inner_.get());
}

}  // namespace eng
