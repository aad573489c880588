#pragma once
#include <functional>
#include <string>

#include "engine/draw_list.h"
#include "engine/text_input.h"
#include "engine/ui/widget.h"

namespace eng::ui {

enum class TextFieldEvent { ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT, DELETE_BACKWARD };

// A one-line text input. A tap that ends on it gives it the keyboard focus (the platform runs
// its text input, IME included, only while some field has focus); a touch that begins
// anywhere else, the return key, or the field leaving the scene takes the focus away.
// Committed text is kept up to the maximum length in characters (UTF-8); the IME's text being
// composed is shown after it until committed. Malformed bytes and control characters are
// dropped. The placeholder shows while there is nothing to show.
class TextField : public Widget, public TextInputReceiver {
public:
    using EventCallback = std::function<void(TextField* sender, TextFieldEvent event)>;

    static TextField* create();
    static TextField* create(const std::string& placeholder, const std::string& font,
                             float fontSize);
    bool init() override;
    ~TextField() override;

    // Cut to the maximum length, cleaned like typed text.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    std::size_t getStringLength() const;  // in characters
    const std::string& getCompositionText() const { return composition_; }
    // What is drawn: the text and the composition, or the placeholder.
    std::string getShownText() const;

    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setPlaceHolderColor(Color4B color) { changeLook(placeholderColor_, color); }
    Color4B getPlaceHolderColor() const { return placeholderColor_; }
    void setTextColor(Color4B color) { changeLook(textColor_, color); }
    Color4B getTextColor() const { return textColor_; }
    void setFontName(const std::string& font);
    const std::string& getFontName() const { return font_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setTextHorizontalAlignment(TextHAlign align) { changeLook(hAlign_, align); }
    void setTextVerticalAlignment(TextVAlign align) { changeLook(vAlign_, align); }
    // A fixed box for the text; Size::ZERO measures what is shown.
    void setTextAreaSize(Size size);

    // 0 or less with the limit on: nothing can be typed.
    void setMaxLengthEnabled(bool enabled);
    bool isMaxLengthEnabled() const { return maxLengthEnabled_; }
    void setMaxLength(int length);
    int getMaxLength() const { return maxLength_; }

    void attachWithIME();
    void detachWithIME();
    bool isAttached() const { return attached_; }

    // Replaces any earlier callback.
    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

    // TextInputReceiver
    void insertText(const std::string& utf8) override;
    void setCompositionText(const std::string& utf8) override;
    void deleteBackward() override;
    void didDetach() override;

    void onExit() override;

protected:
    void onTouchEnded(Touch& touch) override;
    void draw(DrawList& out, const AffineTransform& toWorld, const Tint& tint) override;
    Widget* createCloneInstance() const override { return TextField::create(); }
    void copySpecialProperties(const Widget* source) override;

private:
    std::string fitted(const std::string& text) const;  // cleaned and cut to what fits
    void updateSize();
    void fire(TextFieldEvent event);
    void watchOtherTouches(bool watch);

    std::string text_;
    std::string composition_;
    std::string placeholder_;
    InternedString font_;
    float fontSize_ = 24;
    Color4B textColor_ = Color4B::WHITE;
    Color4B placeholderColor_{166, 166, 166, 255};
    TextHAlign hAlign_ = TextHAlign::Left;
    TextVAlign vAlign_ = TextVAlign::Center;
    Size area_;
    bool maxLengthEnabled_ = false;
    int maxLength_ = 0;
    bool attached_ = false;
    EventCallback eventCallback_;
    RefPtr<TouchListener> focusWatcher_;  // hears every touch while attached
};

}  // namespace eng::ui
