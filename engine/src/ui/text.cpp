/*
 * Shows a text label, either sized to its text or wrapped into a fixed area. Changes to the
 * string, font, font size or area run updateSize(), which measures or wraps again, while color,
 * outline and alignment leave the size alone and go through kept_.set(). draw() hands kept_ a
 * callback that makes the command anew and returns a view of the shown text.
 */
#include "engine/ui/text.h"

#include "engine/text_measure.h"
#include "ui/text_wrap.h"
#include "ui/utf8.h"

namespace eng::ui {

Text* Text::create() {
    return createObject<Text>();
}

Text* Text::create(const std::string& text, const std::string& font, float fontSize) {
    Text* label = create();
    if (!label) return nullptr;
    label->font_ = font;
    label->fontSize_ = fontSize;
    // The font fields are written directly above, so the text is measured with them in one go.
    label->setString(text);
    return label;
}

bool Text::init() {
    if (!Widget::init()) return false;
    updateSize();
    return true;
}

void Text::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    updateSize();
}

std::size_t Text::getStringLength() const {
    return utf8::length(text_);
}

void Text::setFontName(const std::string& font) {
    font_ = font;
    updateSize();
}

void Text::setFontSize(float size) {
    fontSize_ = size;
    updateSize();
}

void Text::setTextColor(Color4B color) {
    kept_.set(*this, textColor_, color);
}

void Text::enableOutline(Color4B color, int width) {
    kept_.set(*this, outlineColor_, color);
    // A negative width is stored as 0, which drawAnew() takes as no outline.
    kept_.set(*this, outlineWidth_, width > 0 ? width : 0);
}

void Text::disableOutline() {
    kept_.set(*this, outlineWidth_, 0);
}

void Text::setTextHorizontalAlignment(TextHAlign align) {
    kept_.set(*this, hAlign_, align);
}

void Text::setTextVerticalAlignment(TextVAlign align) {
    kept_.set(*this, vAlign_, align);
}

void Text::setTextAreaSize(Size size) {
    area_ = size;
    updateSize();
}

void Text::updateSize() {
    kept_.forget(*this);
    // A zero area means the label takes the measured size of its text, with no wrapped copy in
    // shown_. Otherwise the text wraps to the area's width, and the label keeps the area's size
    // however many lines result.
    if (area_ == Size::ZERO) {
        shown_.clear();
        setContentSize(measureText(text_, font_, fontSize_));
        return;
    }
    shown_ = wrapText(text_, font_, fontSize_, area_.width);
    setContentSize(area_);
}

void Text::draw(DrawList& out, const AffineTransform& toWorld, const Tint& tint) {
    kept_.draw(out, worldVersion(), tint, [&] {
        drawAnew(out, toWorld, tint);
        return std::string_view(shownText());
    });
}

void Text::drawAnew(DrawList& out, const AffineTransform& toWorld, const Tint& tint) {
    if (text_.empty()) return;
    const bool outlined = outlineWidth_ > 0;
    out.addText(shownText(), font_, fontSize_, tinted(textColor_, tint),
                outlined ? tinted(outlineColor_, tint) : Color4B(), outlined ? outlineWidth_ : 0,
                hAlign_, vAlign_, getContentSize(), toWorld);
}

void Text::copySpecialProperties(const Widget* source) {
    Widget::copySpecialProperties(source);
    auto* text = static_cast<const Text*>(source);
    font_ = text->font_;
    fontSize_ = text->fontSize_;
    textColor_ = text->textColor_;
    outlineColor_ = text->outlineColor_;
    outlineWidth_ = text->outlineWidth_;
    hAlign_ = text->hAlign_;
    vAlign_ = text->vAlign_;
    area_ = text->area_;
    kept_.forget(*this);
    // Without this, setString() would return early when both labels hold the same text, and the
    // copied font and area would not be laid out.
    text_.clear();
    setString(text->text_);
}

}  // namespace eng::ui
