#pragma once
#include <algorithm>
#include <climits>
#include <cstdint>

// A 64-bit value as an int, held at the ends of the int range instead of wrapping.
inline int saturatedInt(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}
