#pragma once
#include "engine/geometry.h"

namespace kt {

// The hit shape of a battle entity.
struct KtSize {
    enum Type { NONE = 0, CIRCLE = 1, RECTANGLE = 2 };

    float radius = 0;
    eng::Size size;
    int type = NONE;

    // Unlike types are unequal, two shapeless ones are equal, circles compare radii and
    // rectangles sizes, exactly; an unknown type equals nothing.
    bool equal(const KtSize& other) const;

    static KtSize circle(float radius) { return {radius, eng::Size::ZERO, CIRCLE}; }
    static KtSize rectangle(eng::Size size) { return {0, size, RECTANGLE}; }

    static const KtSize ZERO;
};
inline constexpr KtSize KtSize::ZERO{};

}  // namespace kt
