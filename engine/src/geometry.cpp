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

namespace {

struct KeptTurn {
    uint32_t degreesBits = 0;  // every slot starts as the turn by +0 degrees, which it holds
    Turn turn;
};
constexpr int kKeptTurnBits = 9;
// One table a thread: nodes may be built and placed on more than one.
thread_local KeptTurn keptTurns[1 << kKeptTurnBits];

[[gnu::noinline]] Turn computeTurn(KeptTurn& slot, uint32_t bits, float degrees) {
    const double radians = degrees * std::numbers::pi / 180.0;
    slot.turn = {static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians))};
    slot.degreesBits = bits;
    return slot.turn;
}

}  // namespace

Turn turnOf(float degrees) {
    const uint32_t bits = std::bit_cast<uint32_t>(degrees);
    // The low bits of a round angle are all zero: a multiplicative hash spreads the high ones.
    KeptTurn& slot = keptTurns[(bits * 2654435761u) >> (32 - kKeptTurnBits)];
    if (slot.degreesBits == bits) return slot.turn;
    return computeTurn(slot, bits, degrees);
}

AffineTransform AffineTransform::rotationClockwise(float degrees) {
    const Turn turn = turnOf(degrees);
    // With y up, turning clockwise sends (1, 0) to (cos, -sin).
    return {turn.cosine, -turn.sine, turn.sine, turn.cosine, 0, 0};
}

}  // namespace eng
