#include "engine/geometry.h"

#include <numbers>

namespace eng {

AffineTransform AffineTransform::inverse() const {
    const float det = a * d - b * c;
    if (det == 0) return IDENTITY;  // a node scaled to nothing has no inverse; stay defined
    const float inv = 1 / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

Rect AffineTransform::applyToRect(const Rect& r) const {
    const Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                       apply({r.getMaxX(), r.getMaxY()}), apply({r.getMinX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform AffineTransform::rotationClockwise(float degrees) {
    const double radians = degrees * std::numbers::pi / 180.0;
    const float cosine = static_cast<float>(std::cos(radians));
    const float sine = static_cast<float>(std::sin(radians));
    // With y up, turning clockwise sends (1, 0) to (cos, -sin).
    return {cosine, -sine, sine, cosine, 0, 0};
}

}  // namespace eng
