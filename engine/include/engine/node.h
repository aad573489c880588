#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/draw_list.h"
#include "engine/geometry.h"
#include "engine/ref.h"

namespace eng {

class Action;
class Director;
class Scene;
class Scheduler;
class Touch;
class TouchListener;
struct NodeSchedule;
namespace ui {
template <std::size_t N>
class KeptCommands;
}

// Colour and opacity as they reach a node from its parents.
struct Tint {
    Color3B color = Color3B::WHITE;
    uint8_t opacity = 255;
    constexpr bool operator==(const Tint& other) const { return bits() == other.bits(); }
    // The four channels as one word: the frequent tests of a visit stay single instructions.
    constexpr uint32_t bits() const { return std::bit_cast<uint32_t>(*this); }
};
static_assert(sizeof(Tint) == sizeof(uint32_t));

// The channel products of two tints.
Tint multiply(const Tint& own, const Tint& inherited);

// A node's own tint under what reaches it. White at full opacity (every bit set) changes
// nothing: against it the product is the other tint, a bitwise and, which spares the channel
// products for most nodes. Written into its place: GCC builds a returned Tint on the stack and
// reads it back, a round trip the visit pays for every node.
inline void compose(Tint& displayed, const Tint& own, const Tint& inherited) {
    if (own == Tint{} || inherited == Tint{}) {
        const uint32_t bits = own.bits() & inherited.bits();
        std::memcpy(static_cast<void*>(&displayed), &bits, sizeof bits);
    } else {
        displayed = multiply(own, inherited);
    }
}

// The scene-graph node. Children are kept in drawing order: by local z-order, and in the
// order they were added (or last reordered) among equal z-orders.
//
// Running: a node runs from its scene's entry to its exit (onEnter / onExit). Its per-frame
// update, timers and actions only advance while it runs and is not paused; they are kept
// while it is off the running scene and go on when it runs again. cleanup() drops them.
class alignas(64) Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    Node();
    ~Node() override;
    virtual bool init();

    // --- tree --------------------------------------------------------------------------
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    // cleanup drops the child's (and its subtree's) actions, timers and update as well.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);

    // Direct children only; the first in drawing order that matches.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // The scene at the root of this node's tree; null when the root is not a scene.
    Scene* getScene() const;

    void setLocalZOrder(int z);  // moves the node behind its siblings of the same z-order
    int getLocalZOrder() const { return localZOrder_; }
    void reorderChild(Node* child, int localZOrder);

    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    // --- geometry ----------------------------------------------------------------------
    void setPosition(Vec2 position) { change(position_, position, kMoved); }
    void setPosition(float x, float y) { change(position_, Vec2{x, y}, kMoved); }
    Vec2 getPosition() const { return position_; }
    void setPositionX(float x) { change(position_.x, x, kMoved); }
    void setPositionY(float y) { change(position_.y, y, kMoved); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    // Normalised: (0, 0) lower left, (1, 1) upper right of the content size.
    void setAnchorPoint(Vec2 anchor) { change(anchor_, anchor); }
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const {
        return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    }
    // When set, the position places the lower-left corner (scenes and layers); rotation
    // and scale still turn around the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore) { change(ignoreAnchor_, ignore); }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    virtual void setContentSize(const Size& size) { change(contentSize_, size); }
    const Size& getContentSize() const { return contentSize_; }

    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float scaleX, float scaleY) {
        changeTurnOrScale(scaleX_, scaleX);
        changeTurnOrScale(scaleY_, scaleY);
    }
    void setScaleX(float scale) { changeTurnOrScale(scaleX_, scale); }
    void setScaleY(float scale) { changeTurnOrScale(scaleY_, scale); }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    float getScale() const { return scaleX_; }  // the x scale; use both when they differ

    // Degrees, clockwise.
    void setRotation(float degrees) { changeTurnOrScale(rotation_, degrees); }
    float getRotation() const { return rotation_; }

