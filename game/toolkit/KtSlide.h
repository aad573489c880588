#pragma once
#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/ref.h"

namespace kt {

// Drag scrolling of a node along one axis, between its starting coordinate (origin) and
// origin + range. A drag shorter than 5 units is a tap and selects the item under it.
class KtSlide {
public:
    enum E_DIRECTION_TYPE { DIRECTION_X = 0, DIRECTION_Y = 1 };

    KtSlide(eng::Node* node, float itemSize, float viewOffset, float range, E_DIRECTION_TYPE axis);

    void move(const eng::Vec2& point);
    void endMove(const eng::Vec2& point);
    void run(float dt);
    void moveTo(int index);

    int axis;
    eng::RefPtr<eng::Node> node;
    float origin;
    float itemSize;
    float viewOffset;
    float range;
    float time = 0;
    bool isTouching = false;
    bool isReleased = false;
    float startValue = 0;
    float startTime = 0;
    float lastValue = 0;
    float currentValue = 0;
    int selected = -1;

private:
    float along(const eng::Vec2& point) const;
    float nodeCoordinate() const;
    void setNodeCoordinate(float value);
    void setNodeMove(float delta);
    int itemAt(float value) const;
};

}  // namespace kt
