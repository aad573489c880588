/*
 * Scales lrand48 draws into fractions and field coordinates.
 */
#include "battle/FieldPoint.h"

#include <cstdlib>

namespace battle {

double uniform48() {
    // lrand48 gives at most 2^31 - 1, so the quotient stays below 1.
    return static_cast<double>(lrand48()) / 2147483648.0;
}

eng::Vec2 randomFieldPoint() {
    // Separate statements fix the order of the draws; 0.5 then 0.25 gives (360, 490).
    const double u = uniform48();
    const double v = uniform48();
    return {static_cast<float>(180 + u * 360), static_cast<float>(340 + v * 600)};
}

}  // namespace battle
