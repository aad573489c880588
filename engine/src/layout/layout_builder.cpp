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

std::string describe(const NodeSpec& spec) {
    return std::string("node ") + (spec.name.empty() ? "(unnamed)" : "\"" + spec.name + "\"") +
           " (" + kindName(spec.kind) + ")";
}

class Builder {
public:
    Node* build(const std::string& file) {
        if (std::find(files_.begin(), files_.end(), file) != files_.end()) {
            throw BuildFault("layout \"" + file + "\" contains itself through FileNodes");
        }
        const auto layout = loadLayoutFile(file);
        if (!layout) throw BuildFault("");  // already reported by the loader
        files_.push_back(file);
        Node* root = buildNode(layout->root);
        files_.pop_back();
        return root;
    }

private:
    Node* buildNode(const NodeSpec& spec) {
        Node* node = makeNode(spec);
        if (!node) throw BuildFault(describe(spec) + ": could not be created");
        applyCommon(spec, *node);
        for (const NodeSpec& child : spec.children) addChild(spec, *node, child);
        finish(spec, *node);
        return node;
    }

    void addChild(const NodeSpec& parent, Node& node, const NodeSpec& childSpec) {
        Node* child = buildNode(childSpec);
        if (parent.kind == NodeKind::ListView && !dynamic_cast<ui::Widget*>(child)) {
            throw BuildFault(describe(childSpec) + ": a ListView item must be a widget");
        }
        if (auto* widget = dynamic_cast<ui::Widget*>(&node)) {
            widget->addContentChild(child, childSpec.z);
        } else {
            node.addChild(child, childSpec.z);
        }
    }

    Node* makeNode(const NodeSpec& spec) {
        switch (spec.kind) {
            case NodeKind::Node:
                return Node::create();
            case NodeKind::Sprite: {
                Sprite* sprite = spec.image.source == ImageRef::Source::Frame
                                     ? Sprite::createWithSpriteFrameName(spec.image.name)
                                     : Sprite::create(spec.image.name);
                if (sprite) {
                    sprite->setFlippedX(spec.flipX);
                    sprite->setFlippedY(spec.flipY);
                }
                return sprite;
            }
            case NodeKind::ImageView: {
                ui::ImageView* view = ui::ImageView::create();
                if (!view) return nullptr;
                if (spec.size) view->setSizeFollowsPicture(false);
                if (!spec.image.empty()) view->loadTexture(spec.image.name, typeOf(spec.image));
                view->setFlippedX(spec.flipX);
                view->setFlippedY(spec.flipY);
                return view;
            }
            case NodeKind::Button:
                return makeButton(spec);
            case NodeKind::Text:
                return makeText(spec);
            case NodeKind::TextBMFont:
                return ui::TextBMFont::create(spec.text, spec.fnt);
            case NodeKind::LoadingBar: {
                ui::LoadingBar* bar = ui::LoadingBar::create();
                if (!bar) return nullptr;
                if (spec.size) bar->setSizeFollowsPicture(false);
                bar->loadTexture(spec.image.name, typeOf(spec.image));
                bar->setPercent(spec.percent);
                bar->setDirection(spec.direction == BarDirection::Right
                                      ? ui::LoadingBar::Direction::RIGHT
                                      : ui::LoadingBar::Direction::LEFT);
                return bar;
            }
            case NodeKind::Panel:
                return panelLook(spec, ui::Panel::create());
            case NodeKind::ScrollView:
                return panelLook(spec, ui::ScrollView::create());
            case NodeKind::ListView: {
                ui::ListView* list = panelLook(spec, ui::ListView::create());
                if (list) list->setItemsMargin(spec.itemMargin);
                return list;
            }
            case NodeKind::TextField:
                return makeTextField(spec);
            case NodeKind::FileNode:
                return makeFileNode(spec);
            case NodeKind::ColorLayer: {
                const Size size = spec.size ? sizeOf(*spec.size) : director().getDesignSize();
                return LayerColor::create(Color4B(colorOf(spec.color), spec.opacity), size.width,
                                          size.height);
            }
        }
        return nullptr;
    }

    Node* makeButton(const NodeSpec& spec) {
        ui::Button* button = ui::Button::create();
        if (!button) return nullptr;
        if (spec.size) button->setSizeFollowsPicture(false);
        button->loadTextureNormal(spec.normal.name, typeOf(spec.normal));
        if (!spec.pressed.empty()) {
            button->loadTexturePressed(spec.pressed.name, typeOf(spec.pressed));
        }
        if (!spec.disabled.empty()) {
            button->loadTextureDisabled(spec.disabled.name, typeOf(spec.disabled));
        }
        button->setTitleText(spec.title);
        button->setTitleFontName(spec.titleFont);
        button->setTitleFontSize(spec.titleSize);
        button->setTitleColor(colorOf(spec.titleColor));
        button->setZoomOnPress(spec.zoomOnPress);
        return button;
    }

    Node* makeText(const NodeSpec& spec) {
        ui::Text* text = ui::Text::create(spec.text, spec.font, spec.fontSize);
        if (!text) return nullptr;
        text->setTextColor(Color4B(colorOf(spec.textColor), 255));
        if (spec.outlineWidth > 0) {
            text->enableOutline(Color4B(colorOf(spec.outlineColor.value_or(RGB{0, 0, 0})), 255),
                                spec.outlineWidth);
        }
        text->setTextHorizontalAlignment(hAlignOf(spec.hAlign));
        text->setTextVerticalAlignment(vAlignOf(spec.vAlign));
        if (spec.size) text->setTextAreaSize(sizeOf(*spec.size));
        return text;
    }

