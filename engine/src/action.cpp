#include "engine/action.h"

#include <algorithm>

#include "engine/scheduler.h"

namespace eng {

void Action::setIdle(bool idle) {
    if (idle_ == idle) return;
    idle_ = idle;
    if (target_) Scheduler::actionsChanged(*target_);
}

bool ActionInterval::initWithDuration(float duration) {
    duration_ = std::max(0.0f, duration);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    done_ = true;  // first, so an update that re-enters the step cannot fire twice
    update(1);
}

}  // namespace eng
