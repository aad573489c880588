#pragma once
// A node's frame work: its update flag, its timers and its actions. Private to the engine.
#include <algorithm>
#include <cstddef>
#include <memory>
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

struct NodeSchedule {
    bool update = false;
    std::vector<std::shared_ptr<NodeTimer>> timers;
    std::vector<RefPtr<Action>> actions;

    bool empty() const { return !update && timers.empty() && actions.empty(); }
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

private:
    static constexpr std::size_t kOnStack = 8;
    alignas(T) std::byte few_[kOnStack * sizeof(T)];
    std::vector<T> many_;
    std::size_t size_;
    T* items_ = nullptr;
};

}  // namespace eng
