#pragma once
#include "engine/ui/kept_commands.h"
#include "engine/ui/picture.h"
#include "engine/ui/widget.h"

namespace eng::ui {

// A button: a normal picture, and optionally a pressed one (shown while highlighted) and a
// disabled one (shown while disabled or not bright); a missing optional picture falls back
// to the normal one. An optional title is drawn centred on it. Touches are on by default.
class Button : public Widget {
public:
    static constexpr float kZoomOnPress = 1.1f;
    static constexpr Color3B kDisabledShade{140, 140, 140};
    static constexpr Color3B kPressedShade{200, 200, 200};

    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", TextureType type = TextureType::File);
    bool init() override;

    void loadTextures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled, TextureType type = TextureType::File);
    void loadTextureNormal(const std::string& image, TextureType type = TextureType::File);
    void loadTexturePressed(const std::string& image, TextureType type = TextureType::File);
    void loadTextureDisabled(const std::string& image, TextureType type = TextureType::File);
    const Picture& getNormalPicture() const { return normal_; }
    const Picture& getPressedPicture() const { return pressed_; }
    const Picture& getDisabledPicture() const { return disabled_; }
    // What is drawn now, by the enabled, bright and highlighted states.
    const Picture& getShownPicture() const;

    // The content size follows the normal picture unless a size of its own is set.
    void setSizeFollowsPicture(bool follows);
    bool isSizeFollowsPicture() const { return sizeFollowsPicture_; }
    // Draws the button a little larger while it is pressed.
    void setZoomOnPress(bool zoom);
    bool isZoomOnPress() const { return zoomOnPress_; }

    void setTitleText(const std::string& text);
    const std::string& getTitleText() const { return title_; }
    void setTitleColor(Color3B color);
    Color3B getTitleColor() const { return titleColor_; }
    void setTitleFontName(const std::string& font);
    const std::string& getTitleFontName() const { return titleFont_; }
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return titleSize_; }

protected:
    void draw(DrawList& out, const AffineTransform& toWorld, const Tint& inherited) override;
    Widget* createCloneInstance() const override { return Button::create(); }
    void copySpecialProperties(const Widget* source) override;
    void onPressStateChanged() override { kept_.forget(*this); }

private:
    void drawAnew(DrawList& out, const AffineTransform& toWorld, const Tint& inherited);
    Tint stateTint(const Tint& inherited) const;
    void followNormalPicture();

    // First, next to the base: a replay reads nothing else of the widget.
    KeptCommands<2> kept_;  // the picture and the title
    Picture normal_, pressed_, disabled_;
    bool sizeFollowsPicture_ = true;
    bool zoomOnPress_ = false;
    std::string title_;
    Color3B titleColor_ = Color3B::WHITE;
    InternedString titleFont_;
    float titleSize_ = 24;
};

}  // namespace eng::ui