    // Node space -> parent space: translate to position, rotate and scale about the anchor.
    // Kept until the position, anchor, size, scale or rotation changes.
    const AffineTransform& getNodeToParentTransform() const {
        return toParentStale_ ? makeNodeToParentTransform() : toParent_;
    }
    AffineTransform getNodeToWorldTransform() const;  // world = the root's space (design space)
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch& touch) const;
    // The content rectangle in the parent's space (bounding box when rotated).
    Rect getBoundingBox() const;

    // --- look --------------------------------------------------------------------------
    void setVisible(bool visible) {
        if (visible != visible_) visibilityChanged(visible);
    }
    bool isVisible() const { return visible_; }
    // Visible itself and every ancestor too.
    bool isVisibleInTree() const;

    virtual void setColor(const Color3B& color) { changeLook(tint_.color, color); }
    const Color3B& getColor() const { return tint_.color; }
    virtual void setOpacity(uint8_t opacity) { changeLook(tint_.opacity, opacity); }
    uint8_t getOpacity() const { return tint_.opacity; }
    // When cascading, a node passes its displayed colour / opacity down to its children,
    // which multiply their own by it. Off for a plain node; widgets and layout nodes turn
    // it on.
    void setCascadeColorEnabled(bool enabled) { setCascading(kColorBits, enabled); }
    bool isCascadeColorEnabled() const { return (uncascaded_ & kColorBits) == 0; }
    void setCascadeOpacityEnabled(bool enabled) { setCascading(kOpacityBits, enabled); }
    bool isCascadeOpacityEnabled() const { return (uncascaded_ & kOpacityBits) == 0; }
    Color3B getDisplayedColor() const { return displayedTint().color; }
    uint8_t getDisplayedOpacity() const { return displayedTint().opacity; }
    Tint displayedTint() const;

    // --- running -----------------------------------------------------------------------
    bool isRunning() const { return running_; }
    // Called when the node joins / leaves the running scene; overrides call the base.
    virtual void onEnter();
    virtual void onExit();
    // Stops every action and timer and the update of this node and its subtree.
    virtual void cleanup();

    // Pause keeps a running node's update, timers, actions and touch listeners from firing.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // Per-frame update: after scheduleUpdate(), update(dt) is called once a frame while
    // the node runs.
    void scheduleUpdate();
    void unscheduleUpdate();
    bool isUpdateScheduled() const;
    virtual void update(float dt) { (void)dt; }

    // Timers. callback(dt) gets the seconds since it last fired (or since scheduled).
    // Scheduling again under a key replaces that timer.
    using TimerCallback = std::function<void(float)>;
    void schedule(TimerCallback callback, float interval, const std::string& key);
    void scheduleOnce(TimerCallback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // Actions: runAction starts the action on this node now (it reads its start values now)
    // and steps it every frame while the node runs; a finished action is dropped.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- touch -------------------------------------------------------------------------
    // A scene-graph priority listener: it hears touches while this node runs, before the
    // listeners of nodes drawn below it. The node keeps it until removed or destroyed.
    void addTouchListener(TouchListener* listener);
    void removeTouchListener(TouchListener* listener);
    void removeAllTouchListeners();
    const std::vector<RefPtr<TouchListener>>& getTouchListeners() const;
    // On this node or under it: a touch passes over the subtrees without any.
    bool hasTouchListenersInTree() const { return touchListenersInTree_ != 0; }

    // --- drawing -----------------------------------------------------------------------
    // Emits this node and its visible subtree in drawing order: children with z < 0, the
    // node itself (draw), then children with z >= 0. Override (calling the base, and calling
    // wrapVisit() in the constructor) to wrap the subtree, e.g. in a clip.
    virtual void visit(DrawList& out, const AffineTransform& parentToWorld, const Tint& inherited);
    // The Director's way into the running scene, placed under a transform of its own making that
    // may change while the scene's world stays the same bits: then the scene keeps its world
    // version, and so everything placed and kept under it.
    void visitAsRunningScene(DrawList& out, const AffineTransform& parentToWorld);

protected:
    // The node's own drawing; toWorld maps node space to design space, tint is what is
    // displayed (own colour and opacity times what the parents passed down).
    virtual void draw(DrawList& out, const AffineTransform& toWorld, const Tint& tint);
    // A class whose visit() does more than the base one (a clip around the children, a layout
    // first) calls this in its constructor: the parent's loop draws a plain leaf without visit().
    void wrapVisit() { wrapsVisit_ = true; }
    // What this node passes to its children, given its displayed tint.
    Tint tintForChildren(const Tint& displayed) const {
        return std::bit_cast<Tint>(displayed.bits() | uncascaded_);
    }
    // Moves whenever visit makes the node's world transform anew (its own transform or its
    // parent's world changed): what a subclass derives from that transform, such as the corners
    // of its picture, stays valid while the version stands still. 0 before the first visit.
    uint32_t worldVersion() const { return worldVersion_; }
    // Moves whenever the linear part (a, b, c, d) of the world transform is made anew; a node
    // that only moved keeps it. Never 0.
    uint32_t linearVersion() const { return linearVersion_; }
    // The node-to-world transform under the given parent-to-world one, kept from the last visit
    // while neither the node's own transform nor the parent's changed (compared by bits, so the
    // kept product is the very number a fresh visit computes).
    const AffineTransform& updateWorldTransform(const AffineTransform& parentToWorld) {
        if (worldStale(parentToWorld)) placeOutside(parentToWorld);
        return toWorld_;
    }
    // Something this node or its subtree draws may have changed: every setter of what a draw()
    // or visit() reads calls it. Marks the node and its ancestors up to the first one already
    // marked; a marked node is visited again instead of adding the commands it kept.
    void drawChanged() {
        if (!subtreeChanged_) markChanged();
    }
    // Sets a field that a draw() or visit() reads; marks the node when the value changed.
    template <class T>
    void changeLook(T& field, const T& value) {
        if (field == value) return;
        field = value;
        drawChanged();
    }

private:
    friend class Director;
    friend class Scheduler;
    template <std::size_t N>
    friend class ui::KeptCommands;

    // Sets a part of the geometry; the kept transform is made again when it changed: all of it,
    // or only its translation when the position alone changed (kMoved: the turned anchor stands).
    // Its linear part changes only with scale and rotation (changeTurnOrScale).
    template <class T>
    void change(T& field, const T& value, uint8_t stale = kStale) {
        if (field == value) return;
        field = value;
        toParentStale_ = static_cast<uint8_t>(toParentStale_ | stale);
        placedUnder_ = kMustPlace;
        drawChanged();
    }
    // Scale and rotation change its linear part as well.
    template <class T>
    void changeTurnOrScale(T& field, const T& value) {
        if (field == value) return;
        placedUnderLinear_ = kUnknownLinear;
        change(field, value);
    }
    void markChanged();
    void visibilityChanged(bool visible);
    // The bits of a tint's colour, and of its opacity.
    static constexpr uint32_t kColorBits = Tint{Color3B::WHITE, 0}.bits();
    static constexpr uint32_t kOpacityBits = Tint{Color3B::BLACK, 255}.bits();
    void setCascading(uint32_t part, bool enabled) {
        changeLook(uncascaded_, enabled ? uncascaded_ & ~part : uncascaded_ | part);
    }
    // What placedUnder_ holds besides the world version of the parent it was placed under: the
    // node must be placed again (its own geometry changed, it was never placed, or it changed
    // parents), or it was placed under a transform handed to visit() (only the bits can tell
    // whether that one changed). No version takes either value.
    static constexpr uint32_t kMustPlace = 0;
    static constexpr uint32_t kPlacedOutside = UINT32_MAX;
    // What the Director places the scene under: the design space itself. Only a node without a
    // parent is ever compared with it (adding or removing a child forgets where it was placed).
    static constexpr uint32_t kDesignSpace = 1;
    // What placedUnderLinear_ holds when the linear part of toWorld_ must be made again. No
    // linear version takes it.
    static constexpr uint32_t kUnknownLinear = 0;

    // The parent's way into a visible child: a still subtree adds the commands it kept last time.
    // The parent's world comes with its version, so the world test is one compare. The version of
    // its linear part comes by reference: read only where a world is made, not for every child.
    [[gnu::always_inline]] void visitKept(DrawList& out, const AffineTransform& parentToWorld,
                                          uint32_t parentVersion, const uint32_t& parentLinear,
                                          const Tint& inherited) {
        const bool changed = subtreeChanged_;
        subtreeChanged_ = false;
        // Nothing kept for a leaf (widgets keep their own commands): placed and drawn here. So is
        // a node whose children are all hidden: it draws what a leaf draws.
        if (shown_.empty()) {
            if (wrapsVisit_) return visit(out, parentToWorld, inherited);
            place(parentToWorld, parentVersion, parentLinear, inherited);
            return draw(out, toWorld_, displayed_);
        }
        if (!changed && standsStill(parentVersion, inherited))
            return visitStill(out, parentToWorld, inherited);
        // Marked, moved or tinted anew: drawn anew, and a keep tried now would fail (the world or
        // the tint changes during the visit); kept, if at all, once it stood still.
        keptReady_ = false;
        if (wrapsVisit_) return visit(out, parentToWorld, inherited);
        place(parentToWorld, parentVersion, parentLinear, inherited);
        visitChildren<true>(out, tintForChildren(displayed_));
    }
    // The world transform and displayed tint a plain visit draws with.
    [[gnu::always_inline]] void place(const AffineTransform& parentToWorld, uint32_t parentVersion,
                                      const uint32_t& parentLinear, const Tint& inherited) {
        if (placedUnder_ != parentVersion) {
            makeWorldTransform(parentToWorld, parentLinear);
            placedUnder_ = parentVersion;
        }
        compose(displayed_, tint_, inherited);
    }
    // Neither the world the node was placed in nor the tint reaching it changed since its last
    // visit (the tint by bits, as a fresh visit would compute it).
    bool standsStill(uint32_t parentVersion, const Tint& inherited) const {
        if (placedUnder_ != parentVersion) return false;
        Tint displayed;
        compose(displayed, tint_, inherited);
        return displayed == displayed_;
    }
    void visitStill(DrawList& out, const AffineTransform& parentToWorld, const Tint& inherited);
    void visitAndKeep(DrawList& out, const AffineTransform& parentToWorld, const Tint& inherited);
    // Made where it is needed (the visit's loop places most moved nodes): a call of its own cost
    // as much as the arithmetic of a node not turned.
    const AffineTransform& makeNodeToParentTransform() const {
        if (toParentStale_ == kMoved) return moveNodeToParentTransform();
        if (rotation_ != 0) return makeTurnedTransform();
        // The products with a cosine of 1 and a sine of 0 are still made: they give the zeros
        // their signs, as for a turned node.
        return keepNodeToParentTransform(1, 0);
    }
    const AffineTransform& makeTurnedTransform() const;
    // Rotation (clockwise) times scale, about the anchor.
    [[gnu::always_inline]] const AffineTransform& keepNodeToParentTransform(float cosine,
                                                                            float sine) const {
        AffineTransform t{
            cosine * scaleX_, -sine * scaleX_, sine * scaleY_, cosine * scaleY_, 0, 0};
        const Vec2 anchor = getAnchorPointInPoints();
        turnedAnchor_ = t.apply(anchor);
        toParent_ = t;
        return moveNodeToParentTransform();
    }
    // The translation: the position less the turned anchor (plus the anchor, when ignored).
    [[gnu::always_inline]] const AffineTransform& moveNodeToParentTransform() const {
        Vec2 origin = position_ - turnedAnchor_;
        if (ignoreAnchor_) origin += getAnchorPointInPoints();
        toParent_.tx = origin.x;
        toParent_.ty = origin.y;
        toParentStale_ = kFresh;
        return toParent_;
    }
    // For a transform handed to visit(): compared by bits, so the kept product is the very number
    // a fresh visit computes.
    bool worldStale(const AffineTransform& parentToWorld) const {
        const AffineTransform* placed = placedIn();
        return !placed || !sameBits(parentToWorld, *placed);
    }
    // The world toWorld_ was made under, or null when that one is gone. A parent's loop keeps no
    // copy: while the parent holds the version the node was placed under, the parent's world is
    // the very one. What visit() or the Director hands (a node without a parent) is kept.
    const AffineTransform* placedIn() const {
        if (placedUnder_ == kMustPlace) return nullptr;
        if (placedUnder_ == kPlacedOutside || !parent_) return &parentToWorld_;
        return parent_->worldVersion_ == placedUnder_ ? &parent_->toWorld_ : nullptr;
    }
    void placeOutside(const AffineTransform& parentToWorld, uint32_t placedUnder = kPlacedOutside) {
        parentToWorld_ = parentToWorld;
        makeWholeWorldTransform(parentToWorld, getNodeToParentTransform(), kUnknownLinear);
        placedUnder_ = placedUnder;
    }
    // In a parent's loop, under the parent's world and the version of its linear part. Most moved
    // nodes keep the linear part of their world (a parent that only moved, or a node that only
    // moved in a parent that stands): then the linear parts of both transforms are the very ones
    // of the last placement, and so is the world's, and only its translation is made.
    [[gnu::always_inline]] void makeWorldTransform(const AffineTransform& parentToWorld,
                                                   uint32_t parentLinear) {
        const AffineTransform& own = getNodeToParentTransform();
        if (placedUnderLinear_ != parentLinear)
            return makeWholeWorldTransform(parentToWorld, own, parentLinear);
        // The node's own translation is as it was unless it must be placed again.
        if (placedUnder_ == kMustPlace) turnedOffset_ = turnedOffset(parentToWorld, own);
        const Vec2 translation = turnedOffset_ + Vec2{parentToWorld.tx, parentToWorld.ty};
        toWorld_.tx = translation.x;
        toWorld_.ty = translation.y;
        newWorldVersion();
    }
    // AffineTransform's product, in its order: its translation is the turned offset plus the
    // parent's.
    [[gnu::always_inline]] void makeWholeWorldTransform(const AffineTransform& p,
                                                        const AffineTransform& own,
                                                        uint32_t parentLinear) {
        const Vec2 offset = turnedOffset(p, own);
        toWorld_ = {p.a * own.a + p.c * own.b, p.b * own.a + p.d * own.b, p.a * own.c + p.c * own.d,
                    p.b * own.c + p.d * own.d, offset.x + p.tx,           offset.y + p.ty};
        turnedOffset_ = offset;
        placedUnderLinear_ = parentLinear;
        if (++linearVersion_ == kUnknownLinear) restartLinearVersions();
        newWorldVersion();
    }
    static Vec2 turnedOffset(const AffineTransform& p, const AffineTransform& own) {
        return {p.a * own.tx + p.c * own.ty, p.b * own.tx + p.d * own.ty};
    }
    void newWorldVersion() {
        if (++worldVersion_ == kPlacedOutside) restartWorldVersions();
    }
    void restartWorldVersions();
    void restartLinearVersions();
    void visitMoved(DrawList& out, const AffineTransform& parentToWorld, const Tint& inherited);
    void visitPlaced(DrawList& out, const Tint& inherited);
    void visitChildren(DrawList& out);
    template <bool kKept>
    void visitChildren(DrawList& out, const Tint& passed);
    // Inlined in both halves of the loop: out of line, each child would pay a frame of its own.
    template <bool kKept>
    [[gnu::always_inline]] void visitChild(DrawList& out, Node& child, const Tint& passed) {
        if constexpr (kKept) {
            child.visitKept(out, toWorld_, worldVersion_, linearVersion_, passed);
        } else {
            child.visit(out, toWorld_, passed);
        }
    }
    void insertChild(Node* child, int localZOrder);
    void placeAmongSiblings(Node* child);
    void showAmongSiblings(Node* child);
    void hideAmongSiblings(Node* child);
    void showAllChildren();
    NodeSchedule& scheduleData();
    bool hasScheduledWork() const;
    void joinScheduler();
    void countTouchListeners(int64_t delta);
    void stepTimers(float dt);

    // The fields are laid out by cache line (the node starts on one): the first holds what the
    // loop reads of every child it enters (all that a hidden child or a still subtree's replay
    // reads), the second what placing a node and walking its children read and write, the third
    // its own transform with what it is made of, and the parent a mark goes up to.
    int localZOrder_ = 0;
    bool visible_ = true;
    bool subtreeChanged_ = true;  // see drawChanged(); cleared when the parent visits the node
    bool keptReady_ = false;      // kept_ holds what the subtree drew, for the state it is in
    bool wrapsVisit_ = false;     // see wrapVisit()
    Tint tint_;                   // own colour and opacity
    Tint displayed_;              // what the last visit displayed: own times inherited
    uint32_t placedUnder_ = kMustPlace;  // the parent's worldVersion_ toWorld_ was made under
    RefPtr<DrawBlock> kept_;             // made once the subtree stood still
    // The visible children in drawing order: the walk of a kept visit reads no hidden child (a
    // hidden node draws nothing, and what it kept waits: showing it marks it). A hidden child's
    // own mark is left standing, so a change under it goes no further up.
    std::vector<Node*> shown_;

    AffineTransform toWorld_;
    // Moves with each new toWorld_: a child placed under its parent's version was placed under
    // the very world the parent holds now. 0 until the first visit.
    uint32_t worldVersion_ = 0;
    // Set in what the node passes down for each part it does not cascade: that part reaches the
    // children as white or full opacity, every bit set, so passing down is one or.
    uint32_t uncascaded_ = kColorBits | kOpacityBits;
    // Moves with each new linear part of toWorld_ (or one that may be new). Starts at 1: a child's
    // placedUnderLinear_ starts as kUnknownLinear.
    uint32_t linearVersion_ = 1;
    // The parent's linearVersion_ the linear part of toWorld_ was made under.
    uint32_t placedUnderLinear_ = kUnknownLinear;
    // The translation of toWorld_ before the parent's is added: the parent's linear part times the
    // node's own translation.
    Vec2 turnedOffset_;
    // Whether toParent_ is as the geometry says, needs only its translation made again, or all.
    static constexpr uint8_t kFresh = 0, kMoved = 1, kStale = 3;
    mutable uint8_t toParentStale_ = kStale;
    bool ignoreAnchor_ = false;
    float rotation_ = 0;
    float scaleX_ = 1, scaleY_ = 1;

    mutable AffineTransform toParent_;
    mutable Vec2 turnedAnchor_;  // the anchor under toParent_'s linear part
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    Node* parent_ = nullptr;

    // What toWorld_ was made from, when not a parent's loop.
    AffineTransform parentToWorld_;
    std::string name_;
    int tag_ = INVALID_TAG;
    bool running_ = false;
    bool paused_ = false;
    std::vector<Node*> children_;             // one reference each, drawing order
    uint32_t touchListenersInTree_ = 0;       // this node's and its subtree's
    std::unique_ptr<NodeSchedule> schedule_;  // update flag, timers, actions; made on demand
    Scheduler* scheduler_ = nullptr;          // while registered for frame work
    std::size_t schedulerSlot_ = 0;
    // Made with the first listener: most nodes have none, and the node keeps to five cache lines.
    std::unique_ptr<std::vector<RefPtr<TouchListener>>> listeners_;
};

}  // namespace eng
