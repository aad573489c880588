/*
 * Declares the actions that play over time: some change a node's position, scale, angle, opacity
 * or colour, and others combine actions. The timed ones inherit a final step() that turns elapsed
 * time into progress and calls update(), so a subclass supplies only its start values and
 * update(). Combining actions hold their inner actions by RefPtr and pass time on to them. An
 * action has one target and its own running state, so use clone() to run the same effect on
 * several nodes at once.
 */
#pragma once
#include <vector>

#include "engine/action.h"
#include "engine/color.h"
#include "engine/geometry.h"

namespace eng {

class MoveTo final : public ActionInterval {
public:
    static MoveTo* create(float duration, Vec2 position);
    bool init(float duration, Vec2 position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override;
    // A way back would have to end at start_, which is not known before the action starts.
    MoveTo* reverse() const override;  // null

private:
    Vec2 start_, end_;
};

// Moves by a distance; moves made meanwhile by other actions add up with it.
class MoveBy final : public ActionInterval {
public:
    static MoveBy* create(float duration, Vec2 delta);
    bool init(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

private:
    // With a delta of (100, 0) and another action adding (0, 20) meanwhile, the node ends (100,
    // 20) from where it began.
    Vec2 delta_, start_, previous_;
};

// Hops `jumps` times of `height` while moving by delta (JumpBy) or to a position (JumpTo).
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, Vec2 delta, float height, int jumps);
    bool init(float duration, Vec2 delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

protected:
    // Shared with JumpTo, which inherits update(), so a change in their meaning affects both
    // classes.
    Vec2 delta_, start_, previous_;
    float height_ = 0;
    int jumps_ = 1;
};

class JumpTo final : public JumpBy {
public:
    static JumpTo* create(float duration, Vec2 position, float height, int jumps);
    bool init(float duration, Vec2 position, float height, int jumps);
    // The inherited update() knows nothing of end_, so the distance has to be worked out here,
    // once the start is known: from (10, 0) to (50, 0) delta_ is (40, 0).
    void startWithTarget(Node* target) override;
    JumpTo* clone() const override;
    JumpTo* reverse() const override;  // null

private:
    Vec2 end_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;
    ScaleTo* reverse() const override;  // null

protected:
    // ScaleBy inherits update() and so relies on these as well; they must hold the final start and
    // end scales once startWithTarget() is through.
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

// Multiplies the scale the target has when it starts.
class ScaleBy final : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    // Only now can the end scale be known: a target at scale 2 with a factor of 1.5 ends at 3.
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;

private:
    float byX_ = 1, byY_ = 1;
};

// Turns the short way round to an angle (degrees, clockwise).
class RotateTo final : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;
    RotateTo* reverse() const override;  // null

private:
    // delta_ depends on the angle at the start: from 350 to 10 degrees the short way is +20, not
    // -340.
    float end_ = 0, start_ = 0, delta_ = 0;
};

class RotateBy final : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

private:
    float delta_ = 0, start_ = 0;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;
    FadeTo* reverse() const override;  // null

protected:
    uint8_t from_ = 255, to_ = 255;
};

// Adds no start or update of its own, so it plays as a FadeTo whose end value is preset. FadeOut
// is built the same way, and their reverse() returns FadeTo because neither class is the other.
class FadeIn final : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;  // FadeOut
};

class FadeOut final : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;  // FadeIn
};

class TintTo final : public ActionInterval {
public:
    static TintTo* create(float duration, Color3B color);
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    bool init(float duration, Color3B color);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;
    TintTo* reverse() const override;  // null

private:
    Color3B from_, to_;
};

class DelayTime final : public ActionInterval {
public:
    static DelayTime* create(float duration);
    // Nothing to apply, but step() still counts the time, so the action ends after its duration
    // and can hold a gap open in a Sequence.
    void update(float) override {}
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

// Runs its actions one after another; each instant action in it fires exactly once.
class Sequence final : public ActionInterval {
public:
    static Sequence* create(std::vector<FiniteTimeAction*> actions);
    // `first` is a parameter of its own, so this form needs at least one action. The others must
    // convert to FiniteTimeAction*, so a RepeatForever, which has no duration, does not compile
    // here.
    template <class... Actions>
    static Sequence* create(FiniteTimeAction* first, Actions*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    bool init(std::vector<FiniteTimeAction*> actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Sequence* clone() const override;
    Sequence* reverse() const override;  // reversed actions in reverse order; null if one has none

private:
    // One long frame may pass the end of several actions, and each of them must still be started
    // and finished in order.
    void advance(float t, double now);  // starts and finishes actions up to `now`

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::size_t current_ = 0;  // the action playing now
    // Needed to turn sequence time into the action's own progress: with actions of 1 s and 3 s, at
    // 2 s the second one started at 1 and is (2 - 1) / 3 through.
    double currentStart_ = 0;  // when it started, in seconds into the sequence
    bool currentStarted_ = false;
};

// Runs its actions together; lasts as long as the longest.
class Spawn final : public ActionInterval {
public:
    static Spawn* create(std::vector<FiniteTimeAction*> actions);
    template <class... Actions>
    static Spawn* create(FiniteTimeAction* first, Actions*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    bool init(std::vector<FiniteTimeAction*> actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    // t is progress through the longest action, so shorter ones run ahead of it: with actions of 1
    // s and 2 s, t = 0.25 is 0.5 s, half of the first.
    void update(float t) override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    // One flag per action, since the shorter ones end while update() is still being called for the
    // longest.
    std::vector<bool> finished_;
};

// Runs an action a number of times in a row.
class Repeat final : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Repeat* clone() const override;
    Repeat* reverse() const override;

private:
    // A single inner action serves for all the rounds, so it has to be started afresh for each
    // one.
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 1;
    // Rounds already finished: 3 rounds of 2 s last 6 s, so at t = 0.5 one round is complete and
    // the second is half done.
    unsigned completed_ = 0;
};

// Runs a timed action again and again until stopped; the time past an end carries over.
class RepeatForever final : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    // With an inner action of 1 s at 0.98 s, a frame of 0.05 s leaves 0.03 s for the next round,
    // so the rounds do not drift from the clock.
    void step(float dt) override;
    // It does not end by itself, so something has to stop it.
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

private:
    // Has to be a timed action, because carrying time over needs its elapsed time and its
    // duration.
    RefPtr<ActionInterval> inner_;
};

}  // namespace eng
