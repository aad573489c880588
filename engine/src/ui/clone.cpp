/*
 * Makes deep copies of node trees. cloneTree lets a widget create its own copy and fill in its
 * special properties, and sends other nodes through cloneOne; both ways share copyNodeProperties
 * and recurse over the children, keeping their z orders.
 */
#include "engine/ui/clone.h"

#include "engine/layer.h"
#include "engine/sprite.h"
#include "engine/ui/widget.h"

namespace eng::ui {

// Copies only what is listed here; touch listeners, for one, do not come along.
void copyNodeProperties(const Node& source, Node& target) {
    target.setName(source.getName());
    target.setTag(source.getTag());
    target.setPosition(source.getPosition());
    target.setAnchorPoint(source.getAnchorPoint());
    target.setIgnoreAnchorPointForPosition(source.isIgnoreAnchorPointForPosition());
    target.setContentSize(source.getContentSize());
    target.setScale(source.getScaleX(), source.getScaleY());
    target.setRotation(source.getRotation());
    target.setVisible(source.isVisible());
    target.setColor(source.getColor());
    target.setOpacity(source.getOpacity());
    target.setCascadeColorEnabled(source.isCascadeColorEnabled());
    target.setCascadeOpacityEnabled(source.isCascadeOpacityEnabled());
}

namespace {

Node* cloneOne(const Node* node) {
    if (auto* sprite = dynamic_cast<const Sprite*>(node)) {
        if (sprite->isPlaceholder()) return Sprite::create(sprite->getMissingName());
        if (sprite->getImage().empty()) return Sprite::create();
        return Sprite::createWithSpriteFrame(
            SpriteFrame{"", sprite->getImage(), sprite->getTextureRect()});
    }
    if (dynamic_cast<const LayerColor*>(node)) {
        const Size& size = node->getContentSize();
        return LayerColor::create(Color4B(node->getColor(), node->getOpacity()), size.width,
                                  size.height);
    }
    // Any other type becomes a plain Node, so what a subclass adds is lost in the copy.
    return Node::create();
}

}  // namespace

Node* cloneTree(const Node* node) {
    if (!node) return nullptr;
    if (auto* widget = dynamic_cast<const Widget*>(node)) {
        Widget* copy = widget->createCloneInstance();
        if (!copy) return nullptr;
        copyNodeProperties(*widget, *copy);
        // Comes after the shared properties: Button and ImageView assign their pictures directly
        // here, so the content size copied just before stands.
        copy->copySpecialProperties(widget);
        for (const Node* child : widget->contentChildren()) {
            if (Node* childCopy = cloneTree(child)) {
                // addContentChild lets the widget decide where the copy goes; a ListView, for
                // example, turns a widget into an item.
                copy->addContentChild(childCopy, child->getLocalZOrder());
            }
        }
        return copy;
    }
    Node* copy = cloneOne(node);
    if (!copy) return nullptr;
    copyNodeProperties(*node, *copy);
    for (const Node* child : node->getChildren()) {
        // A child that cannot be copied is left out with its whole subtree, and the rest of the
        // copy goes on.
        if (Node* childCopy = cloneTree(child)) copy->addChild(childCopy, child->getLocalZOrder());
    }
    return copy;
}

}  // namespace eng::ui
