#pragma once
#include "engine/action.h"
#include "engine/geometry.h"

namespace kt {

// Grows its target's content size by a change, linearly over the duration; size changes made
// meanwhile by others are kept.
class ResizeBy : public eng::ActionInterval {
public:
    static ResizeBy* create(float duration, const eng::Size& change);
    bool init(float duration, const eng::Size& change);

    ResizeBy* clone() const override;
    ResizeBy* reverse() const override;  // shrinks by the same change
    void startWithTarget(eng::Node* target) override;
    void update(float t) override;

private:
    ResizeBy() = default;

    eng::Size change;
    eng::Size startSize;
    eng::Size previousSize;  // the size this action last set
};

}  // namespace kt
