#pragma once
#include "engine/ui/picture.h"
#include "engine/ui/widget.h"

namespace eng::ui {

// A progress bar: the part of its picture that the percent (0..100) asks for, growing from
// the left or from the right.
class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& image, TextureType type = TextureType::File,
                              float percent = 0);
    bool init() override;

    void loadTexture(const std::string& image, TextureType type = TextureType::File);
    const Picture& getPicture() const { return picture_; }
    // Clamped to 0..100; a percent that is not a number (0 / 0) counts as 0.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }

    void setContentSize(const Size& size) override;
    void setSizeFollowsPicture(bool follows);
    bool isSizeFollowsPicture() const { return sizeFollowsPicture_; }

protected:
    void draw(DrawList& out, const AffineTransform& toWorld, const Tint& tint) override;
    Widget* createCloneInstance() const override { return LoadingBar::create(); }
    void copySpecialProperties(const Widget* source) override;

private:
    // What a draw reads when it only adds the translation comes first, next to the base.
    struct Drawn {
        TurnedQuad turned;  // the shown part of the box under the linear part of the world
        InternedString image;
        Rect source;
        uint32_t linear = 0;  // the node's linear version it was made under; 0: none kept
    };
    [[gnu::noinline]] void drawAnew(DrawList& out, const AffineTransform& toWorld,
                                    const Tint& tint);
    // What the bar shows changed: nothing drawn before is reused.
    void lookChanged();

    // The picture command of the last draw, kept while the node's linear version stands and no
    // setter changed what it shows (its size included): the bars over walking monsters move every
    // frame, and their corners then take only the translation (a third of the whole product).
    Drawn drawn_;
    Picture picture_;
    float percent_ = 0;
    Direction direction_ = Direction::LEFT;
    bool sizeFollowsPicture_ = true;
};

}  // namespace eng::ui
