#include "engine/scheduler.h"

#include <algorithm>
#include <bit>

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

namespace {
constexpr std::size_t kWordBits = 64;

void setBit(std::vector<std::uint64_t>& bits, std::size_t slot, bool on) {
    const unsigned shift = slot % kWordBits;
    std::uint64_t& word = bits[slot / kWordBits];
    word = (word & ~(std::uint64_t{1} << shift)) | (std::uint64_t{on} << shift);
}
}  // namespace

[[gnu::always_inline]] inline void Scheduler::markDue(std::size_t slot) {
    if (slot / kWordBits >= dueSteps_.size()) [[unlikely]] {
        dueSteps_.resize(slot / kWordBits + 1);
        dueUpdates_.resize(slot / kWordBits + 1);
    }
    const std::uint8_t work = entries_[slot].work;
    setBit(dueSteps_, slot, (work & (kStepping | kPaused)) == kStepping);
    setBit(dueUpdates_, slot, (work & (kUpdate | kPaused)) == kUpdate);
    dueChanged_ = true;
}

// Takes the turns of the entries below `count` whose bit is set, in order. A turn may change what
// is due after it: the rest of its word is then read again (entries added meanwhile may have
// moved the bits, hence the vector and not its storage).
template <class Turn>
[[gnu::always_inline]] inline void Scheduler::forEachDue(const std::vector<std::uint64_t>& due,
                                                         std::size_t count, Turn turn) {
    const std::size_t words = (count + kWordBits - 1) / kWordBits;
    for (std::size_t w = 0; w < words; ++w) {
        // The entries at or past `count` joined during the tick: they wait.
        const std::size_t below = count - w * kWordBits;
        const std::uint64_t taken =
            below >= kWordBits ? ~std::uint64_t{0} : (std::uint64_t{1} << below) - 1;
        std::uint64_t bits = due[w] & taken;
        while (bits) {
            const auto bit = static_cast<unsigned>(std::countr_zero(bits));
            dueChanged_ = false;
            turn(w * kWordBits + bit);
            bits &= bits - 1;
            if (dueChanged_)
                bits = bit + 1 < kWordBits ? due[w] & taken & (~std::uint64_t{0} << (bit + 1)) : 0;
        }
    }
}

void Scheduler::setWork(Entry& entry, std::uint8_t work) {
    updating_ += ((work & kUpdate) != 0) - ((entry.work & kUpdate) != 0);
    timing_ += ((work & kTimers) != 0) - ((entry.work & kTimers) != 0);
    entry.work = work;
    markDue(static_cast<std::size_t>(&entry - entries_.data()));
}

void Scheduler::add(Node* node) {
    node->scheduler_ = this;
    node->schedulerSlot_ = entries_.size();
    entries_.push_back(Entry{node, node->schedule_.get(), 0});
    setWork(entries_.back(), workOf(*node));
}

// Registered nodes are not retained: a node leaves (onExit) before its parent lets go of it.
// The node whose turn it is is held from then on, to the end of its turn.
void Scheduler::remove(Node* node) {
    if (node->scheduler_ != this) return;
    Entry& entry = entries_[node->schedulerSlot_];
    setWork(entry, 0);
    entry = Entry{nullptr, nullptr, 0};
    firstHole_ = std::min(firstHole_, node->schedulerSlot_);
    ++holes_;
    node->scheduler_ = nullptr;
    if (node == turn_ && !turnHeld_ && node->getReferenceCount() > 0) {
        node->retain();
        turnHeld_ = true;
    }
}

void Scheduler::refresh(const Node* node) {
    if (node->scheduler_ != this) return;
    const std::uint8_t work = workOf(*node);
    setWork(entries_[node->schedulerSlot_], work);
    if ((work & ~kPaused) == 0) workless_ = true;
}

void Scheduler::actionsChanged(const Node& node) {
    if (node.scheduler_) node.scheduler_->refresh(&node);
}

