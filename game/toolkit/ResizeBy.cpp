/*
 * Resizes a node over time by setting its size to a moving base plus the elapsed share of the
 * change.
 */
#include "toolkit/ResizeBy.h"

#include "engine/node.h"

namespace kt {

ResizeBy* ResizeBy::create(float duration, const eng::Size& change) {
    return eng::adoptObject(new ResizeBy(),
                            [&](ResizeBy& action) { return action.init(duration, change); });
}

bool ResizeBy::init(float duration, const eng::Size& change) {
    this->change = change;
    return initWithDuration(duration);
}

ResizeBy* ResizeBy::clone() const {
    return create(getDuration(), change);
}

ResizeBy* ResizeBy::reverse() const {
    return create(getDuration(), eng::Size(-change.width, -change.height));
}

void ResizeBy::startWithTarget(eng::Node* target) {
    eng::ActionInterval::startWithTarget(target);
    startSize = previousSize = target->getContentSize();
}

void ResizeBy::update(float t) {
    if (!target_) return;
    const eng::Size current = target_->getContentSize();
    // Any difference from the size last set came from other code and shifts the base. With start
    // 100 and change 50, t = 0.5 sets 125; if someone then makes it 135, the base becomes 110 and
    // t = 1 gives 160.
    startSize.width += current.width - previousSize.width;
    startSize.height += current.height - previousSize.height;
    const eng::Size next(startSize.width + change.width * t, startSize.height + change.height * t);
    target_->setContentSize(next);
    previousSize = next;
}

}  // namespace kt
