#pragma once
#include <functional>

#include "engine/node.h"
#include "engine/touch.h"

namespace eng::ui {

enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };

// The base of every widget: a node that takes touches on its content rectangle through the
// engine's one-by-one dispatch (the widget drawn on top hears a touch first).
//
// A touch that begins inside an enabled, touch-enabled, visible widget is claimed (and, when
// swallowing, kept from everything below): BEGAN, then MOVED for each move, then ENDED when it
// ends inside the rectangle or CANCELED when it ends outside or is cancelled. While the finger
// is down and inside, the widget is highlighted. A widget that is disabled, hidden or made
// untouchable while the finger is down hears CANCELED when it lifts, never ENDED.
//
// Widgets inside a scroll view hand their touches on to it, so dragging a list also works
// when the finger starts on one of its buttons: once the scroll view takes the drag over, the
// widget hears CANCELED and nothing more of that touch.
class Widget : public Node {
public:
    using TouchCallback = std::function<void(Widget* sender, TouchEventType type)>;

    static Widget* create();
    bool init() override;
    ~Widget() override;

    // Replaces any earlier callback; an empty one removes it.
    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }

    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    // A disabled widget takes no touches (a button shows its disabled picture).
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // The bright state; a button that is not bright shows its disabled picture but still
    // takes touches.
    void setBright(bool bright);
    bool isBright() const { return bright_; }
    // A finger is down on the widget and inside it.
    bool isHighlighted() const { return highlighted_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const;
    // Whether touches are handed on to an enclosing scroll view (on by default).
    void setPropagateTouchEvents(bool propagate) { propagate_ = propagate; }
    bool isPropagateTouchEvents() const { return propagate_; }

    // Design-space points of the current or last touch.
    Vec2 getTouchBeganPosition() const { return touchBegan_; }
    Vec2 getTouchMovePosition() const { return touchMoved_; }
    Vec2 getTouchEndPosition() const { return touchEnded_; }

    // Whether a design-space point lies on the widget's content rectangle and inside every
    // clipping ancestor.
    virtual bool hitTest(Vec2 worldPoint) const;
    bool containsWorldPoint(Vec2 worldPoint) const;  // the content rectangle alone
    // Whether the widget cuts its children to its rectangle (clipping panels, scroll views).
    virtual bool clipsChildren() const { return false; }

    // Where the children of a layout file or a clone go (scroll views: their inner
    // container); `contentChildren` lists them.
    virtual void addContentChild(Node* child, int localZOrder) { addChild(child, localZOrder); }
    virtual const std::vector<Node*>& contentChildren() const { return getChildren(); }

    // A touch in progress is forgotten: the widget hears nothing more of it.
    void onExit() override;

    // A copy of this widget and its subtree (children cloned the same way; see clone.h).
    // Callbacks, actions and timers are not copied.
    Widget* clone() const;

protected:
    // A new, initialised, autoreleased widget of the same class.
    virtual Widget* createCloneInstance() const;
    // Copies what the class adds over its base (overrides call their base first).
    virtual void copySpecialProperties(const Widget* source);
    // The highlight, bright or enabled state changed.
    virtual void onPressStateChanged() {}
    // A scroll view between this widget and the touch decides whether it takes the drag over;
    // true means it has. The base passes it on to the nearest widget ancestor.
    virtual bool interceptTouchEvent(TouchEventType type, Widget* sender, Touch& touch);
    Widget* widgetParent() const;

    // The touch phases; subclasses that override them call the base.
    virtual bool onTouchBegan(Touch& touch);
    virtual void onTouchMoved(Touch& touch);
    virtual void onTouchEnded(Touch& touch);
    virtual void onTouchCancelled(Touch& touch);

    void setHighlighted(bool highlighted);
    void fireTouchEvent(TouchEventType type);

private:
    friend Node* cloneTree(const Node* node);
    void installListener();
    bool propagateToScrollParent(TouchEventType type, Touch& touch);
    bool canTakeTouches() const;

    TouchCallback touchCallback_;
    TouchListener* listener_ = nullptr;  // owned by the node's listener list
    bool touchEnabled_ = false;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool propagate_ = true;
    bool takenByScroll_ = false;  // the current touch belongs to an enclosing scroll view
    Vec2 touchBegan_, touchMoved_, touchEnded_;
};

}  // namespace eng::ui
