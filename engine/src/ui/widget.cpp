/*
 * Turns touches into a press highlight and BEGAN, MOVED, ENDED or CANCELED events, while letting
 * ancestor widgets follow the touch and take it over. Each touch step goes up through
 * propagateToScrollParent before the widget's own callback runs. Once an ancestor claims a move,
 * takenByScroll_ silences the widget's callback until the touch ends, though the ancestors still
 * hear everything. Changes to the enabled, bright and highlighted state all report through
 * onPressStateChanged.
 */
#include "engine/ui/widget.h"

#include "engine/ui/clone.h"

namespace eng::ui {

Widget* Widget::create() {
    return createObject<Widget>();
}

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    installListener();
    return true;
}

Widget::~Widget() {
    // The dispatcher may still hold the listener of a touch in progress.
    if (listener_) {
        // The handlers captured a raw this, so they must be emptied before the widget's memory
        // goes.
        listener_->onTouchBegan = nullptr;
        listener_->onTouchMoved = nullptr;
        listener_->onTouchEnded = nullptr;
        listener_->onTouchCancelled = nullptr;
    }
}

void Widget::installListener() {
    listener_ = TouchListener::create();
    listener_->setSwallowTouches(true);
    // The dispatcher holds the node while it calls, so a callback may remove the widget.
    listener_->onTouchBegan = [this](Touch& touch) { return onTouchBegan(touch); };
    listener_->onTouchMoved = [this](Touch& touch) { onTouchMoved(touch); };
    listener_->onTouchEnded = [this](Touch& touch) { onTouchEnded(touch); };
    listener_->onTouchCancelled = [this](Touch& touch) { onTouchCancelled(touch); };
    addTouchListener(listener_);
}

void Widget::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The field is cleared directly, so one onPressStateChanged covers both changes. Enabling the
    // widget again does not bring the highlight back.
    if (!enabled) highlighted_ = false;
    onPressStateChanged();
}

void Widget::setBright(bool bright) {
    if (bright_ == bright) return;
    bright_ = bright;
    onPressStateChanged();
}

void Widget::setHighlighted(bool highlighted) {
    // Moves set the highlight again and again; this guard limits the notification to real changes.
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    onPressStateChanged();
}

void Widget::setSwallowTouches(bool swallow) {
    // The listener is the only place the flag is kept, so init() must have installed it first.
    listener_->setSwallowTouches(swallow);
}
bool Widget::isSwallowTouches() const {
    return listener_->isSwallowTouches();
}

bool Widget::containsWorldPoint(Vec2 worldPoint) const {
    // In node space the content box starts at (0, 0), whatever the anchor point is.
    const Vec2 local = convertToNodeSpace(worldPoint);
    const Size& size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(local);
}

bool Widget::hitTest(Vec2 worldPoint) const {
    if (!containsWorldPoint(worldPoint)) return false;
    // A child scrolled out of a clipping ancestor's box must not react, so every clipping widget
    // up the chain has to contain the point as well.
    for (const Widget* clip = widgetParent(); clip; clip = clip->widgetParent()) {
        if (clip->clipsChildren() && !clip->containsWorldPoint(worldPoint)) return false;
    }
    return true;
}

Widget* Widget::widgetParent() const {
    // Plain nodes may sit between two widgets, so the walk goes on until a Widget turns up.
    for (Node* node = getParent(); node; node = node->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(node)) return widget;
    }
    return nullptr;
}

// The base version claims nothing itself: it passes the event up with the original sender, and the
// answer is false unless an override further up returns true.
bool Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch& touch) {
    Widget* parent = widgetParent();
    return parent && parent->interceptTouchEvent(type, sender, touch);
}

bool Widget::propagateToScrollParent(TouchEventType type, Touch& touch) {
    if (!propagate_) return false;
    Widget* parent = widgetParent();
    return parent && parent->interceptTouchEvent(type, this, touch);
}

void Widget::fireTouchEvent(TouchEventType type) {
    if (touchCallback_) {
        // Calling the member directly would destroy the running function object if the callback
        // assigned a new one.
        TouchCallback callback = touchCallback_;  // the callback may replace itself
        callback(this, type);
    }
}

bool Widget::canTakeTouches() const {
    // Asked again on moves and at the end, so a widget disabled or hidden during a press ends in
    // CANCELED, not ENDED.
    return touchEnabled_ && enabled_ && isVisibleInTree();
}

void Widget::onExit() {
    // Leaving the scene can interrupt a press; without this the widget would come back still
    // highlighted or still marked as taken.
    setHighlighted(false);
    takenByScroll_ = false;
    Node::onExit();
}

bool Widget::onTouchBegan(Touch& touch) {
    touchBegan_ = touch.getLocation();
    if (!canTakeTouches() || !hitTest(touchBegan_)) return false;
    takenByScroll_ = false;
    setHighlighted(true);
    // The answer is ignored: an ancestor can take the touch only from a move on.
    propagateToScrollParent(TouchEventType::BEGAN, touch);
    fireTouchEvent(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch& touch) {
    touchMoved_ = touch.getLocation();
    if (takenByScroll_) {
        propagateToScrollParent(TouchEventType::MOVED, touch);
        return;
    }
    if (propagateToScrollParent(TouchEventType::MOVED, touch)) {
        // The flag makes this CANCELED the widget's last event for the touch; later moves return
        // early above.
        takenByScroll_ = true;
        setHighlighted(false);
        fireTouchEvent(TouchEventType::CANCELED);
        return;
    }
    // Sliding off removes the highlight and sliding back restores it; MOVED is sent either way.
    setHighlighted(canTakeTouches() && hitTest(touchMoved_));
    fireTouchEvent(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch& touch) {
    touchEnded_ = touch.getLocation();
    // Sent before the flag is looked at, so an ancestor that took the touch learns of its end.
    propagateToScrollParent(TouchEventType::ENDED, touch);
    if (takenByScroll_) {
        takenByScroll_ = false;
        // The callback already received CANCELED when the touch was taken.
        return;
    }
    const bool inside = canTakeTouches() && hitTest(touchEnded_);
    setHighlighted(false);
    fireTouchEvent(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

void Widget::onTouchCancelled(Touch& touch) {
    touchEnded_ = touch.getLocation();
    propagateToScrollParent(TouchEventType::CANCELED, touch);
    if (takenByScroll_) {
        takenByScroll_ = false;
        return;
    }
    setHighlighted(false);
    fireTouchEvent(TouchEventType::CANCELED);
}

Widget* Widget::clone() const {
    return static_cast<Widget*>(cloneTree(this));
}

Widget* Widget::createCloneInstance() const {
    return Widget::create();
}

// Copies settings only, not the callback or the press state. The fields are written directly, so
// the look is refreshed once at the end instead of after each one.
void Widget::copySpecialProperties(const Widget* source) {
    touchEnabled_ = source->touchEnabled_;
    enabled_ = source->enabled_;
    bright_ = source->bright_;
    propagate_ = source->propagate_;
    setSwallowTouches(source->isSwallowTouches());
    onPressStateChanged();
}

}  // namespace eng::ui
