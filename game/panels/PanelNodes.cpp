/*
 * Writes text and visibility to layout nodes. The casts give null for a null node or one of
 * another type, so setText() then changes nothing.
 */
#include "panels/PanelNodes.h"

#include "engine/ui/text.h"
#include "engine/ui/text_bmfont.h"

namespace panels {

void setText(eng::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<eng::ui::Text*>(node)) {
        label->setString(text);
    } else if (auto* digits = dynamic_cast<eng::ui::TextBMFont*>(node)) {
        digits->setString(text);
    }
}

void setVisible(eng::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

}  // namespace panels
