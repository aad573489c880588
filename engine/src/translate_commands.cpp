/*
 * Moves the commands of a draw list by one offset, in place, picking by command type which
 * coordinates to shift.
 */
#include "engine/translate_commands.h"

#include <type_traits>
#include <variant>

namespace eng {
namespace {

void translate(Quad& corners, Vec2 by) {
    for (Vec2& corner : corners) corner += by;
}

}  // namespace

void translateCommands(DrawList& list, Vec2 by) {
    if (by.x == 0 && by.y == 0) return;
    for (DrawCommand& command : list.commands) {
        std::visit(
            [by](auto& c) {
                using Command = std::decay_t<decltype(c)>;
                if constexpr (std::is_same_v<Command, DrawText>) {
                    // Only the translation part changes, so the text keeps its scale and rotation.
                    c.transform.tx += by.x;
                    c.transform.ty += by.y;
                } else if constexpr (std::is_same_v<Command, PushClip>) {
                    c.rect.origin += by;
                } else if constexpr (!std::is_same_v<Command, PopClip>) {
                    // PopClip has no position and is passed over. Any type not named above must
                    // have corners, or this line does not compile.
                    translate(c.corners, by);
                }
            },
            command);
    }
}

}  // namespace eng
