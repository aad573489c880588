/*
 * Declares the actions that take effect at one moment: calling a function, or removing, showing,
 * hiding or placing a node. Each puts its effect in update() and leaves the timing to
 * ActionInstant, whose step() and isDone() are final.
 */
#pragma once
#include <functional>

#include "engine/action.h"
#include "engine/geometry.h"

namespace eng {

class CallFunc final : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> callback);
    bool init(std::function<void()> callback);
    void update(float t) override;
    CallFunc* clone() const override;
    CallFunc* reverse() const override;  // the same call

private:
    // Lives as long as the action does, so whatever it captures by pointer or reference must still
    // exist when the action fires.
    std::function<void()> callback_;
};

// Removes the target from its parent (with clean-up).
class RemoveSelf final : public ActionInstant {
public:
    static RemoveSelf* create();
    bool init() { return true; }
    void update(float t) override;
    RemoveSelf* clone() const override;
    RemoveSelf* reverse() const override;
};

class Show final : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }
    void update(float t) override;
    Show* clone() const override;
    // Returns the common base, because a Hide is not a Show.
    ActionInstant* reverse() const override;  // Hide
};

class Hide final : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }
    void update(float t) override;
    Hide* clone() const override;
    ActionInstant* reverse() const override;  // Show
};

class Place final : public ActionInstant {
public:
    static Place* create(Vec2 position);
    bool init(Vec2 position);
    void update(float t) override;
    Place* clone() const override;
    Place* reverse() const override;  // the same place

private:
    Vec2 position_;
};

}  // namespace eng
