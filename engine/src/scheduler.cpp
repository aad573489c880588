#include "engine/scheduler.h"

#include <algorithm>

#include "engine/node.h"
#include "node_schedule.h"

namespace eng {

Scheduler::~Scheduler() {
    for (const Entry& entry : entries_)
        if (entry.node) entry.node->scheduler_ = nullptr;
}

std::uint8_t Scheduler::workOf(const Node& node) {
    const NodeSchedule* schedule = node.schedule_.get();
    std::uint8_t work = node.paused_ ? kPaused : 0;
    if (!schedule) return work;
    if (!schedule->actions.empty()) work |= kActions;
    if (std::any_of(schedule->actions.begin(), schedule->actions.end(),
                    [](const RefPtr<Action>& action) { return !action->isIdle(); }))
        work |= kStepping;
    if (schedule->update) work |= kUpdate;
    if (!schedule->timers.empty()) work |= kTimers;
    return work;
}

void Scheduler::add(Node* node) {
    node->scheduler_ = this;
    node->schedulerSlot_ = entries_.size();
    entries_.push_back(Entry{node, workOf(*node)});
}

// Registered nodes are not retained: a node leaves (onExit) before its parent lets go of it.
void Scheduler::remove(Node* node) {
    if (node->scheduler_ != this) return;
    entries_[node->schedulerSlot_] = Entry{nullptr, 0};
    node->scheduler_ = nullptr;
    holes_ = true;
}

void Scheduler::refresh(const Node* node) {
    if (node->scheduler_ == this) entries_[node->schedulerSlot_].work = workOf(*node);
}

void Scheduler::actionsChanged(const Node& node) {
    if (node.scheduler_) node.scheduler_->refresh(&node);
}

void Scheduler::compact() {
    if (!holes_ || ticking_) return;
    std::erase_if(entries_, [](const Entry& entry) { return !entry.node; });
    for (std::size_t i = 0; i < entries_.size(); ++i) entries_[i].node->schedulerSlot_ = i;
    holes_ = false;
}

std::size_t Scheduler::registeredCount() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](const Entry& entry) { return entry.node; }));
}

void Scheduler::tick(float dt) {
    compact();
    ticking_ = true;
    // Nodes registered during this tick wait for the next one. The work is read at each
    // node's turn: what ran before may have changed it. Entries may move as nodes join.
    const std::size_t count = entries_.size();
    const auto due = [this](std::size_t i, Work kind) {
        return (entries_[i].work & (kind | kPaused)) == kind;
    };
    for (std::size_t i = 0; i < count; ++i)
        if (due(i, kStepping)) entries_[i].node->stepActions(dt);
    for (std::size_t i = 0; i < count; ++i) {
        if (!due(i, kUpdate)) continue;
        RefPtr<Node> keep(entries_[i].node);
        keep->update(dt);
    }
    for (std::size_t i = 0; i < count; ++i)
        if (due(i, kTimers)) entries_[i].node->stepTimers(dt);
    ticking_ = false;
    // A node with nothing left to do leaves; it joins again when given work.
    for (const Entry& entry : entries_)
        if (entry.node && (entry.work & ~kPaused) == 0) remove(entry.node);
    compact();
}

}  // namespace eng
