/*
 * Turns one lrand48() draw into an index from 0 to n - 1; n must be at least 1.
 */
#include "panels/TableDraw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace panels {

int tableDraw(int n) {
    const float r = static_cast<float>(lrand48()) * std::ldexp(1.0f, -31);
    const float scaled = static_cast<float>(n) * r;
    return std::min(static_cast<int>(scaled), n - 1);
}

}  // namespace panels
