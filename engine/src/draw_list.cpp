#include "engine/draw_list.h"

namespace eng {

void DrawList::pushClip(const Rect& rect) {
    const Rect clipped = clipStack_.empty() ? rect : clipStack_.back().intersection(rect);
    clipStack_.push_back(clipped);
    add(PushClip{clipped});
}

void DrawList::popClip() {
    if (clipStack_.empty()) return;  // an unbalanced pop would undo a clip it never made
    clipStack_.pop_back();
    add(PopClip{});
}

Quad transformRect(const AffineTransform& t, const Rect& r) {
    return {t.apply({r.getMinX(), r.getMinY()}), t.apply({r.getMaxX(), r.getMinY()}),
            t.apply({r.getMaxX(), r.getMaxY()}), t.apply({r.getMinX(), r.getMaxY()})};
}

}  // namespace eng
