/*
 * Builds a tree of engine nodes from a layout file's node specs. createNode() starts a Builder,
 * which loads the file and turns each spec into a node: made by kind, given the common values,
 * filled with its children, then finished. A FileNode goes back through build() with the same
 * Builder, so files_ shows the chain of files being built. Faults travel as BuildFault, gaining
 * the names of the enclosing FileNodes on the way, and createNode() logs them and returns null.
 */
#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/director.h"
#include "engine/layer.h"
#include "engine/layout/layout_loader.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/list_view.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bmfont.h"
#include "engine/ui/text_field.h"

namespace eng::layout {
namespace {

// A fault while building; the message names the node (and the nested file) at fault.
struct BuildFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

Color3B colorOf(RGB c) {
    return Color3B{c.r, c.g, c.b};
}
Vec2 vecOf(XY v) {
    return Vec2(v.x, v.y);
}
Size sizeOf(XY v) {
    return Size(v.x, v.y);
}
// Whatever is not a sprite frame counts as a file, an empty reference included.
ui::TextureType typeOf(const ImageRef& image) {
    return image.source == ImageRef::Source::Frame ? ui::TextureType::Frame : ui::TextureType::File;
}
TextHAlign hAlignOf(HAlign a) {
    return a == HAlign::Center  ? TextHAlign::Center
           : a == HAlign::Right ? TextHAlign::Right
                                : TextHAlign::Left;
}
TextVAlign vAlignOf(VAlign a) {
    return a == VAlign::Center   ? TextVAlign::Center
           : a == VAlign::Bottom ? TextVAlign::Bottom
                                 : TextVAlign::Top;
}

std::string describe(const NodeSpec& desc) {
    return std::string("node ") + (desc.name.empty() ? "(unnamed)" : "\"" + desc.name + "\"") +
           " (" + kindName(desc.kind) + ")";
}

// Serves one createNode() call. After a fault files_ is left unpopped, which does no harm because
// makeFileNode() throws again and the Builder ends with the call.
class Builder {
public:
    Node* build(const std::string& file) {
        // Looks only at the files still being built. A file that leads back to itself through
        // another is refused, while the same file used by two siblings passes, because the first
        // use has been popped by then.
        if (std::find(files_.begin(), files_.end(), file) != files_.end()) {
            throw BuildFault("layout \"" + file + "\" contains itself through FileNodes");
        }
        const auto layout = loadLayoutFile(file);
        // The empty message tells createNode() to log nothing more. Inside a FileNode,
        // makeFileNode() puts its own text in place of it, so the failing node is still named.
        if (!layout) throw BuildFault("");  // already reported by the loader
        files_.push_back(file);
        Node* root = buildNode(layout->root);
        files_.pop_back();
        return root;
    }

private:
    // The order matters: the common values, size included, are set before the children come in,
    // and finish() needs the children in place to lay out a list and scroll to the top.
    Node* buildNode(const NodeSpec& desc) {
        Node* node = makeNode(desc);
        if (!node) throw BuildFault(describe(desc) + ": could not be created");
        applyCommon(desc, *node);
        for (const NodeSpec& child : desc.children) addChild(desc, *node, child);
        finish(desc, *node);
        return node;
    }

    void addChild(const NodeSpec& parent, Node& node, const NodeSpec& childSpec) {
        // The child arrives complete with its own subtree before it is attached.
        Node* child = buildNode(childSpec);
        // Tested on the class of the built node and not on the spec's kind, so a FileNode is
        // accepted as an item when the root of its file is a widget.
        if (parent.kind == NodeKind::ListView && !dynamic_cast<ui::Widget*>(child)) {
            throw BuildFault(describe(childSpec) + ": a ListView item must be a widget");
        }
        // Widgets take layout children through addContentChild(), other nodes through addChild().
        // The same z goes to both.
        if (auto* widget = dynamic_cast<ui::Widget*>(&node)) {
            widget->addContentChild(child, childSpec.z);
        } else {
            node.addChild(child, childSpec.z);
        }
    }