// A hole costs the passes a clear due bit and nothing more, so the entries close up only once
// holes are half of them: a node that leaves moves a few entries, not every one after it. Nodes
// that leave are mostly the last to have joined (effects, numbers): the entries before the
// first hole stay where they are.
void Scheduler::compact() {
    if (firstHole_ == kNoHole || ticking_ || holes_ * 2 < entries_.size()) return;
    const auto first = entries_.begin() + static_cast<std::ptrdiff_t>(firstHole_);
    entries_.erase(
        std::remove_if(first, entries_.end(), [](const Entry& entry) { return !entry.node; }),
        entries_.end());
    // The due bits from the first hole on are made again for the entries as they now stand.
    const std::size_t firstWord = firstHole_ / kWordBits;
    const std::uint64_t kept = (std::uint64_t{1} << (firstHole_ % kWordBits)) - 1;
    dueSteps_[firstWord] &= kept;
    dueUpdates_[firstWord] &= kept;
    std::fill(dueSteps_.begin() + static_cast<std::ptrdiff_t>(firstWord + 1), dueSteps_.end(), 0);
    std::fill(dueUpdates_.begin() + static_cast<std::ptrdiff_t>(firstWord + 1), dueUpdates_.end(),
              0);
    for (std::size_t i = firstHole_; i < entries_.size(); ++i) {
        entries_[i].node->schedulerSlot_ = i;
        markDue(i);
    }
    firstHole_ = kNoHole;
    holes_ = 0;
}

std::size_t Scheduler::registeredCount() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](const Entry& entry) { return entry.node; }));
}

// A registered node that was not paused since runs and is not paused; the node itself is read
// only when it left or paused (it may have joined again meanwhile).
bool Scheduler::stillStepping(std::size_t slot, const Node& node) const {
    const Entry& entry = entries_[slot];
    if (entry.node == &node && !(entry.work & kPaused)) return true;
    return node.running_ && !node.paused_;
}

// A node lives to the end of its turn, whatever its actions or update do to it. Its parent holds
// it and lets go only after it left (remove() takes over then); a node without one (a scene) is
// held from the start.
void Scheduler::beginTurn(Node* node) {
    turn_ = node;
    turnHeld_ = !node->getParent();
    if (turnHeld_) node->retain();
}

void Scheduler::endTurn() {
    Node* node = turn_;
    turn_ = nullptr;
    if (turnHeld_) {
        turnHeld_ = false;
        node->release();
    }
}

// Steps the actions the node has at the start of its turn, in order. One stopped meanwhile is
// passed over, one started meanwhile waits for the next frame; pausing or leaving stops it.
// Inlined into the tick's loop: a call of its own per node cost a tenth of the stepping.
[[gnu::always_inline]] inline void Scheduler::stepActions(std::size_t slot, float dt) {
    Node* node = entries_[slot].node;
    NodeSchedule& schedule = *entries_[slot].schedule;
    beginTurn(node);
    if (schedule.actions.size() == 1) {
        // Most nodes run one action: held through its step, which may stop it, it needs no walk.
        const RefPtr<Action> action = schedule.actions.front();
        action->step(dt);
        if (!action->isEndless() && action->getTarget() == node && action->isDone())
            node->stopAction(action.get());
    } else {
        ActionWalk walk(schedule);
        while (Action* action = walk.next()) {
            if (action->getTarget() == node) {  // else stopped meanwhile
                action->step(dt);
                if (!action->isEndless() && action->getTarget() == node && action->isDone())
                    node->stopAction(action);
            }
            if (walk.atEnd() || !stillStepping(slot, *node)) break;
        }
    }
    endTurn();
}

void Scheduler::tick(float dt) {
    compact();
    ticking_ = true;
    // Nodes registered during this tick wait for the next one. The work is read at each
    // node's turn: what ran before may have changed it. Entries may move as nodes join.
    const std::size_t count = entries_.size();
    forEachDue(dueSteps_, count, [this, dt](std::size_t slot) { stepActions(slot, dt); });
    // With no update (or timer) at the start of its pass, none is called to add one.
    if (updating_ > 0) {
        forEachDue(dueUpdates_, count, [this, dt](std::size_t slot) {
            Node* node = entries_[slot].node;
            beginTurn(node);
            node->update(dt);
            endTurn();
        });
    }
    if (timing_ > 0) {
        for (std::size_t i = 0; i < count; ++i)
            if ((entries_[i].work & (kTimers | kPaused)) == kTimers)
                entries_[i].node->stepTimers(dt);
    }
    ticking_ = false;
    // A node with nothing left to do leaves; it joins again when given work.
    if (workless_) {
        workless_ = false;
        for (const Entry& entry : entries_)
            if (entry.node && (entry.work & ~kPaused) == 0) remove(entry.node);
    }
    compact();
}

}  // namespace eng
