// The running half of Node: entering and leaving the running scene, its update, timers and
// actions.
#include <algorithm>
#include <cmath>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/node.h"
#include "node_schedule.h"

namespace eng {

NodeSchedule& Node::scheduleData() {
    if (!schedule_) schedule_ = std::make_unique<NodeSchedule>();
    return *schedule_;
}

bool Node::hasScheduledWork() const {
    return schedule_ && !schedule_->empty();
}

// Joins the scheduler when the node runs and has work; once registered, tells the scheduler
// what the node has to do now (called whenever that changes).
void Node::joinScheduler() {
    if (scheduler_) {
        scheduler_->refresh(this);
        return;
    }
    if (!running_ || !hasScheduledWork()) return;
    if (Director* director = Director::current()) director->getScheduler().add(this);
}

namespace {

// Goes through the children as they stood, each held for its call: a call may add, remove or
// release children. Out of line, so that a leaf (most nodes) needs no room for the copy.
template <class Call>
[[gnu::noinline]] void forEachChildAsItStood(const std::vector<Node*>& children, Call call) {
    if (children.size() == 1) {  // the usual case (a coin and its picture): nothing to copy
        const RefPtr<Node> only(children.front());
        return call(*only);
    }
    const Snapshot<RefPtr<Node>> held(children);
    for (const auto& child : held) call(*child);
}

}  // namespace

void Node::onEnter() {
    running_ = true;
    // Without frame work, joining has nothing to tell the scheduler.
    if (schedule_ || scheduler_) joinScheduler();
    if (children_.empty()) return;
    forEachChildAsItStood(children_, [this](Node& child) {
        if (child.parent_ == this && !child.running_) child.onEnter();
    });
}

void Node::onExit() {
    running_ = false;
    if (scheduler_) scheduler_->remove(this);
    if (children_.empty()) return;
    forEachChildAsItStood(children_, [this](Node& child) {
        if (child.parent_ == this && child.running_) child.onExit();
    });
}

void Node::cleanup() {
    // A node never given an action, a timer or an update has nothing to drop.
    if (schedule_) {
        stopAllActions();
        unscheduleAllCallbacks();
        unscheduleUpdate();
    }
    if (children_.empty()) return;
    forEachChildAsItStood(children_, [](Node& child) { child.cleanup(); });
}

void Node::pause() {
    paused_ = true;
    if (scheduler_) scheduler_->refresh(this);
}

void Node::resume() {
    paused_ = false;
    if (scheduler_) scheduler_->refresh(this);
}

// --- update ----------------------------------------------------------------------------------

void Node::scheduleUpdate() {
    scheduleData().update = true;
    joinScheduler();
}

void Node::unscheduleUpdate() {
    if (!schedule_) return;
    schedule_->update = false;
    if (scheduler_) scheduler_->refresh(this);
}

bool Node::isUpdateScheduled() const {
    return schedule_ && schedule_->update;
}

// --- timers ----------------------------------------------------------------------------------

void Node::schedule(TimerCallback callback, float interval, const std::string& key) {
    unschedule(key);
    auto timer = std::make_shared<NodeTimer>();
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = std::max(0.0f, interval);
    scheduleData().timers.push_back(std::move(timer));
    joinScheduler();
}

void Node::scheduleOnce(TimerCallback callback, float delay, const std::string& key) {
    schedule(std::move(callback), delay, key);
    schedule_->timers.back()->once = true;
}

void Node::unschedule(const std::string& key) {
    if (!schedule_) return;
    auto& timers = schedule_->timers;
    const auto it = std::find_if(timers.begin(), timers.end(),
                                 [&](const auto& timer) { return timer->key == key; });
    if (it == timers.end()) return;
    (*it)->cancelled = true;
    timers.erase(it);
    if (scheduler_) scheduler_->refresh(this);
}

void Node::unscheduleAllCallbacks() {
    if (!schedule_) return;
    for (auto& timer : schedule_->timers) timer->cancelled = true;
    schedule_->timers.clear();
    if (scheduler_) scheduler_->refresh(this);
}

bool Node::isScheduled(const std::string& key) const {
    if (!schedule_) return false;
    return std::any_of(schedule_->timers.begin(), schedule_->timers.end(),
                       [&](const auto& timer) { return timer->key == key; });
}

void Node::stepTimers(float dt) {
    if (!schedule_ || schedule_->timers.empty()) return;
    RefPtr<Node> keep(this);
    const Snapshot<std::shared_ptr<NodeTimer>> timers(
        schedule_->timers);  // callbacks may add or cancel timers
    for (const auto& timer : timers) {
        if (!running_ || paused_) return;
        if (timer->cancelled) continue;
        timer->elapsed += dt;
        if (timer->elapsed + ActionInterval::kEndTolerance < timer->interval) continue;
        const float sinceLast = static_cast<float>(timer->elapsed);
        if (timer->once) {
            unschedule(timer->key);
        } else if (timer->interval > 0) {
            // Keeps the period exact; a frame longer than the interval fires once, not twice.
            timer->elapsed =
                std::fmod(std::max(0.0, timer->elapsed - timer->interval), timer->interval);
        } else {
            timer->elapsed = 0;
        }
        timer->callback(sinceLast);
    }
}

// --- actions ---------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        log(LogLevel::Error, "engine", "runAction: the action is null");
        return nullptr;
    }
    if (action->getTarget()) {
        log(LogLevel::Error, "engine", "runAction: the action already runs; run a clone() instead");
        return nullptr;
    }
    NodeSchedule& schedule = scheduleData();
    schedule.changingActions();
    schedule.actions.emplace_back(action);
    action->startWithTarget(this);
    joinScheduler();
    return action;
}

void Node::stopAction(Action* action) {
    if (!schedule_ || !action) return;
    auto& actions = schedule_->actions;
    const auto it = std::find(actions.begin(), actions.end(), action);
    if (it == actions.end()) return;
    schedule_->changingActions();
    const RefPtr<Action> keep = *it;
    actions.erase(it);
    if (scheduler_) scheduler_->refresh(this);
    keep->stop();
}

void Node::stopActionByTag(int tag) {
    if (Action* action = getActionByTag(tag)) stopAction(action);
}

void Node::stopAllActionsByTag(int tag) {
    while (Action* action = getActionByTag(tag)) stopAction(action);
}

void Node::stopAllActions() {
    if (!schedule_) return;
    schedule_->changingActions();
    const Snapshot<RefPtr<Action>> stopping(schedule_->actions);
    schedule_->actions.clear();  // keeps its storage: a reused node runs actions again
    if (scheduler_) scheduler_->refresh(this);
    for (const auto& action : stopping) action->stop();
}

Action* Node::getActionByTag(int tag) const {
    if (!schedule_ || tag == Action::INVALID_TAG) return nullptr;
    for (const auto& action : schedule_->actions)
        if (action->getTag() == tag) return action.get();
    return nullptr;
}

std::size_t Node::getNumberOfRunningActions() const {
    return schedule_ ? schedule_->actions.size() : 0;
}

}  // namespace eng