    // Makes the bare node with the values special to its kind. A null result, from a failed
    // create() or a kind outside the cases, becomes a fault in buildNode().
    Node* makeNode(const NodeSpec& desc) {
        switch (desc.kind) {
            case NodeKind::Node:
                return Node::create();
            case NodeKind::Sprite: {
                Sprite* sprite = desc.image.source == ImageRef::Source::Frame
                                     ? Sprite::createWithSpriteFrameName(desc.image.name)
                                     : Sprite::create(desc.image.name);
                if (sprite) {
                    sprite->setFlippedX(desc.flipX);
                    sprite->setFlippedY(desc.flipY);
                }
                return sprite;
            }
            case NodeKind::ImageView: {
                ui::ImageView* view = ui::ImageView::create();
                if (!view) return nullptr;
                // Said before the picture is loaded, so that the size in the spec decides. The
                // size itself is set later, in applyCommon().
                if (desc.size) view->setSizeFollowsPicture(false);
                if (!desc.image.empty()) view->loadTexture(desc.image.name, typeOf(desc.image));
                view->setFlippedX(desc.flipX);
                view->setFlippedY(desc.flipY);
                return view;
            }
            case NodeKind::Button:
                return makeButton(desc);
            case NodeKind::Text:
                return makeText(desc);
            case NodeKind::TextBMFont:
                return ui::TextBMFont::create(desc.text, desc.fnt);
            case NodeKind::LoadingBar: {
                ui::LoadingBar* bar = ui::LoadingBar::create();
                if (!bar) return nullptr;
                if (desc.size) bar->setSizeFollowsPicture(false);
                bar->loadTexture(desc.image.name, typeOf(desc.image));
                bar->setPercent(desc.percent);
                bar->setDirection(desc.direction == BarDirection::Right
                                      ? ui::LoadingBar::Direction::RIGHT
                                      : ui::LoadingBar::Direction::LEFT);
                return bar;
            }
            case NodeKind::Panel:
                return panelLook(desc, ui::Panel::create());
            case NodeKind::ScrollView:
                return panelLook(desc, ui::ScrollView::create());
            case NodeKind::ListView: {
                // panelLook() returns the type it was given, so the list's own setters can be used
                // without a cast.
                ui::ListView* list = panelLook(desc, ui::ListView::create());
                if (list) list->setItemsMargin(desc.itemMargin);
                return list;
            }
            case NodeKind::TextField:
                return makeTextField(desc);
            case NodeKind::FileNode:
                return makeFileNode(desc);
            case NodeKind::ColorLayer: {
                // Without a size the layer covers the design area. This goes through director(),
                // which aborts if there is no Director.
                const Size size = desc.size ? sizeOf(*desc.size) : director().getDesignSize();
                // Colour and opacity are passed in here, and applyCommon() leaves them alone for
                // this kind.
                return LayerColor::create(Color4B(colorOf(desc.color), desc.opacity), size.width,
                                          size.height);
            }
        }
        return nullptr;
    }

    Node* makeButton(const NodeSpec& desc) {
        ui::Button* button = ui::Button::create();
        if (!button) return nullptr;
        if (desc.size) button->setSizeFollowsPicture(false);
        // The normal picture is loaded even if its name is empty, while the pressed and disabled
        // ones are skipped when the spec has none.
        button->loadTextureNormal(desc.normal.name, typeOf(desc.normal));
        if (!desc.pressed.empty()) {
            button->loadTexturePressed(desc.pressed.name, typeOf(desc.pressed));
        }
        if (!desc.disabled.empty()) {
            button->loadTextureDisabled(desc.disabled.name, typeOf(desc.disabled));
        }
        button->setTitleText(desc.title);
        button->setTitleFontName(desc.titleFont);
        button->setTitleFontSize(desc.titleSize);
        button->setTitleColor(colorOf(desc.titleColor));
        button->setZoomOnPress(desc.zoomOnPress);
        return button;
    }

