#pragma once
#include "engine/ui/panel.h"

namespace eng::ui {

// A clipping panel whose content sits in an inner container that the finger drags (after
// kDragThreshold units of movement, so taps still reach buttons on it) and the code jumps or
// scrolls. The inner container is never smaller than the view and never leaves it: it stops
// at its edges (no bounce). A drag that ends while moving flings on and slows down.
//
// Content goes into the inner container: getInnerContainer()->addChild, or addContentChild.
// Positions: top means the inner container's top edge at the view's top; percent 0 is the
// top (vertical) or the left (horizontal), 100 the bottom or the right.
class ScrollView : public Panel {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    static constexpr float kDragThreshold = 10;

    static ScrollView* create();
    bool init() override;

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }

    Panel* getInnerContainer() const { return inner_; }
    // At least the view's size; the distance of the content's top from the view's top stays.
    void setInnerContainerSize(Size size);
    Size getInnerContainerSize() const;
    // The inner container's lower-left corner in the view, kept within the edges.
    void setInnerContainerPosition(Vec2 position);
    Vec2 getInnerContainerPosition() const;
    void setContentSize(const Size& size) override;

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    // Moves there over `seconds`; attenuated slows down towards the end.
    void scrollToTop(float seconds, bool attenuated);
    void scrollToBottom(float seconds, bool attenuated);
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
    // An automatic scroll or a fling is under way.
    bool isScrolling() const { return autoScrolling_ || flinging_; }
    void stopScroll();

    void addContentChild(Node* child, int localZOrder) override;
    const std::vector<Node*>& contentChildren() const override;
    void update(float dt) override;

protected:
    bool onTouchBegan(Touch& touch) override;
    void onTouchMoved(Touch& touch) override;
    void onTouchEnded(Touch& touch) override;
    void onTouchCancelled(Touch& touch) override;
    bool interceptTouchEvent(TouchEventType type, Widget* sender, Touch& touch) override;
    Widget* createCloneInstance() const override { return ScrollView::create(); }
    void copySpecialProperties(const Widget* source) override;
    // Brings the content up to date before a jump or a scroll measures it.
    virtual void refreshContent() {}

private:
    Vec2 lowestPosition() const;  // the most negative corner the inner container may take
    Vec2 clamp(Vec2 position) const;
    Vec2 percentPosition(float vertical, float horizontal) const;
    void autoScrollTo(Vec2 target, float seconds, bool attenuated);
    void dragBegan(Touch& touch);
    void dragMoved(Touch& touch);
    bool dragEnded();  // whether it was a drag

    Panel* inner_ = nullptr;  // a child of the view
    Direction direction_ = Direction::VERTICAL;
    bool pressed_ = false;
    bool dragging_ = false;
    Vec2 pressPoint_;
    Vec2 lastPoint_;  // of the drag, in design space
    Vec2 movedSinceUpdate_;
    Vec2 velocity_;
    bool flinging_ = false;
    bool autoScrolling_ = false;
    bool attenuated_ = false;
    Vec2 autoFrom_, autoTo_;
    float autoElapsed_ = 0, autoDuration_ = 0;
};

}  // namespace eng::ui
