#pragma once
#include "engine/action.h"

namespace eng {

// Wraps a timed action and reshapes its progress.
class ActionEase : public ActionInterval {
public:
    bool init(ActionInterval* inner);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    virtual float ease(float t) const = 0;
    RefPtr<ActionInterval> inner_;
};

// t^rate: starts slowly.
class EaseIn final : public ActionEase {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    EaseIn* clone() const override;
    ActionEase* reverse() const override;  // EaseOut of the reversed action

protected:
    float ease(float t) const override;

private:
    float rate_ = 2;
};

// t^(1/rate): ends slowly.
class EaseOut final : public ActionEase {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    EaseOut* clone() const override;
    ActionEase* reverse() const override;  // EaseIn of the reversed action

protected:
    float ease(float t) const override;

private:
    float rate_ = 2;
};

class EaseSineOut final : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* action);
    EaseSineOut* clone() const override;
    ActionEase* reverse() const override;  // EaseSineIn of the reversed action

protected:
    float ease(float t) const override;
};

// Overshoots the end a little and comes back.
class EaseBackOut final : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);
    EaseBackOut* clone() const override;
    ActionEase* reverse() const override;  // EaseBackIn of the reversed action

protected:
    float ease(float t) const override;
};

// The mirror images, which the reverses above need.
class EaseSineIn final : public ActionEase {
public:
    static EaseSineIn* create(ActionInterval* action);
    EaseSineIn* clone() const override;
    ActionEase* reverse() const override;  // EaseSineOut of the reversed action

protected:
    float ease(float t) const override;
};

class EaseBackIn final : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* action);
    EaseBackIn* clone() const override;
    ActionEase* reverse() const override;  // EaseBackOut of the reversed action

protected:
    float ease(float t) const override;
};

}  // namespace eng
