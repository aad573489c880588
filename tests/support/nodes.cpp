#include "support/nodes.h"

#include <gtest/gtest.h>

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
