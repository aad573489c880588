#pragma once
// A node's frame work: its update flag, its timers and its actions. Private to the engine.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/node.h"

namespace eng {

struct NodeTimer {
    std::string key;
    Node::TimerCallback callback;
    double interval = 0;
    double elapsed = 0;
    bool once = false;
    bool cancelled = false;
};

class ActionWalk;

struct NodeSchedule {
    bool update = false;
    std::vector<std::shared_ptr<NodeTimer>> timers;
    std::vector<RefPtr<Action>> actions;

    bool empty() const { return !update && timers.empty() && actions.empty(); }
    // Called before an action is added to or taken from `actions`.
    void changingActions();
};

// A copy of a list that going through its items may change (children, timers, actions). A node
// has a few of each, so the copy usually stays on the stack and allocates nothing; only the
// items copied are made (most nodes step a single action).
template <class T>
class Snapshot {
public:
    template <class Items>
    explicit Snapshot(const Items& items) : size_(items.size()) {
        if (size_ <= kOnStack) {
            items_ =
                std::uninitialized_copy(items.begin(), items.end(), reinterpret_cast<T*>(few_)) -
                size_;
        } else {
            many_.assign(items.begin(), items.end());
            items_ = many_.data();
        }
    }
    ~Snapshot() {
        if (size_ <= kOnStack) std::destroy_n(items_, size_);
    }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    const T* begin() const { return items_; }
    const T* end() const { return items_ + size_; }
    std::size_t size() const { return size_; }

private:
    static constexpr std::size_t kOnStack = 8;
    alignas(T) std::byte few_[kOnStack * sizeof(T)];
    std::vector<T> many_;
    std::size_t size_;
    T* items_ = nullptr;
};

// Goes through a node's actions for a frame's step. The list is read in place until a step
// starts or stops an action; only then is it copied, whole and as it stood (holding every
// action), and the walk goes on in the copy. So an action started meanwhile waits for the next
// frame, and one stopped meanwhile stays alive to be passed over.
class ActionWalk {
public:
    explicit ActionWalk(NodeSchedule& schedule)
        : schedule_(schedule), items_(schedule.actions.data()), size_(schedule.actions.size()) {
        active_ = this;
    }
    ~ActionWalk() { active_ = nullptr; }
    ActionWalk(const ActionWalk&) = delete;
    ActionWalk& operator=(const ActionWalk&) = delete;

    // The next action of the list as it stood; null at its end. Until the list changes, items_
    // is its own storage (nothing has moved it yet); after, the copy's.
    Action* next() { return next_ < size_ ? items_[next_++].get() : nullptr; }
    bool atEnd() const { return next_ == size_; }
    // Before the actions of `schedule` change.
    static void changing(const NodeSchedule& schedule) {
        if (active_ && &active_->schedule_ == &schedule && !active_->copy_) {
            active_->copy_.emplace(schedule.actions);
            active_->items_ = active_->copy_->begin();
        }
    }

private:
    // One node's actions are stepped at a time: a step never steps another node's.
    static inline thread_local ActionWalk* active_ = nullptr;
    NodeSchedule& schedule_;
    const RefPtr<Action>* items_;
    std::size_t size_;
    std::size_t next_ = 0;
    std::optional<Snapshot<RefPtr<Action>>> copy_;
};

inline void NodeSchedule::changingActions() {
    ActionWalk::changing(*this);
}

}  // namespace eng