    Node* makeTextField(const NodeSpec& spec) {
        ui::TextField* field = ui::TextField::create(spec.placeholder, spec.font, spec.fontSize);
        if (!field) return nullptr;
        field->setPlaceHolderColor(Color4B(colorOf(spec.placeholderColor), 255));
        field->setTextColor(Color4B(colorOf(spec.textColor), 255));
        field->setTextHorizontalAlignment(hAlignOf(spec.hAlign));
        field->setTextVerticalAlignment(vAlignOf(spec.vAlign));
        if (spec.maxLength > 0) {
            field->setMaxLengthEnabled(true);
            field->setMaxLength(spec.maxLength);
        }
        if (spec.size) field->setTextAreaSize(sizeOf(*spec.size));
        field->setString(spec.text);
        return field;
    }

    template <class PanelKind>
    PanelKind* panelLook(const NodeSpec& spec, PanelKind* panel) {
        if (!panel) return nullptr;
        if (spec.backgroundColor) {
            panel->setBackgroundColor(colorOf(*spec.backgroundColor), spec.backgroundOpacity);
        }
        if (!spec.backgroundImage.empty()) {
            panel->setBackgroundImage(spec.backgroundImage.name, typeOf(spec.backgroundImage));
        }
        if constexpr (std::is_base_of_v<ui::ScrollView, PanelKind>) {
            panel->setDirection(spec.scrollDirection == ScrollDirection::Horizontal
                                    ? ui::ScrollView::Direction::HORIZONTAL
                                : spec.scrollDirection == ScrollDirection::Both
                                    ? ui::ScrollView::Direction::BOTH
                                    : ui::ScrollView::Direction::VERTICAL);
        } else {
            panel->setClippingEnabled(spec.clipping);
        }
        return panel;
    }

    Node* makeFileNode(const NodeSpec& spec) {
        Node* node;
        try {
            node = build(spec.file);
        } catch (const BuildFault& fault) {
            const std::string inner = fault.what();
            throw BuildFault(describe(spec) + ": its file \"" + spec.file +
                             "\" could not be built" + (inner.empty() ? "" : ": " + inner));
        }
        if (!spec.playAnimation.empty()) {
            Timeline* timeline = createTimeline(spec.file);
            if (!timeline || !timeline->hasAnimation(spec.playAnimation)) {
                throw BuildFault(describe(spec) + ": its file \"" + spec.file +
                                 "\" has no animation \"" + spec.playAnimation + "\"");
            }
            node->runAction(timeline);
            timeline->play(spec.playAnimation, spec.playLoop);
        }
        return node;
    }

    // What every node has. A FileNode's own values replace those of its file's root.
    void applyCommon(const NodeSpec& spec, Node& node) {
        if (spec.kind != NodeKind::FileNode || !spec.name.empty()) node.setName(spec.name);
        if (spec.kind != NodeKind::FileNode || spec.tag != Node::INVALID_TAG) node.setTag(spec.tag);
        node.setPosition(vecOf(spec.position));
        if (spec.anchor) node.setAnchorPoint(vecOf(*spec.anchor));
        if (spec.size) setSize(spec, node);
        node.setScale(spec.scale.x, spec.scale.y);
        node.setRotation(spec.rotation);
        node.setVisible(spec.visible);
        if (spec.kind != NodeKind::ColorLayer) {
            node.setColor(colorOf(spec.color));
            node.setOpacity(spec.opacity);
        }
        node.setCascadeColorEnabled(true);
        node.setCascadeOpacityEnabled(true);
        if (auto* widget = dynamic_cast<ui::Widget*>(&node); widget && isWidgetKind(spec.kind)) {
            if (spec.touchEnabled) widget->setTouchEnabled(*spec.touchEnabled);
            widget->setEnabled(spec.enabled);
            widget->setBright(spec.bright);
            widget->setSwallowTouches(spec.swallow);
        }
    }

    void setSize(const NodeSpec& spec, Node& node) {
        const Size size = sizeOf(*spec.size);
        if (auto* scroll = dynamic_cast<ui::ScrollView*>(&node)) {
            scroll->setContentSize(size);
            scroll->setInnerContainerSize(spec.innerSize ? sizeOf(*spec.innerSize) : size);
        } else if (spec.kind != NodeKind::Text && spec.kind != NodeKind::TextField) {
            node.setContentSize(size);  // texts took theirs as their text area
        }
    }

    void finish(const NodeSpec& spec, Node& node) {
        if (auto* list = dynamic_cast<ui::ListView*>(&node)) {
            list->forceDoLayout();
            list->jumpToTop();
        } else if (auto* scroll = dynamic_cast<ui::ScrollView*>(&node)) {
            if (spec.innerSize && !spec.size)
                scroll->setInnerContainerSize(sizeOf(*spec.innerSize));
            scroll->jumpToTop();
        }
    }

    std::vector<std::string> files_;  // being built, outermost first
};

}  // namespace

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
