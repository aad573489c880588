#pragma once
#include "engine/action.h"
#include "engine/geometry.h"

namespace kt {

// Bobs its target up and down once over the duration: at progress p the target sits
// sin(p * 360 degrees) * amplitude above where it would otherwise be. Moves made meanwhile by
// other actions are kept.
class FloatAction : public eng::ActionInterval {
public:
    static FloatAction* create(float duration, float amplitude);
    bool init(float duration, float amplitude);

    FloatAction* clone() const override;
    FloatAction* reverse() const override;  // bobs the other way
    void startWithTarget(eng::Node* target) override;
    void update(float t) override;

private:
    FloatAction() = default;

    float amplitude = 0;
    eng::Vec2 startPosition;
    eng::Vec2 previousPosition;  // where this action last put the target
};

}  // namespace kt
