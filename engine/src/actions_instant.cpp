/*
 * Actions that do their whole work in one update() and ignore its progress value.
 * ActionInstant::step() marks the action done and then calls update(1), while a Sequence or Spawn
 * calls update(1) itself. Those that change a node do nothing without a target. Show and Hide
 * reverse into each other; the others reverse into an equal action.
 */
#include "engine/actions_instant.h"

#include "engine/node.h"

namespace eng {

CallFunc* CallFunc::create(std::function<void()> callback) {
    return createObject<CallFunc>(std::move(callback));
}

bool CallFunc::init(std::function<void()> callback) {
    callback_ = std::move(callback);
    return true;
}

void CallFunc::update(float) {
    // An empty std::function throws when called, so an action made without a callback does nothing
    // instead.
    if (callback_) callback_();
}

CallFunc* CallFunc::clone() const {
    // The clone gets a copy of the function, so state captured by value is separate from this
    // action's.
    return create(callback_);
}
CallFunc* CallFunc::reverse() const {
    return clone();
}

RemoveSelf* RemoveSelf::create() {
    return createObject<RemoveSelf>();
}

void RemoveSelf::update(float) {
    if (target_) target_->removeFromParent();
}

RemoveSelf* RemoveSelf::clone() const {
    return create();
}
RemoveSelf* RemoveSelf::reverse() const {
    return create();
}

Show* Show::create() {
    return createObject<Show>();
}

void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Show* Show::clone() const {
    return create();
}
ActionInstant* Show::reverse() const {
    return Hide::create();
}

Hide* Hide::create() {
    return createObject<Hide>();
}

void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

Hide* Hide::clone() const {
    return create();
}
ActionInstant* Hide::reverse() const {
    return Show::create();
}

Place* Place::create(Vec2 position) {
    return createObject<Place>(position);
}

bool Place::init(Vec2 position) {
    position_ = position;
    return true;
}

void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

Place* Place::clone() const {
    return create(position_);
}
Place* Place::reverse() const {
    return clone();
}

}  // namespace eng
