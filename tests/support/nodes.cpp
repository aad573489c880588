#include "support/nodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/text.h"
#include "engine/ui/text_bmfont.h"
#include "toolkit/findChild.h"

namespace {

bool isText(eng::Node* node) {
    return dynamic_cast<eng::ui::Text*>(node) || dynamic_cast<eng::ui::TextBMFont*>(node);
}

}  // namespace

std::string textOf(eng::Node* text) {
    if (auto* label = dynamic_cast<eng::ui::Text*>(text)) return label->getString();
    if (auto* digits = dynamic_cast<eng::ui::TextBMFont*>(text)) return digits->getString();
    ADD_FAILURE() << "not a text node";
    return "";
}

std::string textOf(eng::Node* scope, const std::string& name) {
    eng::Node* node = kt::findChild(scope, name);
    return isText(node) ? textOf(node) : "<no text " + name + ">";
}

bool visible(eng::Node* scope, const std::string& name) {
    eng::Node* node = kt::findChild(scope, name);
    return node && node->isVisible();
}

eng::Rect worldRect(eng::Node* node) {
    const eng::Size size = node->getContentSize();
    const eng::Vec2 low = node->convertToWorldSpace({0, 0});
    const eng::Vec2 high = node->convertToWorldSpace({size.width, size.height});
    return {std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
            std::abs(high.y - low.y)};
}
