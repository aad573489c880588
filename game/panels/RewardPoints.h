#pragma once
#include "engine/geometry.h"

// Where a reward pop-up flies to: the counter its reward joins.
namespace rewardpoint {

constexpr eng::Vec2 DIAMONDS{90, 1224};
constexpr eng::Vec2 GEMS{195, 68};  // gems and gem essence
constexpr eng::Vec2 GOLD{647, 1165};

}  // namespace rewardpoint
