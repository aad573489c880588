#pragma once
#include <cmath>

namespace rules {

// The game's rounding: to single precision, add 0.5 in single precision, truncate.
inline double nearestWhole(double value) {
    return std::trunc(static_cast<float>(value) + 0.5f);
}

}  // namespace rules
