#pragma once
#include "engine/ui/kept_commands.h"
#include "engine/ui/picture.h"
#include "engine/ui/widget.h"

namespace eng::ui {

// A picture as a widget. Its content size follows the picture unless a size of its own is
// set (setSizeFollowsPicture(false), as a layout with a "size" does); then the picture is
// stretched over it.
class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& image, TextureType type = TextureType::File);
    bool init() override;

    void loadTexture(const std::string& image, TextureType type = TextureType::File);
    const Picture& getPicture() const { return picture_; }

    void setSizeFollowsPicture(bool follows);
    bool isSizeFollowsPicture() const { return sizeFollowsPicture_; }

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }

protected:
    void draw(DrawList& out, const AffineTransform& toWorld, const Tint& tint) override;
    Widget* createCloneInstance() const override { return ImageView::create(); }
    void copySpecialProperties(const Widget* source) override;

private:
    // First, next to the base: a replay reads nothing else of the widget.
    KeptCommands<1> kept_;
    Picture picture_;
    bool sizeFollowsPicture_ = true;
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace eng::ui
