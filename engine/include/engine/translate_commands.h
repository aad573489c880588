#pragma once
#include "engine/draw_list.h"
#include "engine/geometry.h"

namespace eng {

// Moves everything the list draws, its clips too, by a design-space offset.
void translateCommands(DrawList& list, Vec2 by);

}  // namespace eng
