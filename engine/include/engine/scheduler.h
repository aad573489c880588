#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class Node;
struct NodeSchedule;

// Drives the frame work of the running nodes. A node is registered while it runs and has an
// update, timers or actions (Node does this itself); each tick then
//   1. steps the actions of every registered node,
//   2. calls the per-frame updates,
//   3. advances the timers,
// in the order the nodes were registered (a parent before its children). Paused nodes are
// skipped; a node registered during a tick starts on the next one.
class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void tick(float dt);
    std::size_t registeredCount() const;  // nodes with frame work in the running scene

private:
    friend class Action;
    friend class Node;
    // What a registered node has to do, kept beside it so that each pass of the tick skips
    // the nodes without that kind of work without reading them. A node whose actions are all
    // idle stays registered (in its place) but is not stepped.
    enum Work : std::uint8_t {
        kActions = 1,
        kUpdate = 2,
        kTimers = 4,
        kPaused = 8,
        kStepping = 16,  // an action that is not idle
    };
    struct Entry {
        Node* node;              // null where a node left during a tick
        NodeSchedule* schedule;  // the node's, so that stepping it starts there
        std::uint8_t work;
    };
    void add(Node* node);
    void remove(Node* node);
    void refresh(const Node* node);                // the node's work or pause changed
    static void actionsChanged(const Node& node);  // an action of the node went idle or woke
    static std::uint8_t workOf(const Node& node);
    void setWork(Entry& entry, std::uint8_t work);
    void markDue(std::size_t slot);
    template <class Turn>
    void forEachDue(const std::vector<std::uint64_t>& due, std::size_t count, Turn turn);
    void compact();
    void stepActions(std::size_t slot, float dt);
    bool stillStepping(std::size_t slot, const Node& node) const;
    void beginTurn(Node* node);
    void endTurn();

    std::vector<Entry> entries_;
    // A bit an entry for each of the two busy passes, set while that work is due (the node has
    // it and is not paused): a pass goes from one due entry to the next a word at a time, past
    // the idle timelines and paused nodes between them.
    std::vector<std::uint64_t> dueSteps_;
    std::vector<std::uint64_t> dueUpdates_;
    bool dueChanged_ = false;  // a bit changed during the turn that runs now
    // Entries with an update or timers: a pass with none to call is not run.
    std::size_t updating_ = 0;
    std::size_t timing_ = 0;
    Node* turn_ = nullptr;  // the node whose actions or update run now
    bool turnHeld_ = false;
    bool ticking_ = false;
    static constexpr std::size_t kNoHole = SIZE_MAX;
    std::size_t firstHole_ = kNoHole;  // the first entry a node left
    std::size_t holes_ = 0;            // entries nodes left
    bool workless_ = false;            // an entry may have been left with nothing to do
};

}  // namespace eng
