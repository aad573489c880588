/*
 * Compares only the fields the shape uses: two circles of radius 5 are equal whatever their size
 * holds.
 */
#include "toolkit/KtSize.h"

namespace kt {

bool KtSize::equal(const KtSize& other) const {
    if (type != other.type) return false;
    switch (type) {
        case NONE:
            return true;
        case CIRCLE:
            return radius == other.radius;
        case RECTANGLE:
            return size == other.size;
        default:
            return false;
    }
}

}  // namespace kt
