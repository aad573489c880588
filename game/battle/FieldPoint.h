#pragma once
#include "engine/geometry.h"

namespace battle {

// A draw of the C library's 48-bit generator scaled to [0, 1): lrand48() * 2^-31.
double uniform48();

// A random point of the area monsters wander over and summons appear in: x in [180, 540),
// y in [340, 940), drawn x first.
eng::Vec2 randomFieldPoint();

}  // namespace battle
