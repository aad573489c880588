#pragma once
#include "engine/ref.h"

namespace eng {

class Node;

// A change applied to a node over time. The node steps it once a frame (Node::runAction).
//   startWithTarget(node)  takes the node and reads its start values;
//   step(dt)               advances by a frame;
//   update(t)              applies progress t (0 at the start, 1 at the end; easing may
//                          overshoot);
//   stop()                 lets go of the node.
// clone() and reverse() return new autoreleased actions; reverse() gives null (with a log
// line) for actions that have no reverse (the "To" actions).
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual Action* clone() const = 0;
    virtual Action* reverse() const = 0;
    virtual void startWithTarget(Node* target) { target_ = target; }
    virtual void stop() { target_ = nullptr; }
    virtual void step(float dt) = 0;
    virtual void update(float t) { (void)t; }
    virtual bool isDone() const = 0;

    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    // An idle action's step does nothing for now (a paused timeline); the scheduler does not
    // step a node whose actions are all idle.
    bool isIdle() const { return idle_; }
    // Never done: its isDone() is always false, so the scheduler does not ask after each step.
    bool isEndless() const { return endless_; }

protected:
    Action() = default;
    void setIdle(bool idle);  // an action whose step may do nothing says when that changes
    void setEndless() { endless_ = true; }
    Node* target_ = nullptr;

private:
    int tag_ = INVALID_TAG;
    bool idle_ = false;
    bool endless_ = false;
};

// An action with a known duration in seconds (the only kind a Sequence or Spawn can hold).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override = 0;

protected:
    float duration_ = 0;
};

// A timed action: each step adds dt to the elapsed time and calls update with the progress
// elapsed / duration, clamped to 1. The first step counts too, so a 1 s action at 60 frames a
// second reaches its end on its 60th frame.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);
    void startWithTarget(Node* target) override;
    // Final, like isDone: the wrappers that step an inner action (RepeatForever) and this
    // step's own test of the end are then plain calls.
    void step(float dt) final {
        elapsed_ += dt;
        const double progress = isDone() ? 1.0 : elapsed_ / duration_;
        update(static_cast<float>(progress));
    }
    bool isDone() const final { return elapsed_ + kEndTolerance >= duration_; }
    double getElapsed() const { return elapsed_; }
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override = 0;

    // Frame times are float sums: this much short of the duration counts as the end.
    static constexpr double kEndTolerance = 1e-5;

private:
    double elapsed_ = 0;
};

// Done in one step (on its first frame).
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) final;
    bool isDone() const final { return done_; }
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override = 0;

private:
    bool done_ = false;
};

}  // namespace eng
