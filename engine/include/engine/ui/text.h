#pragma once
#include <string>

#include "engine/draw_list.h"
#include "engine/ui/kept_commands.h"
#include "engine/ui/widget.h"

namespace eng::ui {

// A text label. Its content size is the measured text (the backend's measurer, or the
// engine's estimate) unless a text area is set, in which case the text is laid out in that
// box with the alignments.
class Text : public Widget {
public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& font, float fontSize);
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    std::size_t getStringLength() const;  // in characters
    void setFontName(const std::string& font);
    const std::string& getFontName() const { return font_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }

    void setTextColor(Color4B color);
    Color4B getTextColor() const { return textColor_; }
    // An outline of `width` units around the glyphs; width 0 removes it.
    void enableOutline(Color4B color, int width);
    void disableOutline();
    Color4B getOutlineColor() const { return outlineColor_; }
    int getOutlineWidth() const { return outlineWidth_; }

    void setTextHorizontalAlignment(TextHAlign align);
    TextHAlign getTextHorizontalAlignment() const { return hAlign_; }
    void setTextVerticalAlignment(TextVAlign align);
    TextVAlign getTextVerticalAlignment() const { return vAlign_; }
    // A fixed box for the text; Size::ZERO returns to the measured size.
    void setTextAreaSize(Size size);
    Size getTextAreaSize() const { return area_; }

protected:
    void draw(DrawList& out, const AffineTransform& toWorld, const Tint& tint) override;
    Widget* createCloneInstance() const override { return Text::create(); }
    void copySpecialProperties(const Widget* source) override;

private:
    void updateSize();
    void drawAnew(DrawList& out, const AffineTransform& toWorld, const Tint& tint);
    const std::string& shownText() const { return area_ == Size::ZERO ? text_ : shown_; }

    // First, next to the base: a replay reads nothing else of the widget.
    KeptCommands<1> kept_;
    std::string text_;
    std::string shown_;  // text_ broken into lines that fit the text area, when it has one
    InternedString font_;
    float fontSize_ = 24;
    Color4B textColor_ = Color4B::WHITE;
    Color4B outlineColor_ = Color4B::BLACK;
    int outlineWidth_ = 0;
    TextHAlign hAlign_ = TextHAlign::Left;
    TextVAlign vAlign_ = TextVAlign::Top;
    Size area_;
};

// A text's colour as drawn under the tint reaching it (shared by the text widgets).
inline Color4B tinted(Color4B color, const Tint& tint) {
    return Color4B(multiply(color.rgb(), tint.color), multiplyChannel(color.a, tint.opacity));
}

}  // namespace eng::ui
