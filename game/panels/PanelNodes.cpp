#include "panels/PanelNodes.h"

#include "engine/ui/text.h"
#include "engine/ui/text_bmfont.h"
#include "toolkit/findChild.h"

namespace panels {

eng::Node* child(eng::Node* root, const std::string& name) {
    return kt::findChild(root, name);
}

eng::ui::Widget* widget(eng::Node* root, const std::string& name) {
    return dynamic_cast<eng::ui::Widget*>(child(root, name));
}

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
