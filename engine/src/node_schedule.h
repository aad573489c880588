#pragma once
// A node's frame work: its update flag, its timers and its actions. Private to the engine.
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

}  // namespace eng
