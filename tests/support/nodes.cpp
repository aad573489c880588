/*
 * Reads nodes for test checks: their text, visibility and place, or a whole tree as text. Lookups
 * by name go through kt::findChild, and the kind of a node is settled by dynamic_cast.
 * describeTree() hands the root to a recursive helper that writes one entry per node into a shared
 * stream, so two trees can be compared as strings.
 */
#include "support/nodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <typeinfo>

#include "engine/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bmfont.h"
#include "toolkit/findChild.h"

namespace {

// A null node gives false, since dynamic_cast of null is null.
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
    // A missing node and one of another kind both give the placeholder, without the test failure
    // that the one-argument overload adds.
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
    // A turn or negative scale can swap the converted corners, so the smaller coordinates become
    // the origin. Corners (100, 50) and (60, 90) give origin (60, 50) and size 40 by 40.
    return {std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
            std::abs(high.y - low.y)};
}

namespace {

void describe(const eng::Node& node, int depth, std::ostringstream& out) {
    const eng::Vec2 at = node.getPosition();
    const eng::Vec2 anchor = node.getAnchorPoint();
    const eng::Size size = node.getContentSize();
    const eng::Color3B color = node.getColor();
    // typeid on the reference names the node's actual class. Colour and opacity are widened to int
    // so that they print as numbers, not characters. The two cascade flags print side by side:
    // "10" means colour cascades and opacity doesn't.
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << typeid(node).name() << " \""
        << node.getName() << "\" tag " << node.getTag() << " z " << node.getLocalZOrder() << " at "
        << at.x << "," << at.y << " anchor " << anchor.x << "," << anchor.y
        << (node.isIgnoreAnchorPointForPosition() ? " ignored" : "") << " size " << size.width
        << "x" << size.height << " scale " << node.getScaleX() << "," << node.getScaleY()
        << " turn " << node.getRotation() << (node.isVisible() ? " shown" : " hidden") << " colour "
        << int{color.r} << "," << int{color.g} << "," << int{color.b} << " opacity "
        << int{node.getOpacity()} << " cascade " << node.isCascadeColorEnabled()
        << node.isCascadeOpacityEnabled() << " actions " << node.getNumberOfRunningActions()
        << (node.isUpdateScheduled() ? " updated" : "") << (node.isPaused() ? " paused" : "")
        << " listeners " << node.getTouchListeners().size();
    if (const auto* sprite = dynamic_cast<const eng::Sprite*>(&node)) {
        out << " picture " << sprite->getImage() << " flip " << sprite->isFlippedX()
            << sprite->isFlippedY();
    }
    if (const auto* digits = dynamic_cast<const eng::ui::TextBMFont*>(&node)) {
        out << " text " << digits->getString();
    }
    if (const auto* label = dynamic_cast<const eng::ui::Text*>(&node)) {
        out << " text " << label->getString();
    }
    out << "\n";
    // Children follow their parent, two spaces deeper per level, in the order getChildren() holds
    // them.
    for (const eng::Node* child : node.getChildren()) describe(*child, depth + 1, out);
}

}  // namespace

std::string describeTree(const eng::Node* root) {
    // An absent tree still gives a readable value to compare.
    if (!root) return "(none)";
    std::ostringstream out;
    describe(*root, 0, out);
    return out.str();
}
