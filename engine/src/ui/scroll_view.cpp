/*
 * Scrolls an inner panel behind a clipped view by drag, fling, timed scroll or jump. Content lives
 * in inner_, and its position is the whole scroll state: 0 shows the bottom or left end, and view
 * size minus inner size, a negative number, shows the top or right end. Touches arrive through the
 * view's own handlers and through interceptTouchEvent(), and both feed dragBegan(), dragMoved()
 * and dragEnded(). update() turns the drag into a velocity, then carries on the fling or timed
 * scroll.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {
namespace {

constexpr float kFlingDecay = 4;       // per second: the fling speed falls by e^-4 a second
constexpr float kFlingStopSpeed = 10;  // units a second
constexpr float kPercentScale = 100;

}  // namespace

ScrollView* ScrollView::create() {
    return createObject<ScrollView>();
}

bool ScrollView::init() {
    if (!Panel::init()) return false;
    inner_ = Panel::create();
    if (!inner_) return false;
    addChild(inner_);
    setClippingEnabled(true);
    setTouchEnabled(true);
    scheduleUpdate();
    return true;
}

void ScrollView::addContentChild(Node* child, int localZOrder) {
    inner_->addChild(child, localZOrder);
}

const std::vector<Node*>& ScrollView::contentChildren() const {
    return inner_->getChildren();
}

Size ScrollView::getInnerContainerSize() const {
    return inner_->getContentSize();
}
Vec2 ScrollView::getInnerContainerPosition() const {
    return inner_->getPosition();
}

void ScrollView::setContentSize(const Size& size) {
    Panel::setContentSize(size);
    // inner_ is null until init() has made it, so an earlier size reaches the panel alone.
    // Afterwards the inner panel grows to fill a larger view, but does not shrink back with a
    // smaller one.
    if (inner_) setInnerContainerSize(inner_->getContentSize());
}

void ScrollView::setInnerContainerSize(Size size) {
    const Size& view = getContentSize();
    const Size old = inner_->getContentSize();
    // Content hidden above the view's top edge, kept constant so that growth goes downwards. With
    // a view of 100, an inner height of 300 and y at -200 it is 0; growing to 400 moves y to 100 +
    // 0 - 400 = -300, and the top still shows.
    const float aboveTop = old.height + inner_->getPositionY() - view.height;
    const Size fitted(std::max(size.width, view.width), std::max(size.height, view.height));
    inner_->setContentSize(fitted);
    inner_->setPosition(
        clamp(Vec2(inner_->getPositionX(), view.height + aboveTop - fitted.height)));
}

Vec2 ScrollView::lowestPosition() const {
    const Size& view = getContentSize();
    const Size& inner = inner_->getContentSize();
    // Capped at 0, which also keeps the low bound from passing the high one in clamp().
    return Vec2(std::min(0.0f, view.width - inner.width),
                std::min(0.0f, view.height - inner.height));
}

Vec2 ScrollView::clamp(Vec2 position) const {
    const Vec2 low = lowestPosition();
    return Vec2(std::clamp(position.x, low.x, 0.0f), std::clamp(position.y, low.y, 0.0f));
}

void ScrollView::setInnerContainerPosition(Vec2 position) {
    inner_->setPosition(clamp(position));
}

// Vertical percent runs from the top, horizontal from the left. With a view of 100 and an inner
// size of 300, vertical 0 gives y -200 and 100 gives y 0, while horizontal 0 gives x 0 and 100
// gives x -200.
Vec2 ScrollView::percentPosition(float vertical, float horizontal) const {
    const Vec2 low = lowestPosition();
    const float v = std::clamp(vertical, 0.0f, kPercentScale) / kPercentScale;
    const float h = std::clamp(horizontal, 0.0f, kPercentScale) / kPercentScale;
    return Vec2(low.x * h, low.y * (1 - v));
}

void ScrollView::stopScroll() {
    autoScrolling_ = false;
    flinging_ = false;
    velocity_ = Vec2::ZERO;
}

void ScrollView::jumpToTop() {
    jumpToPercentVertical(0);
}
void ScrollView::jumpToBottom() {
    jumpToPercentVertical(100);
}
void ScrollView::jumpToLeft() {
    jumpToPercentHorizontal(0);
}
void ScrollView::jumpToRight() {
    jumpToPercentHorizontal(100);
}

void ScrollView::jumpToPercentVertical(float percent) {
    refreshContent();
    // A timed scroll left running would overwrite the jump at the next update().
    stopScroll();
    inner_->setPositionY(percentPosition(percent, 0).y);
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    refreshContent();
    stopScroll();
    inner_->setPositionX(percentPosition(0, percent).x);
}

void ScrollView::scrollToTop(float seconds, bool attenuated) {
    scrollToPercentVertical(0, seconds, attenuated);
}

void ScrollView::scrollToBottom(float seconds, bool attenuated) {
    scrollToPercentVertical(100, seconds, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    refreshContent();
    autoScrollTo(Vec2(inner_->getPositionX(), percentPosition(percent, 0).y), seconds, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
    refreshContent();
    autoScrollTo(Vec2(percentPosition(0, percent).x, inner_->getPositionY()), seconds, attenuated);
}

void ScrollView::autoScrollTo(Vec2 target, float seconds, bool attenuated) {
    stopScroll();
    // Besides jumping at once, this keeps autoDuration_ above 0 for the division in update().
    if (seconds <= 0) {
        inner_->setPosition(clamp(target));
        return;
    }
    autoScrolling_ = true;
    attenuated_ = attenuated;
    autoFrom_ = inner_->getPosition();
    autoTo_ = clamp(target);
    autoElapsed_ = 0;
    autoDuration_ = seconds;
}

void ScrollView::update(float dt) {
    if (pressed_) {
        // Speed over the latest update alone: a finger that rests for one update before lifting
        // leaves 0, and no fling follows.
        if (dt > 0) velocity_ = movedSinceUpdate_ / dt;
        movedSinceUpdate_ = Vec2::ZERO;
        return;
    }
    if (autoScrolling_) {
        autoElapsed_ += dt;
        const float t = std::min(1.0f, autoElapsed_ / autoDuration_);
        // Attenuated scrolls start fast and slow down: at half the time, 1 - 0.5 * 0.5 puts them
        // at 0.75 of the way.
        const float eased = attenuated_ ? 1 - (1 - t) * (1 - t) : t;
        inner_->setPosition(autoFrom_ + (autoTo_ - autoFrom_) * eased);
        if (t >= 1) autoScrolling_ = false;
        return;
    }
    if (flinging_) {
        const Vec2 before = inner_->getPosition();
        const Vec2 after = clamp(before + velocity_ * dt);
        inner_->setPosition(after);
        // Exponential in dt, so the decay does not depend on the frame rate. A fling at 1000 units
        // a second falls below the stop speed after about 1.15 seconds.
        velocity_ = velocity_ * std::exp(-kFlingDecay * dt);
        // An unchanged position means the clamp holds the content at its end, so the remaining
        // speed is dropped.
        if (after == before || velocity_.length() < kFlingStopSpeed) stopScroll();
    }
}

// A touch may reach the view twice (from a child that does not swallow, and on the view
// itself); the last point seen makes the second report of a move a no-op.
void ScrollView::dragBegan(Touch& touch) {
    if (pressed_ && touch.getLocation() == lastPoint_) return;
    // A new press catches content that is still moving, and clears the old velocity so that a
    // quick tap cannot fling.
    stopScroll();
    pressed_ = true;
    dragging_ = false;
    pressPoint_ = touch.getLocation();
    lastPoint_ = pressPoint_;
    movedSinceUpdate_ = Vec2::ZERO;
}

void ScrollView::dragMoved(Touch& touch) {
    if (!pressed_ || direction_ == Direction::NONE) return;
    if (!dragging_) {
        // Compares squared distances. Until the threshold is crossed nothing moves, and the press
        // can still turn out to be a tap.
        if (touch.getLocation().distanceSquared(pressPoint_) <= kDragThreshold * kDragThreshold) {
            return;
        }
        dragging_ = true;
        lastPoint_ = touch.getPreviousLocation();  // the move that crossed the threshold counts
    }
    // Both points go through the view's node space, so the content follows the finger when the
    // view is scaled or rotated.
    Vec2 delta = convertToNodeSpace(touch.getLocation()) - convertToNodeSpace(lastPoint_);
    lastPoint_ = touch.getLocation();
    if (direction_ == Direction::VERTICAL) delta.x = 0;
    if (direction_ == Direction::HORIZONTAL) delta.y = 0;
    const Vec2 before = inner_->getPosition();
    inner_->setPosition(clamp(before + delta));
    // Counts the movement left after clamping, so pulling against an end builds up no speed.
    movedSinceUpdate_ += inner_->getPosition() - before;
}

// Returns whether the press had become a drag. When the same release is reported twice, the second
// call finds pressed_ false and leaves the fling alone.
bool ScrollView::dragEnded() {
    if (!pressed_) return false;
    const bool wasDragging = dragging_;
    pressed_ = false;
    dragging_ = false;
    movedSinceUpdate_ = Vec2::ZERO;
    flinging_ = wasDragging && velocity_.length() >= kFlingStopSpeed;
    if (!flinging_) velocity_ = Vec2::ZERO;
    return wasDragging;
}

bool ScrollView::onTouchBegan(Touch& touch) {
    if (!Panel::onTouchBegan(touch)) return false;
    dragBegan(touch);
    return true;
}

void ScrollView::onTouchMoved(Touch& touch) {
    Panel::onTouchMoved(touch);
    dragMoved(touch);
}

void ScrollView::onTouchEnded(Touch& touch) {
    Panel::onTouchEnded(touch);
    dragEnded();
}

void ScrollView::onTouchCancelled(Touch& touch) {
    Panel::onTouchCancelled(touch);
    dragEnded();
}

// Watches touches that began on a child. BEGAN returns false, MOVED returns true once the
// threshold is crossed, and the end returns true if there was a drag. With scrolling off or the
// view disabled, the event takes Panel's route instead.
bool ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch& touch) {
    if (direction_ == Direction::NONE || !isTouchEnabled() || !isEnabled()) {
        return Panel::interceptTouchEvent(type, sender, touch);
    }
    switch (type) {
        case TouchEventType::BEGAN:
            dragBegan(touch);
            return false;
        case TouchEventType::MOVED:
            dragMoved(touch);
            return dragging_;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            return dragEnded();
    }
    return false;
}

void ScrollView::copySpecialProperties(const Widget* source) {
    Panel::copySpecialProperties(source);
    auto* view = static_cast<const ScrollView*>(source);
    direction_ = view->direction_;
    // Size before position, because the position is clamped to the range that the size gives.
    setInnerContainerSize(view->getInnerContainerSize());
    setInnerContainerPosition(view->getInnerContainerPosition());
}

}  // namespace eng::ui
