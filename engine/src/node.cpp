#include "engine/node.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scheduler.h"
#include "engine/touch.h"
#include "node_schedule.h"

namespace eng {

Node::Node() = default;

Node::~Node() {
    if (scheduler_) scheduler_->remove(this);
    if (schedule_) {
        for (auto& action : schedule_->actions) action->stop();
    }
    if (listeners_) {
        for (auto& listener : *listeners_) listener->node_ = nullptr;
    }
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
}

Node* Node::create() {
    return createObject<Node>();
}

bool Node::init() {
    return true;
}

// --- tree ------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    insertChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child) child->tag_ = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->name_ = name;
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    if (!child) {
        log(LogLevel::Error, "engine", "addChild: the child is null");
        return;
    }
    if (child->parent_) {
        log(LogLevel::Error, "engine",
            "addChild: \"" + child->name_ + "\" already has a parent; remove it first");
        return;
    }
    for (const Node* n = this; n; n = n->parent_) {
        if (n == child) {
            log(LogLevel::Error, "engine", "addChild: a node cannot become its own descendant");
            return;
        }
    }
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->subtreeChanged_ = true;
    child->placedUnder_ = kMustPlace;
    child->placedUnderLinear_ = kUnknownLinear;
    placeAmongSiblings(child);
    if (child->visible_) showAmongSiblings(child);
    drawChanged();
    if (child->touchListenersInTree_) countTouchListeners(child->touchListenersInTree_);
    if (running_) child->onEnter();
}

namespace {

// After every sibling of a lower or equal z-order: equal z-orders keep the order of arrival.
void insertByZOrder(std::vector<Node*>& siblings, Node* child) {
    // Most children go last: no search.
    const int z = child->getLocalZOrder();
    if (siblings.empty() || siblings.back()->getLocalZOrder() <= z)
        return siblings.push_back(child);
    const auto at = std::upper_bound(
        siblings.begin(), siblings.end(), z,
        [](int key, const Node* sibling) { return key < sibling->getLocalZOrder(); });
    siblings.insert(at, child);
}

}  // namespace

void Node::placeAmongSiblings(Node* child) {
    insertByZOrder(children_, child);
}

// Where placeAmongSiblings put it among the visible ones.
void Node::showAmongSiblings(Node* child) {
    insertByZOrder(shown_, child);
}

void Node::hideAmongSiblings(Node* child) {
    shown_.erase(std::find(shown_.begin(), shown_.end(), child));
}

