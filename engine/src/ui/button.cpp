/*
 * Implements a touchable widget that shows one of three pictures with a centred title, chosen by
 * whether it is enabled, bright and highlighted. Changes of looks are reported to kept_, through
 * its set or through forget, and draw gives kept_ a function that issues the commands with
 * drawAnew. A new field that affects drawing has to be reported in the same way. The content size
 * can follow the normal picture.
 */
#include "engine/ui/button.h"

namespace eng::ui {

Button* Button::create() {
    return createObject<Button>();
}

Button* Button::create(const std::string& normal, const std::string& pressed,
                       const std::string& disabled, TextureType type) {
    Button* button = create();
    if (button) button->loadTextures(normal, pressed, disabled, type);
    return button;
}

bool Button::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled, TextureType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& image, TextureType type) {
    if (normal_.load(image, type)) kept_.forget(*this);
    // Runs whatever load returned; only the forget depends on that.
    followNormalPicture();
}

void Button::loadTexturePressed(const std::string& image, TextureType type) {
    if (pressed_.load(image, type)) kept_.forget(*this);
}

void Button::loadTextureDisabled(const std::string& image, TextureType type) {
    if (disabled_.load(image, type)) kept_.forget(*this);
}

void Button::setSizeFollowsPicture(bool follows) {
    sizeFollowsPicture_ = follows;
    // Switching this on applies the picture's size at once, while switching it off leaves the
    // current size.
    followNormalPicture();
}

void Button::setZoomOnPress(bool zoom) {
    kept_.set(*this, zoomOnPress_, zoom);
}

void Button::setTitleText(const std::string& text) {
    kept_.set(*this, title_, text);
}

void Button::setTitleColor(Color3B color) {
    kept_.set(*this, titleColor_, color);
}

void Button::setTitleFontName(const std::string& font) {
    kept_.set(*this, titleFont_, font);
}

void Button::setTitleFontSize(float size) {
    kept_.set(*this, titleSize_, size);
}

void Button::followNormalPicture() {
    // Only the normal picture sets the size, so pressing or disabling the button does not resize
    // it.
    if (sizeFollowsPicture_) setContentSize(normal_.getSize());
}

const Picture& Button::getShownPicture() const {
    // This test comes before the highlight, so a disabled button does not show its pressed
    // picture. A missing picture falls back to the normal one.
    if (!isEnabled() || !isBright()) return disabled_.empty() ? normal_ : disabled_;
    if (isHighlighted() && !pressed_.empty()) return pressed_;
    return normal_;
}

// A button without a picture of its own for a state still shows it: greyed when it cannot be
// pressed, a shade darker under the finger when it neither swaps its picture nor zooms.
Tint Button::stateTint(const Tint& inherited) const {
    Tint shown = inherited;
    // These conditions mirror getShownPicture: a shade is applied only where that falls back to
    // normal_. Opacity passes through unchanged.
    if ((!isEnabled() || !isBright()) && disabled_.empty()) {
        shown.color = multiply(inherited.color, kDisabledShade);
    } else if (isHighlighted() && pressed_.empty() && !zoomOnPress_) {
        shown.color = multiply(inherited.color, kPressedShade);
    }
    return shown;
}

void Button::draw(DrawList& out, const AffineTransform& toWorld, const Tint& inherited) {
    kept_.draw(out, worldVersion(), inherited, [&] {
        drawAnew(out, toWorld, inherited);
        // The view points at the title_ member, so it outlives the call; a view of a local string
        // would dangle.
        return std::string_view(title_);
    });
}

void Button::drawAnew(DrawList& out, const AffineTransform& toWorld, const Tint& inherited) {
    const Size& size = getContentSize();
    Rect box(0, 0, size.width, size.height);
    if (zoomOnPress_ && isHighlighted()) {
        const float w = size.width * kZoomOnPress, h = size.height * kZoomOnPress;
        // Keeps the zoomed box centred: with a width of 100 and a factor of 1.1, w would be 110
        // and the left edge (100 - 110) / 2 = -5.
        box = Rect((size.width - w) / 2, (size.height - h) / 2, w, h);
    }
    const Tint tint = stateTint(inherited);
    getShownPicture().draw(out, box, transformRect(toWorld, box), tint);
    if (title_.empty()) return;
    // Added after the picture so that it lies on top. The box's size and corner are used, so the
    // title stays centred in a zoomed box, but its font size does not zoom.
    out.addText(title_, titleFont_, titleSize_,
                Color4B(multiply(titleColor_, tint.color), tint.opacity), Color4B(), 0,
                TextHAlign::Center, TextVAlign::Center, box.size,
                toWorld * AffineTransform::translation(box.origin.x, box.origin.y));
}

void Button::copySpecialProperties(const Widget* source) {
    Widget::copySpecialProperties(source);
    // The cast is unchecked, so source must be a Button. cloneTree meets this by passing the
    // widget that created the copy.
    auto* button = static_cast<const Button*>(source);
    normal_ = button->normal_;
    pressed_ = button->pressed_;
    disabled_ = button->disabled_;
    sizeFollowsPicture_ = button->sizeFollowsPicture_;
    zoomOnPress_ = button->zoomOnPress_;
    title_ = button->title_;
    titleColor_ = button->titleColor_;
    titleFont_ = button->titleFont_;
    titleSize_ = button->titleSize_;
    // The assignments above bypass kept_.set, so the change is reported here.
    kept_.forget(*this);
}

}  // namespace eng::ui
