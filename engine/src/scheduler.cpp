#include "engine/scheduler.h"

#include <algorithm>

#include "engine/node.h"
#include "node_schedule.h"

namespace eng {

Scheduler::~Scheduler() {
    for (Node* node : nodes_)
        if (node) node->scheduler_ = nullptr;
}

void Scheduler::add(Node* node) {
    node->scheduler_ = this;
    node->schedulerSlot_ = nodes_.size();
    nodes_.push_back(node);
}

// Registered nodes are not retained: a node leaves (onExit) before its parent lets go of it.
void Scheduler::remove(Node* node) {
    if (node->scheduler_ != this) return;
    nodes_[node->schedulerSlot_] = nullptr;
    node->scheduler_ = nullptr;
    holes_ = true;
}

void Scheduler::compact() {
    if (!holes_ || ticking_) return;
    nodes_.erase(std::remove(nodes_.begin(), nodes_.end(), nullptr), nodes_.end());
    for (std::size_t i = 0; i < nodes_.size(); ++i) nodes_[i]->schedulerSlot_ = i;
    holes_ = false;
}

std::size_t Scheduler::registeredCount() const {
    return static_cast<std::size_t>(
        std::count_if(nodes_.begin(), nodes_.end(), [](Node* n) { return n != nullptr; }));
}

void Scheduler::tick(float dt) {
    compact();
    ticking_ = true;
    // Nodes registered during this tick wait for the next one.
    const std::size_t count = nodes_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Node* node = nodes_[i]; node && !node->paused_) node->stepActions(dt);
    for (std::size_t i = 0; i < count; ++i) {
        Node* node = nodes_[i];
        if (!node || node->paused_ || !node->isUpdateScheduled()) continue;
        RefPtr<Node> keep(node);
        node->update(dt);
    }
    for (std::size_t i = 0; i < count; ++i)
        if (Node* node = nodes_[i]; node && !node->paused_) node->stepTimers(dt);
    ticking_ = false;
    // A node with nothing left to do leaves; it joins again when given work.
    for (Node* node : nodes_)
        if (node && !node->hasScheduledWork()) remove(node);
    compact();
}

}  // namespace eng