// A child shown again goes back among its siblings as they were added, which only the list of
// children tells.
void Node::showAllChildren() {
    shown_.clear();
    for (Node* child : children_)
        if (child->visible_) shown_.push_back(child);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    RefPtr<Node> keep(child);
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // onExit may have reordered or removed children; look the child up again.
    const auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    if (child->visible_) hideAmongSiblings(child);
    if (child->touchListenersInTree_) countTouchListeners(-int64_t{child->touchListenersInTree_});
    child->parent_ = nullptr;
    child->placedUnder_ = kMustPlace;
    child->placedUnderLinear_ = kUnknownLinear;
    child->release();
    drawChanged();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    removeChild(getChildByTag(tag), cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    removeChild(getChildByName(name), cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    const std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (const auto& child : children) removeChild(child.get(), cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->parent_) root = root->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

void Node::setLocalZOrder(int z) {
    if (z == localZOrder_) return;
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        localZOrder_ = z;
    }
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) return;
    const auto it = std::find(children_.begin(), children_.end(), child);
    children_.erase(it);
    if (child->visible_) hideAmongSiblings(child);
    child->localZOrder_ = localZOrder;
    placeAmongSiblings(child);
    if (child->visible_) showAmongSiblings(child);
    drawChanged();
}

// --- geometry --------------------------------------------------------------------------------

[[gnu::noinline]] const AffineTransform& Node::makeTurnedTransform() const {
    const Turn turn = turnOf(rotation_);
    return keepNodeToParentTransform(turn.cosine, turn.sine);
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertTouchToNodeSpace(const Touch& touch) const {
    return convertToNodeSpace(touch.getLocation());
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(Vec2::ZERO, contentSize_));
}

// --- look ------------------------------------------------------------------------------------

// From the parent on: a hidden node's own mark may have outlived its parent's (the parent's visit
// clears its children's marks and skips what is under a hidden one).
void Node::visibilityChanged(bool visible) {
    visible_ = visible;
    subtreeChanged_ = true;
    if (!parent_) return;
    if (visible) {
        parent_->showAllChildren();
    } else {
        parent_->hideAmongSiblings(this);
    }
    parent_->drawChanged();
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

// Kept out of line: inlined, the compiler takes every tint of the visit apart into its bytes.
[[gnu::noinline]] Tint multiply(const Tint& own, const Tint& inherited) {
    return {multiply(own.color, inherited.color), multiplyChannel(own.opacity, inherited.opacity)};
}

Tint Node::displayedTint() const {
    const Tint inherited = parent_ ? parent_->tintForChildren(parent_->displayedTint()) : Tint{};
    Tint displayed;
    compose(displayed, tint_, inherited);
    return displayed;
}

// --- touch -----------------------------------------------------------------------------------

void Node::addTouchListener(TouchListener* listener) {
    if (!listener) return;
    if (listener->node_ || listener->fixedPriority_ != 0) {
        log(LogLevel::Error, "engine", "addTouchListener: the listener is in use elsewhere");
        return;
    }
    listener->node_ = this;
    if (!listeners_) listeners_ = std::make_unique<std::vector<RefPtr<TouchListener>>>();
    listeners_->emplace_back(listener);
    countTouchListeners(1);
}

void Node::removeTouchListener(TouchListener* listener) {
    if (!listeners_) return;
    const auto it = std::find(listeners_->begin(), listeners_->end(), listener);
    if (it == listeners_->end()) return;
    listener->node_ = nullptr;
    listeners_->erase(it);
    countTouchListeners(-1);
}

const std::vector<RefPtr<TouchListener>>& Node::getTouchListeners() const {
    static const std::vector<RefPtr<TouchListener>> none;
    return listeners_ ? *listeners_ : none;
}

// On this node and every ancestor: the listeners of each one's tree.
void Node::countTouchListeners(int64_t delta) {
    for (Node* n = this; n; n = n->parent_)
        n->touchListenersInTree_ = static_cast<uint32_t>(n->touchListenersInTree_ + delta);
}

void Node::removeAllTouchListeners() {
    if (!listeners_) return;
    for (auto& listener : *listeners_) listener->node_ = nullptr;
    countTouchListeners(-static_cast<int64_t>(listeners_->size()));
    listeners_->clear();
}

// --- drawing ---------------------------------------------------------------------------------

// Only called on a node not marked yet (see drawChanged).
void Node::markChanged() {
    Node* node = this;
    do {
        node->subtreeChanged_ = true;
        node = node->parent_;
    } while (node && !node->subtreeChanged_);
}

void Node::visit(DrawList& out, const AffineTransform& parentToWorld, const Tint& inherited) {
    if (!visible_) return;
    // Every step passes on to the next one (no frame of its own on the way to draw()) unless the
    // world transform must be made again.
    if (worldStale(parentToWorld)) return visitMoved(out, parentToWorld, inherited);
    visitPlaced(out, inherited);
}

// After some four billion worlds: a child still placed under an old version could match a new
// one, so every child is placed again.
[[gnu::noinline]] void Node::restartWorldVersions() {
    worldVersion_ = 1;
    for (Node* child : children_) child->placedUnder_ = kMustPlace;
}

// The same for the versions of the linear part.
[[gnu::noinline]] void Node::restartLinearVersions() {
    linearVersion_ = 1;
    for (Node* child : children_) child->placedUnderLinear_ = kUnknownLinear;
}

[[gnu::noinline]] void Node::visitMoved(DrawList& out, const AffineTransform& parentToWorld,
                                        const Tint& inherited) {
    placeOutside(parentToWorld);
    visitPlaced(out, inherited);
}

// Kept in the node, the displayed tint is handed to draw() as the node's own field.
inline void Node::visitPlaced(DrawList& out, const Tint& inherited) {
    compose(displayed_, tint_, inherited);
    if (children_.empty()) return draw(out, toWorld_, displayed_);  // most nodes
    visitChildren(out);
}

void Node::visitChildren(DrawList& out) {
    const Tint passed = tintForChildren(displayed_);
    if (out.keepsBlocks()) return visitChildren<true>(out, passed);
    visitChildren<false>(out, passed);
}

// The kept visit walks the visible children only; the plain one, every child (each hidden one
// returns at once), so the check of kept drawing compares the two.
template <bool kKept>
void Node::visitChildren(DrawList& out, const Tint& passed) {
    const std::vector<Node*>& walked = kKept ? shown_ : children_;
    std::size_t i = 0;
    for (; i < walked.size() && walked[i]->localZOrder_ < 0; ++i)
        visitChild<kKept>(out, *walked[i], passed);
    draw(out, toWorld_, displayed_);
    for (; i < walked.size(); ++i) visitChild<kKept>(out, *walked[i], passed);
}

// Neither marked, moved nor tinted anew: what it kept, if that was made under the clip in force.
[[gnu::noinline]] void Node::visitStill(DrawList& out, const AffineTransform& parentToWorld,
                                        const Tint& inherited) {
    if (keptReady_ && kept_->madeUnder(out.currentClip())) return out.addBlock(*kept_);
    visitAndKeep(out, parentToWorld, inherited);
}

// Kept once drawn twice alike (not marked, neither moved nor tinted anew): a subtree that changes
// every frame pays no copy it would never use.
[[gnu::noinline]] void Node::visitAndKeep(DrawList& out, const AffineTransform& parentToWorld,
                                          const Tint& inherited) {
    keptReady_ = false;
    const uint32_t version = worldVersion_;
    const Tint displayed = displayed_;
    const std::size_t first = out.commands.size();
    const uint32_t unkeepable = out.unkeepableCount();
    visit(out, parentToWorld, inherited);
    const bool still = !subtreeChanged_ && version == worldVersion_ && displayed == displayed_ &&
                       unkeepable == out.unkeepableCount();
    if (!still) return;
    // A list that still holds the block (one not cleared since) keeps what it points at.
    if (!kept_ || kept_->getReferenceCount() > 1) kept_ = DrawBlock::create();
    kept_->keep(out, first);
    keptReady_ = true;
}

void Node::visitAsRunningScene(DrawList& out, const AffineTransform& parentToWorld) {
    if (placedUnder_ != kDesignSpace || !sameBits(parentToWorld, parentToWorld_)) {
        const AffineTransform world = parentToWorld * getNodeToParentTransform();
        if (worldVersion_ == 0 || !sameBits(world, toWorld_)) {
            placeOutside(parentToWorld, kDesignSpace);
        } else {
            parentToWorld_ = parentToWorld;
            placedUnder_ = kDesignSpace;
        }
    }
    // The scene is placed here, never by visitKept: it has no parent to keep a linear version.
    if (visible_) visitKept(out, parentToWorld, kDesignSpace, kUnknownLinear, Tint{});
}

void Node::draw(DrawList&, const AffineTransform&, const Tint&) {}

}  // namespace eng
