#pragma once
// A node's frame work: its update flag, its timers and its actions. Private to the engine.
#include <algorithm>
#include <array>
#include <memory>
#include <span>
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
// has a few of each, so the copy usually stays on the stack and allocates nothing.
template <class T>
class Snapshot {
public:
    template <class Items>
    explicit Snapshot(const Items& items) {
        if (items.size() <= kOnStack) {
            std::copy(items.begin(), items.end(), few_.begin());
            items_ = std::span<const T>(few_.data(), items.size());
        } else {
            many_.assign(items.begin(), items.end());
            items_ = many_;
        }
    }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    static constexpr std::size_t kOnStack = 8;
    std::array<T, kOnStack> few_;
    std::vector<T> many_;
    std::span<const T> items_;
};

}  // namespace eng
