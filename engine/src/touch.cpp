#include "engine/touch.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/node.h"

namespace eng {
namespace {

// A hidden node is passed over with everything under it (the closed panels hold most of the
// listeners), and so is a subtree without listeners (most of the battle field).
bool mayHear(const Node* node) {
    return node->hasTouchListenersInTree() && node->isRunning() && node->isVisible();
}

// Scene-graph listeners from the node drawn on top down: children with z >= 0 from the last,
// the node itself, then children with z < 0 from the last (drawing order, reversed).
void collectTopFirst(const Node* node, std::vector<RefPtr<TouchListener>>& out) {
    const auto& children = node->getChildren();
    std::size_t i = children.size();
    for (; i > 0 && children[i - 1]->getLocalZOrder() >= 0; --i)
        if (mayHear(children[i - 1])) collectTopFirst(children[i - 1], out);
    if (!node->isPaused())
        for (const auto& listener : node->getTouchListeners()) out.push_back(listener);
    for (; i > 0; --i)
        if (mayHear(children[i - 1])) collectTopFirst(children[i - 1], out);
}

}  // namespace

TouchListener* TouchListener::create() {
    return createObject<TouchListener>();
}

TouchDispatcher::~TouchDispatcher() {
    for (auto& listener : fixed_) listener->fixedPriority_ = 0;
}

void TouchDispatcher::addFixedPriorityListener(TouchListener* listener, int priority) {
    if (!listener) return;
    if (priority == 0) {
        log(LogLevel::Error, "engine", "addFixedPriorityListener: priority 0 is the scene graph's");
        return;
    }
    if (listener->node_ || listener->fixedPriority_ != 0) {
        log(LogLevel::Error, "engine",
            "addFixedPriorityListener: the listener is in use elsewhere");
        return;
    }
    listener->fixedPriority_ = priority;
    const auto at = std::upper_bound(fixed_.begin(), fixed_.end(), priority,
                                     [](int p, const auto& l) { return p < l->fixedPriority_; });
    fixed_.insert(at, RefPtr<TouchListener>(listener));
}

void TouchDispatcher::removeFixedPriorityListener(TouchListener* listener) {
    const auto it = std::find(fixed_.begin(), fixed_.end(), listener);
    if (it == fixed_.end()) return;
    (*it)->fixedPriority_ = 0;
    fixed_.erase(it);
}

void TouchDispatcher::listenersInOrder(Node* root,
                                       std::vector<RefPtr<TouchListener>>& order) const {
    auto positive = fixed_.begin();
    for (; positive != fixed_.end() && (*positive)->fixedPriority_ < 0; ++positive)
        order.push_back(*positive);
    if (root && mayHear(root)) collectTopFirst(root, order);
    order.insert(order.end(), positive, fixed_.end());
}

// A listener hears touches while it is enabled and registered: a fixed one until removed, a
// scene-graph one while its node runs and is not paused.
bool TouchDispatcher::hears(const TouchListener& listener) {
    if (!listener.isEnabled()) return false;
    if (Node* node = listener.getNode()) return node->isRunning() && !node->isPaused();
    return listener.fixedPriority_ != 0;
}

void TouchDispatcher::dispatch(TouchPhase phase, int id, Vec2 point, Node* root) {
    if (phase == TouchPhase::Began) {
        began(id, point, root);
    } else {
        follow(phase, id, point);
    }
}

void TouchDispatcher::began(int id, Vec2 point, Node* root) {
    if (const auto old = touches_.find(id); old != touches_.end())
        follow(TouchPhase::Cancelled, id, old->second.touch.getLocation());
    ActiveTouch active{Touch(id, point), {}};
    // The list's storage is kept from touch to touch; a callback that starts another touch
    // meanwhile gets storage of its own.
    std::vector<RefPtr<TouchListener>> order = std::move(spareOrder_);
    listenersInOrder(root, order);
    for (const auto& listener : order) {
        if (!hears(*listener) || !listener->onTouchBegan) continue;
        RefPtr<Node> keep(listener->getNode());       // the callback may remove its own node
        const auto onBegan = listener->onTouchBegan;  // and may replace itself
        if (!onBegan(active.touch)) continue;
        active.claimers.push_back(listener);
        if (listener->isSwallowTouches()) break;
    }
    order.clear();
    spareOrder_ = std::move(order);
    if (!active.claimers.empty()) touches_[id] = std::move(active);
}

void TouchDispatcher::follow(TouchPhase phase, int id, Vec2 point) {
    const auto it = touches_.find(id);
    if (it == touches_.end()) return;
    it->second.touch.moveTo(point);
    // Work on a copy: callbacks may start, end or cancel touches.
    ActiveTouch active = it->second;
    if (phase != TouchPhase::Moved) touches_.erase(it);
    for (const auto& listener : active.claimers) {
        if (!hears(*listener)) continue;
        const auto callback = phase == TouchPhase::Moved   ? listener->onTouchMoved
                              : phase == TouchPhase::Ended ? listener->onTouchEnded
                                                           : listener->onTouchCancelled;
        if (!callback) continue;
        RefPtr<Node> keep(listener->getNode());
        callback(active.touch);
    }
}

void TouchDispatcher::cancelAll() {
    while (!touches_.empty()) {
        const auto& first = *touches_.begin();
        follow(TouchPhase::Cancelled, first.first, first.second.touch.getLocation());
    }
}

}  // namespace eng