    Node* makeText(const NodeSpec& desc) {
        ui::Text* text = ui::Text::create(desc.text, desc.font, desc.fontSize);
        if (!text) return nullptr;
        text->setTextColor(Color4B(colorOf(desc.textColor), 255));
        // A width of 0 means no outline. With a width but no colour the outline is black.
        if (desc.outlineWidth > 0) {
            text->enableOutline(Color4B(colorOf(desc.outlineColor.value_or(RGB{0, 0, 0})), 255),
                                desc.outlineWidth);
        }
        text->setTextHorizontalAlignment(hAlignOf(desc.hAlign));
        text->setTextVerticalAlignment(vAlignOf(desc.vAlign));
        // For a text the size is the area it is set in, which is why setSize() passes over this
        // kind.
        if (desc.size) text->setTextAreaSize(sizeOf(*desc.size));
        return text;
    }

    Node* makeTextField(const NodeSpec& desc) {
        ui::TextField* field = ui::TextField::create(desc.placeholder, desc.font, desc.fontSize);
        if (!field) return nullptr;
        field->setPlaceHolderColor(Color4B(colorOf(desc.placeholderColor), 255));
        field->setTextColor(Color4B(colorOf(desc.textColor), 255));
        field->setTextHorizontalAlignment(hAlignOf(desc.hAlign));
        field->setTextVerticalAlignment(vAlignOf(desc.vAlign));
        // A length of 0 means no limit, so the limit is not switched on.
        if (desc.maxLength > 0) {
            field->setMaxLengthEnabled(true);
            field->setMaxLength(desc.maxLength);
        }
        if (desc.size) field->setTextAreaSize(sizeOf(*desc.size));
        // Set after the limit, so the starting text meets a field that already has its maximum
        // length.
        field->setString(desc.text);
        return field;
    }

    // Sets the background and the scrolling or clipping shared by panels, scroll views and lists.
    // Being a template, it hands back the same pointer type and passes a null from create()
    // through.
    template <class PanelKind>
    PanelKind* panelLook(const NodeSpec& desc, PanelKind* panel) {
        if (!panel) return nullptr;
        if (desc.backgroundColor) {
            panel->setBackgroundColor(colorOf(*desc.backgroundColor), desc.backgroundOpacity);
        }
        if (!desc.backgroundImage.empty()) {
            panel->setBackgroundImage(desc.backgroundImage.name, typeOf(desc.backgroundImage));
        }
        // Decided at compile time, since a plain panel has to compile without the scroll direction
        // call. The spec's clipping value is used for the plain panel alone.
        if constexpr (std::is_base_of_v<ui::ScrollView, PanelKind>) {
            panel->setDirection(desc.scrollDirection == ScrollDirection::Horizontal
                                    ? ui::ScrollView::Direction::HORIZONTAL
                                : desc.scrollDirection == ScrollDirection::Both
                                    ? ui::ScrollView::Direction::BOTH
                                    : ui::ScrollView::Direction::VERTICAL);
        } else {
            panel->setClippingEnabled(desc.clipping);
        }
        return panel;
    }

    Node* makeFileNode(const NodeSpec& desc) {
        Node* node;
        try {
            node = build(desc.file);
        } catch (const BuildFault& fault) {
            // Each level of nesting puts its own node in front, so the message reads from the
            // outermost FileNode to the fault. An empty inner message adds no colon.
            const std::string inner = fault.what();
            throw BuildFault(describe(desc) + ": its file \"" + desc.file +
                             "\" could not be built" + (inner.empty() ? "" : ": " + inner));
        }
        if (!desc.playAnimation.empty()) {
            Timeline* timeline = createTimeline(desc.file);
            // A missing animation fails the whole layout instead of leaving the node still.
            if (!timeline || !timeline->hasAnimation(desc.playAnimation)) {
                throw BuildFault(describe(desc) + ": its file \"" + desc.file +
                                 "\" has no animation \"" + desc.playAnimation + "\"");
            }
            node->runAction(timeline);
            timeline->play(desc.playAnimation, desc.playLoop);
        }
        return node;
    }

