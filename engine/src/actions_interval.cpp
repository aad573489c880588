/*
 * Changes a node's properties over time and combines actions into larger ones. A simple action
 * records the target's state in startWithTarget() and computes each value from that record and the
 * progress t in update(). Sequence, Spawn and Repeat turn their own t back into a time and share
 * it out among their children, each of which is started, updated, finished with update(1) and
 * stopped. RepeatForever has no end to measure progress against, so it drives its inner action
 * through step().
 */
#include "engine/actions_interval.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/node.h"

namespace eng {
namespace {

// T only gives the null the caller's return type. The null travels outwards: a Sequence, Spawn,
// Repeat or ease around such an action returns null from its own reverse() too.
template <class T>
T* noReverse(const char* name) {
    log(LogLevel::Error, "engine", std::string(name) + " has no reverse; use a \"By\" action");
    return nullptr;
}

Vec2 lerp(Vec2 from, Vec2 to, float t) {
    // Returning the end value itself at t = 1 keeps rounding out of the final position. Other
    // values of t are not clamped, so an ease that leaves the range 0 to 1 carries the result past
    // either end.
    return t == 1.0f ? to : from + (to - from) * t;
}
float lerp(float from, float to, float t) {
    return t == 1.0f ? to : from + (to - from) * t;
}

uint8_t lerpChannel(uint8_t from, uint8_t to, float t) {
    // Clamping matters because an ease can overshoot: from 0 to 255 at t = 1.088 the value is
    // about 277, and converting a float outside the range of uint8_t is undefined.
    const float value = std::round(lerp(float(from), float(to), t));
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

// Collects actions for a Sequence or Spawn; any null makes the whole one fail.
bool collect(const std::vector<FiniteTimeAction*>& in, std::vector<RefPtr<FiniteTimeAction>>& out,
             const char* what) {
    for (FiniteTimeAction* action : in) {
        if (!action) {
            log(LogLevel::Error, "engine", std::string(what) + ": one of the actions is null");
            return false;
        }
        out.emplace_back(action);
    }
    return true;
}

// A sequence is undone from its last step to its first, so it asks for backwards order: A then B
// becomes B reversed, then A reversed. The children of a spawn start together, so their order is
// kept. One child without a reverse makes the whole result null.
template <class Result>
Result* reversedAll(const std::vector<RefPtr<FiniteTimeAction>>& actions, bool backwards) {
    std::vector<FiniteTimeAction*> reversed;
    for (const auto& action : actions) {
        FiniteTimeAction* r = action->reverse();
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    if (backwards) std::reverse(reversed.begin(), reversed.end());
    return Result::create(std::move(reversed));
}

template <class Result>
Result* clonedAll(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : actions) copies.push_back(action->clone());
    return Result::create(std::move(copies));
}

}  // namespace

// --- moves -----------------------------------------------------------------------------------

MoveTo* MoveTo::create(float duration, Vec2 position) {
    return createObject<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, Vec2 position) {
    end_ = position;
    return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The start is read when the action starts, not when it is created, so inside a sequence the
    // move begins wherever the earlier actions left the target.
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (target_) target_->setPosition(lerp(start_, end_, t));
}

MoveTo* MoveTo::clone() const {
    return create(getDuration(), end_);
}
MoveTo* MoveTo::reverse() const {
    return noReverse<MoveTo>("MoveTo");
}

MoveBy* MoveBy::create(float duration, Vec2 delta) {
    return createObject<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, Vec2 delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // start_ is the origin of the path and previous_ the position this action set last. They must
    // begin equal, or the first update would take the difference for movement from outside.
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    // Whatever moved the target since the last step moves the path along with it.
    start_ += target_->getPosition() - previous_;
    // From 0 with a delta of 100, t = 0.4 puts the target at 40. If something else then moves it
    // to 50, start_ becomes 10 and t = 0.5 puts it at 60. This is how two relative moves on one
    // node add up.
    previous_ = start_ + delta_ * t;
    target_->setPosition(previous_);
}

MoveBy* MoveBy::clone() const {
    return create(getDuration(), delta_);
}
MoveBy* MoveBy::reverse() const {
    return create(getDuration(), -delta_);
}

JumpBy* JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    return createObject<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, Vec2 delta, float height, int jumps) {
    delta_ = delta;
    height_ = height;
    // At least one jump, so a zero or negative count still gives a single arc.
    jumps_ = std::max(1, jumps);
    return initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void JumpBy::update(float t) {
    if (!target_) return;
    // hop is the progress within the current jump, and 4 * hop * (1 - hop) is a parabola that is 0
    // at both ends and 1 in the middle. With two jumps, t = 0.25 gives hop 0.5, the top of the
    // first arc, where the lift equals height_.
    const float hop = std::fmod(t * jumps_, 1.0f);
    const float lift = t == 1.0f ? 0 : height_ * 4 * hop * (1 - hop);
    // previous_ includes the lift, so the difference holds just what others moved and the arc
    // itself does not drift into start_.
    start_ += target_->getPosition() - previous_;
    previous_ = start_ + Vec2(delta_.x * t, delta_.y * t + lift);
    // Lands exactly on the end of the path, with no lift and no rounding from the multiplication.
    if (t == 1.0f) previous_ = start_ + delta_;
    target_->setPosition(previous_);
}

JumpBy* JumpBy::clone() const {
    return create(getDuration(), delta_, height_, jumps_);
}
JumpBy* JumpBy::reverse() const {
    return create(getDuration(), -delta_, height_, jumps_);
}

JumpTo* JumpTo::create(float duration, Vec2 position, float height, int jumps) {
    return createObject<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(float duration, Vec2 position, float height, int jumps) {
    end_ = position;
    // The distance depends on where the target stands, so it stays zero until startWithTarget()
    // works it out.
    return JumpBy::init(duration, Vec2::ZERO, height, jumps);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Needs start_, which the base call above has just read. From here the inherited update() runs
    // as for a JumpBy that ends at end_.
    delta_ = end_ - start_;
}

JumpTo* JumpTo::clone() const {
    return create(getDuration(), end_, height_, jumps_);
}
JumpTo* JumpTo::reverse() const {
    return noReverse<JumpTo>("JumpTo");
}

// --- scale and rotation ----------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createObject<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (target_) target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

ScaleTo* ScaleTo::clone() const {
    return create(getDuration(), endX_, endY_);
}
ScaleTo* ScaleTo::reverse() const {
    return noReverse<ScaleTo>("ScaleTo");
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return createObject<ScaleBy>(duration, scaleX, scaleY);
}

bool ScaleBy::init(float duration, float scaleX, float scaleY) {
    byX_ = scaleX;
    byY_ = scaleY;
    // The factors passed as end values are only placeholders: startWithTarget() replaces them
    // before an update uses them.
    return ScaleTo::init(duration, scaleX, scaleY);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // The base call must come first because it reads startX_ and startY_. A node at scale 2 with a
    // factor of 1.5 ends at 3.
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

ScaleBy* ScaleBy::clone() const {
    // Clones from the factors, since endX_ and endY_ belong to the target of the last start.
    return create(getDuration(), byX_, byY_);
}
ScaleBy* ScaleBy::reverse() const {
    // The inverse factor undoes the scaling: 2 becomes 0.5.
    return create(getDuration(), 1 / byX_, 1 / byY_);
}

RotateTo* RotateTo::create(float duration, float degrees) {
    return createObject<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees) {
    end_ = degrees;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = std::fmod(target->getRotation(), 360.0f);
    // Picks the shorter way round. From 350 to 10 the difference is -340, which becomes +20, so
    // the node turns on to 370, the same direction as 10. A difference of exactly 180 either way
    // is kept.
    delta_ = std::fmod(end_ - start_, 360.0f);
    if (delta_ > 180) delta_ -= 360;
    if (delta_ < -180) delta_ += 360;
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateTo* RotateTo::clone() const {
    return create(getDuration(), end_);
}
RotateTo* RotateTo::reverse() const {
    return noReverse<RotateTo>("RotateTo");
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return createObject<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees) {
    delta_ = degrees;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The angle is not reduced to one turn here, so a change of 720 really turns the node twice.
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateBy* RotateBy::clone() const {
    return create(getDuration(), delta_);
}
RotateBy* RotateBy::reverse() const {
    return create(getDuration(), -delta_);
}

// --- opacity and colour ----------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return createObject<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity) {
    to_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(lerpChannel(from_, to_, t));
}

FadeTo* FadeTo::clone() const {
    return create(getDuration(), to_);
}
FadeTo* FadeTo::reverse() const {
    return noReverse<FadeTo>("FadeTo");
}

FadeIn* FadeIn::create(float duration) {
    // The value goes to FadeTo::init() as the end opacity. The fade starts from the target's
    // current opacity, not from 0.
    return createObject<FadeIn>(duration, uint8_t{255});
}

FadeIn* FadeIn::clone() const {
    return create(getDuration());
}
FadeTo* FadeIn::reverse() const {
    // Unlike a plain FadeTo, this has a reverse because its end is fixed: the reverse fades to 0,
    // whatever the opacity was before the fade in.
    return FadeOut::create(getDuration());
}

FadeOut* FadeOut::create(float duration) {
    return createObject<FadeOut>(duration, uint8_t{0});
}

FadeOut* FadeOut::clone() const {
    return create(getDuration());
}
FadeTo* FadeOut::reverse() const {
    return FadeIn::create(getDuration());
}

TintTo* TintTo::create(float duration, Color3B color) {
    return createObject<TintTo>(duration, color);
}

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    return create(duration, Color3B{r, g, b});
}

bool TintTo::init(float duration, Color3B color) {
    to_ = color;
    return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    target_->setColor({lerpChannel(from_.r, to_.r, t), lerpChannel(from_.g, to_.g, t),
                       lerpChannel(from_.b, to_.b, t)});
}

TintTo* TintTo::clone() const {
    return create(getDuration(), to_);
}
TintTo* TintTo::reverse() const {
    return noReverse<TintTo>("TintTo");
}

DelayTime* DelayTime::create(float duration) {
    return adoptObject(new DelayTime(), [&](DelayTime& d) { return d.initWithDuration(duration); });
}

DelayTime* DelayTime::clone() const {
    return create(getDuration());
}
DelayTime* DelayTime::reverse() const {
    // Waiting is the same in both directions, and a copy keeps a reversed sequence at its full
    // length.
    return clone();
}

// --- composition -----------------------------------------------------------------------------

Sequence* Sequence::create(std::vector<FiniteTimeAction*> actions) {
    return createObject<Sequence>(std::move(actions));
}

bool Sequence::init(std::vector<FiniteTimeAction*> actions) {
    if (!collect(actions, actions_, "Sequence")) return false;
    float total = 0;
    // An empty list gives a sequence of zero length.
    for (const auto& action : actions_) total += action->getDuration();
    return initWithDuration(total);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStart_ = 0;
    // No child is started here. advance() starts each one when its turn comes, so that it reads
    // the state left by the child before it.
    currentStarted_ = false;
}

void Sequence::stop() {
    // At most one child is running at a time. Clearing currentStarted_ afterwards also tells
    // advance(), if it is waiting in that child's update(), that the sequence was stopped.
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

// Time only moves forward: each action is started, stepped, finished with update(1) and
// stopped in turn, so an instant action fires exactly once even on a long frame.
void Sequence::update(float t) {
    const double now = static_cast<double>(t) * getDuration();
    // Most frames fall inside the action already playing (started means current_ is in range).
    if (currentStarted_ && target_ && !(t >= 1)) {
        FiniteTimeAction* action = actions_[current_].get();
        const double length = action->getDuration();
        // The opposite of the end test in advance(), so a child that is due to finish falls
        // through to the loop there.
        if (!(now + kEndTolerance >= currentStart_ + length)) {
            action->update(static_cast<float>((now - currentStart_) / length));
            return;
        }
    }
    advance(t, now);
}

void Sequence::advance(float t, double now) {
    // One call may finish several children. With lengths 1, 0 and 2, t = 0.5 means 1.5 seconds:
    // the first child ends, the second starts and ends at once, and the third gets (1.5 - 1) / 2 =
    // 0.25.
    while (target_ && current_ < actions_.size()) {
        FiniteTimeAction* action = actions_[current_].get();
        const double length = action->getDuration();
        if (!currentStarted_) {
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        // t >= 1 finishes every remaining child, even if the summed lengths are off by rounding. A
        // child of zero length passes the test as soon as its turn comes, so the division below
        // does not meet a zero length.
        if (t >= 1 || now + kEndTolerance >= currentStart_ + length) {
            action->update(1);
            if (!currentStarted_) return;  // the update stopped this sequence
            action->stop();
            currentStarted_ = false;
            // The next start comes from the lengths and not from now, so the time a frame runs
            // past one child counts towards the next.
            currentStart_ += length;
            ++current_;
            continue;
        }
        action->update(static_cast<float>((now - currentStart_) / length));
        return;
    }
}

Sequence* Sequence::clone() const {
    return clonedAll<Sequence>(actions_);
}
Sequence* Sequence::reverse() const {
    return reversedAll<Sequence>(actions_, true);
}

Spawn* Spawn::create(std::vector<FiniteTimeAction*> actions) {
    return createObject<Spawn>(std::move(actions));
}

bool Spawn::init(std::vector<FiniteTimeAction*> actions) {
    if (!collect(actions, actions_, "Spawn")) return false;
    float longest = 0;
    // The spawn lasts as long as its longest child; the shorter ones are finished early in
    // update().
    for (const auto& action : actions_) longest = std::max(longest, action->getDuration());
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (auto& action : actions_) action->startWithTarget(target);
}

void Spawn::stop() {
    // finished_ gets its size in startWithTarget(), so the second bound covers a stop() before any
    // start.
    for (std::size_t i = 0; i < actions_.size() && i < finished_.size(); ++i)
        if (!finished_[i]) actions_[i]->stop();
    // Marks everything finished so that an update() loop still running, or a second stop(), passes
    // over the children.
    finished_.assign(actions_.size(), true);
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const double now = static_cast<double>(t) * getDuration();
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (!target_) return;
        if (finished_[i]) continue;
        const double length = actions_[i]->getDuration();
        if (t >= 1 || now + kEndTolerance >= length) {
            // Marked before update(1): if that call stops this spawn, stop() skips this child, and
            // it is stopped once, below.
            finished_[i] = true;
            actions_[i]->update(1);
            actions_[i]->stop();
        } else {
            // A child of 1 second in a spawn of 2 is halfway at t = 0.25 and finishes at t = 0.5.
            actions_[i]->update(static_cast<float>(now / length));
        }
    }
}

Spawn* Spawn::clone() const {
    return clonedAll<Spawn>(actions_);
}
Spawn* Spawn::reverse() const {
    return reversedAll<Spawn>(actions_, false);
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createObject<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        log(LogLevel::Error, "engine", "Repeat: the action is null");
        return false;
    }
    inner_ = action;
    times_ = times;
    // Zero times gives zero length, and startWithTarget() then leaves the inner action alone.
    return initWithDuration(action->getDuration() * times);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (completed_ < times_ && inner_->getTarget()) inner_->stop();
    // Counts all rounds as done, which is how update() notices that the inner action's own update
    // stopped this repeat.
    completed_ = times_;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    const double length = inner_->getDuration();
    const double now = static_cast<double>(t) * getDuration();
    // A long frame may cover several rounds. With 3 rounds of 1 second and 2.5 seconds gone, two
    // rounds are finished here and the third gets 0.5. An inner action of zero length runs all its
    // rounds in one call.
    while (target_ && completed_ < times_) {
        const double loopStart = completed_ * length;
        if (t >= 1 || now + kEndTolerance >= loopStart + length) {
            inner_->update(1);
            if (completed_ >= times_) return;  // the update stopped this repeat
            inner_->stop();
            // Starting again makes the inner action read the target afresh, so a MoveBy goes on
            // from where the last round ended. After the last round it stays stopped.
            if (++completed_ < times_) inner_->startWithTarget(target_);
            continue;
        }
        inner_->update(static_cast<float>((now - loopStart) / length));
        return;
    }
}

Repeat* Repeat::clone() const {
    return create(inner_->clone(), times_);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* reversed = inner_->reverse();
    return reversed ? create(reversed, times_) : nullptr;
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createObject<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
    if (!action) {
        log(LogLevel::Error, "engine", "RepeatForever: the action is null");
        return false;
    }
    inner_ = action;
    setEndless();
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (inner_->getTarget()) inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    // The inner step may have stopped this action, in which case the target is gone and no new
    // round may start.
    if (!target_ || !inner_->isDone()) return;
    const double length = inner_->getDuration();
    // Read before the restart, which sets the inner elapsed time back to 0. A 1 second action that
    // has reached 3.2 is over by 2.2, so the new round is stepped by 0.2 and the two whole rounds
    // are dropped.
    const double over = inner_->getElapsed() - length;
    inner_->stop();
    inner_->startWithTarget(target_);
    // The time past the end starts the next round (at most one round per frame).
    if (over > 0 && length > 0) inner_->step(static_cast<float>(std::fmod(over, length)));
}

RepeatForever* RepeatForever::clone() const {
    return create(inner_->clone());
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* reversed = inner_->reverse();
    return reversed ? create(reversed) : nullptr;
}

}  // namespace eng
