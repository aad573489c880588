/*
 * Draws a container's background, a tinted color with an image over it, and can clip what is drawn
 * within its bounds. draw() hands kept_ the world version, the tint and a callback to drawAnew(),
 * which makes the commands. The background setters and the property copy report their changes to
 * kept_, and a new field that alters the background must do the same.
 */
#include "engine/ui/panel.h"

namespace eng::ui {

Panel* Panel::create() {
    return createObject<Panel>();
}

bool Panel::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    return true;
}

void Panel::setBackgroundColor(Color3B color, uint8_t opacity) {
    kept_.set(*this, background_, Color4B(color, opacity));
}

void Panel::removeBackgroundColor() {
    kept_.set(*this, background_, std::nullopt);
}

void Panel::setBackgroundImage(const std::string& image, TextureType type) {
    if (backgroundImage_.load(image, type)) kept_.forget(*this);
}

void Panel::visit(DrawList& out, const AffineTransform& parentToWorld, const Tint& inherited) {
    if (!clipping_ || !isVisible()) {
        Widget::visit(out, parentToWorld, inherited);
        return;
    }
    const Size& size = getContentSize();
    // The clip rectangle needs this panel's own world transform, so it is brought up to date
    // before Widget::visit() runs.
    const AffineTransform& toWorld = updateWorldTransform(parentToWorld);
    out.pushClip(toWorld.applyToRect(Rect(0, 0, size.width, size.height)));
    Widget::visit(out, parentToWorld, inherited);
    out.popClip();
}

void Panel::draw(DrawList& out, const AffineTransform& toWorld, const Tint& tint) {
    kept_.draw(out, worldVersion(), tint, [&] { drawAnew(out, toWorld, tint); });
}

void Panel::drawAnew(DrawList& out, const AffineTransform& toWorld, const Tint& tint) {
    // A color with alpha 0 counts as none; without an image either, the panel adds no command.
    const bool hasColor = background_ && background_->a > 0;
    if (!hasColor && backgroundImage_.empty()) return;
    const Size& size = getContentSize();
    const Rect box(0, 0, size.width, size.height);
    const Quad corners = transformRect(toWorld, box);
    if (hasColor) {
        out.emplace<DrawRect>(corners, Color4B(multiply(background_->rgb(), tint.color),
                                               multiplyChannel(background_->a, tint.opacity)));
    }
    // Comes after the color, so the image lies on top of it.
    backgroundImage_.draw(out, box, corners, tint);
}

void Panel::copySpecialProperties(const Widget* source) {
    Widget::copySpecialProperties(source);
    auto* panel = static_cast<const Panel*>(source);
    background_ = panel->background_;
    backgroundImage_ = panel->backgroundImage_;
    clipping_ = panel->clipping_;
    kept_.forget(*this);
}

}  // namespace eng::ui
