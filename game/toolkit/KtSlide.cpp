/*
 * Scrolls a node along one axis by touch and reports taps as item numbers. move() and endMove()
 * only record the finger's coordinate; run() applies the change once a frame, so several touch
 * events in a frame become one step. The node stays between origin and origin + range.
 */
#include "toolkit/KtSlide.h"

#include <cmath>
#include <limits>

namespace kt {
namespace {

// Moves shorter than this, from press to release, are taps.
constexpr float kTapDistance = 5;

}  // namespace

KtSlide::KtSlide(eng::Node* node, float itemSize, float viewOffset, float range,
                 E_DIRECTION_TYPE axis)
    : axis(axis), node(node), origin(0), itemSize(itemSize), viewOffset(viewOffset), range(range) {
    // Read in the body because nodeCoordinate() needs axis and node to be set.
    origin = nodeCoordinate();
}

void KtSlide::move(const eng::Vec2& point) {
    const float value = along(point);
    if (!isTouching) {
        isTouching = true;
        // Clears a release left by an endMove() without a move(), which would end this touch on
        // its first frame.
        isReleased = false;
        startValue = lastValue = value;
        startTime = time;
    }
    currentValue = value;
}

void KtSlide::endMove(const eng::Vec2& point) {
    currentValue = along(point);
    isReleased = true;
}

void KtSlide::run(float dt) {
    time += dt;
    if (!isTouching) return;
    if (isReleased) {
        isTouching = false;
        isReleased = false;
        // Only the distance between press and release counts. The item is looked up before this
        // frame's remaining movement is applied.
        if (std::fabs(currentValue - startValue) < kTapDistance) selected = itemAt(currentValue);
    }
    setNodeMove(currentValue - lastValue);
    lastValue = currentValue;
}

void KtSlide::moveTo(int index) {
    // Starting from origin makes the index absolute: with origin 50, items of 100 and range 200,
    // index 1 gives 150 and index 3 stops at 250.
    setNodeCoordinate(origin);
    setNodeMove(index * itemSize);
}

float KtSlide::along(const eng::Vec2& point) const {
    return axis == DIRECTION_X ? point.x : point.y;
}

float KtSlide::nodeCoordinate() const {
    if (!node) return 0;
    return along(node->getPosition());
}

void KtSlide::setNodeCoordinate(float value) {
    if (!node) return;
    if (axis == DIRECTION_X) {
        node->setPositionX(value);
    } else {
        node->setPositionY(value);
    }
}

void KtSlide::setNodeMove(float delta) {
    float value = nodeCoordinate() + delta;
    if (value < origin) value = origin;
    if (value > origin + range) value = origin + range;
    setNodeCoordinate(value);
}

// The tapped item counts from the view's edge, shifted by how far the node has scrolled along
// the slide's own axis.
int KtSlide::itemAt(float value) const {
    // Written as a negation so that NaN is refused along with zero and negative sizes.
    if (!(itemSize > 0)) return -1;
    // With viewOffset 400 and items of 100, a tap at 250 gives 1.5, so item 1; scrolled by 100 it
    // gives item 2.
    const double index = std::trunc((viewOffset - value + (nodeCoordinate() - origin)) / itemSize);
    // Casting a NaN or an out-of-range value to int is undefined, so those give -1.
    if (!(index >= std::numeric_limits<int>::min() && index <= std::numeric_limits<int>::max())) {
        return -1;
    }
    return static_cast<int>(index);
}

}  // namespace kt
