#pragma once
#include <functional>
#include <map>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"

namespace eng {

class Node;

// One finger, in design space.
class Touch {
public:
    Touch() = default;
    Touch(int id, Vec2 location)
        : id_(id), start_(location), previous_(location), location_(location) {}

    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    void moveTo(Vec2 location) {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_ = 0;
    Vec2 start_, previous_, location_;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// A one-by-one touch listener: it sees each finger on its own. onTouchBegan returning true
// claims the touch; only claimers receive its moves and its end (or cancellation). A claimer
// that swallows keeps the touch from every listener below it.
class TouchListener : public Ref {
public:
    static TouchListener* create();

    std::function<bool(Touch&)> onTouchBegan;
    std::function<void(Touch&)> onTouchMoved;
    std::function<void(Touch&)> onTouchEnded;
    std::function<void(Touch&)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // The node of a scene-graph listener (Node::addTouchListener); null for a fixed one.
    Node* getNode() const { return node_; }

    bool init() { return true; }

private:
    friend class Node;
    friend class TouchDispatcher;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    bool swallow_ = false;
    bool enabled_ = true;
};

// Hands touches to listeners, the first one first:
//   1. fixed-priority listeners with a negative priority, lowest first;
//   2. scene-graph listeners of the running scene, the node drawn on top first (reverse
//      drawing order); a node that is paused or not in the running scene is skipped, and so
//      is a hidden node with everything under it (a touch that one of them holds already
//      still follows it to its end);
//   3. fixed-priority listeners with a positive priority, lowest first.
// Scene-graph listeners are added to their node (Node::addTouchListener) and live with it.
class TouchDispatcher {
public:
    TouchDispatcher() = default;
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // priority must not be 0 (that place belongs to the scene graph).
    void addFixedPriorityListener(TouchListener* listener, int priority);
    void removeFixedPriorityListener(TouchListener* listener);

    // One event of finger `id` at a design-space point; root is the running scene (may be
    // null). A Began for a finger already down cancels the old touch first.
    void dispatch(TouchPhase phase, int id, Vec2 designPoint, Node* root);
    // Cancels every finger that is down (the window lost its input, the app went away).
    void cancelAll();

    bool isTouchDown(int id) const { return touches_.count(id) != 0; }

private:
    struct ActiveTouch {
        Touch touch;
        std::vector<RefPtr<TouchListener>> claimers;  // in dispatch order
    };
    static bool hears(const TouchListener& listener);
    void listenersInOrder(Node* root, std::vector<RefPtr<TouchListener>>& order) const;
    void began(int id, Vec2 point, Node* root);
    void follow(TouchPhase phase, int id, Vec2 point);

    std::vector<RefPtr<TouchListener>> fixed_;  // sorted by priority, stable
    std::map<int, ActiveTouch> touches_;
    std::vector<RefPtr<TouchListener>> spareOrder_;  // empty; storage for the next Began
};

}  // namespace eng
