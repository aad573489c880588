#pragma once
#include <optional>

#include "engine/ui/kept_commands.h"
#include "engine/ui/picture.h"
#include "engine/ui/widget.h"

namespace eng::ui {

// A rectangle that holds other nodes: an optional background colour and picture, optional
// clipping of its children to its rectangle (also for touches), and, when touch is enabled,
// it takes the touches that land on it (so nothing below hears them). Positioned by its lower
// left corner (anchor 0, 0) by default; touches are off by default.
class Panel : public Widget {
public:
    static Panel* create();
    Panel() { wrapVisit(); }
    bool init() override;

    void setBackgroundColor(Color3B color, uint8_t opacity = 255);
    void removeBackgroundColor();
    bool hasBackgroundColor() const { return background_.has_value(); }
    Color3B getBackgroundColor() const { return background_ ? background_->rgb() : Color3B::WHITE; }
    uint8_t getBackgroundColorOpacity() const { return background_ ? background_->a : 0; }

    void setBackgroundImage(const std::string& image, TextureType type = TextureType::File);
    const Picture& getBackgroundImage() const { return backgroundImage_; }

    void setClippingEnabled(bool clipping) { changeLook(clipping_, clipping); }
    bool isClippingEnabled() const { return clipping_; }
    bool clipsChildren() const override { return clipping_; }

    void visit(DrawList& out, const AffineTransform& parentToWorld, const Tint& inherited) override;

protected:
    void draw(DrawList& out, const AffineTransform& toWorld, const Tint& tint) override;
    Widget* createCloneInstance() const override { return Panel::create(); }
    void copySpecialProperties(const Widget* source) override;

private:
    void drawAnew(DrawList& out, const AffineTransform& toWorld, const Tint& tint);

    // First, next to the base: a replay reads nothing else of the widget.
    KeptCommands<2> kept_;  // the background colour and picture
    std::optional<Color4B> background_;
    Picture backgroundImage_;
    bool clipping_ = false;
};

}  // namespace eng::ui