    // What every node has. A FileNode's own values replace those of its file's root.
    void applyCommon(const NodeSpec& desc, Node& node) {
        // A FileNode without a name or tag keeps those of its file's root. Anchor and size also
        // replace the root's only when given, but position, scale, rotation, visibility, colour
        // and opacity are written in any case.
        if (desc.kind != NodeKind::FileNode || !desc.name.empty()) node.setName(desc.name);
        if (desc.kind != NodeKind::FileNode || desc.tag != Node::INVALID_TAG) node.setTag(desc.tag);
        node.setPosition(vecOf(desc.position));
        if (desc.anchor) node.setAnchorPoint(vecOf(*desc.anchor));
        if (desc.size) setSize(desc, node);
        node.setScale(desc.scale.x, desc.scale.y);
        node.setRotation(desc.rotation);
        node.setVisible(desc.visible);
        if (desc.kind != NodeKind::ColorLayer) {
            node.setColor(colorOf(desc.color));
            node.setOpacity(desc.opacity);
        }
        node.setCascadeColorEnabled(true);
        node.setCascadeOpacityEnabled(true);
        // Class and kind are both asked, because they can differ: a FileNode's node is a widget
        // when its file's root is one, though the spec placing it is of another kind.
        if (auto* widget = dynamic_cast<ui::Widget*>(&node); widget && isWidgetKind(desc.kind)) {
            // Left unset, this keeps what the widget's class or its maker chose; the three values
            // below are written regardless.
            if (desc.touchEnabled) widget->setTouchEnabled(*desc.touchEnabled);
            widget->setEnabled(desc.enabled);
            widget->setBright(desc.bright);
            widget->setSwallowTouches(desc.swallow);
        }
    }

    // Called only when the spec has a size, which is read here without a test.
    void setSize(const NodeSpec& desc, Node& node) {
        const Size size = sizeOf(*desc.size);
        // Goes by class, so a FileNode whose root is a scroll view is covered too. Without an
        // inner size the inner container is as large as the view: a view of 300 by 200 gets an
        // inner area of 300 by 200.
        if (auto* scroll = dynamic_cast<ui::ScrollView*>(&node)) {
            scroll->setContentSize(size);
            scroll->setInnerContainerSize(desc.innerSize ? sizeOf(*desc.innerSize) : size);
        } else if (desc.kind != NodeKind::Text && desc.kind != NodeKind::TextField) {
            node.setContentSize(size);  // texts took theirs as their text area
        }
    }

    void finish(const NodeSpec& desc, Node& node) {
        // The list is asked for first, so that it is laid out before it jumps; the scroll view
        // branch would only jump.
        if (auto* list = dynamic_cast<ui::ListView*>(&node)) {
            list->forceDoLayout();
            list->jumpToTop();
        } else if (auto* scroll = dynamic_cast<ui::ScrollView*>(&node)) {
            // With an inner size but no size of its own, setSize() was not called, so the inner
            // size is still to be applied. It comes before the jump, which depends on how large
            // the content is.
            if (desc.innerSize && !desc.size)
                scroll->setInnerContainerSize(sizeOf(*desc.innerSize));
            scroll->jumpToTop();
        }
    }

    std::vector<std::string> files_;  // being built, outermost first
};

}  // namespace

// Returns null when the layout cannot be built. Only a BuildFault is caught here; other exceptions
// pass on to the caller.
Node* createNode(const std::string& file) {
    try {
        return Builder().build(file);
    } catch (const BuildFault& fault) {
        if (*fault.what())
            log(LogLevel::Error, "engine", "layout \"" + file + "\": " + fault.what());
        return nullptr;
    }
}

}  // namespace eng::layout
