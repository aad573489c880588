#pragma once
#include <string>

#include "engine/node.h"
#include "engine/sprite_frame_cache.h"

namespace eng {

// A picture or a sprite frame, centred on its position by default (anchor 0.5, 0.5); its
// content size is the picture's or frame's size. A picture or frame that cannot be found gives
// one log line and a sprite drawn as a placeholder box labelled with the missing name.
class Sprite : public Node {
public:
    static constexpr float kPlaceholderSize = 64;

    static Sprite* create();  // draws nothing until given a picture or frame
    static Sprite* create(const std::string& image);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(const SpriteFrame& frame);

    bool init() override;
    bool initWithFile(const std::string& image);
    bool initWithSpriteFrameName(const std::string& frameName);
    bool initWithSpriteFrame(const SpriteFrame& frame);

    // The whole picture; the content size follows it.
    void setTexture(const std::string& image);
    void setSpriteFrame(const std::string& frameName);
    void setSpriteFrame(const SpriteFrame& frame);

    const std::string& getImage() const { return image_; }
    const Rect& getTextureRect() const { return rect_; }  // pixels of the picture
    bool isPlaceholder() const { return !missing_.empty(); }
    const std::string& getMissingName() const { return missing_; }

    void setContentSize(const Size& size) override;

    void setFlippedX(bool flipped) { changeLook(flipX_, flipped); }
    void setFlippedY(bool flipped) { changeLook(flipY_, flipped); }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }

protected:
    void draw(DrawList& out, const AffineTransform& toWorld, const Tint& tint) override;

private:
    [[gnu::noinline, gnu::cold]] void drawRarely(DrawList& out, const AffineTransform& toWorld,
                                                 const Tint& tint);
    [[gnu::always_inline]] void drawPicture(DrawList& out, const AffineTransform& toWorld,
                                            const Tint& tint);
    void showMissing(const std::string& name);
    void show(const InternedString& image, const Rect& rect);
    // The content box's corners under toWorld, by way of the kept turned_.
    [[gnu::always_inline]] Quad corners(const AffineTransform& toWorld);

    // What draw emits, set with the names: a flag read instead of the names' texts.
    enum class Shows : uint8_t { Nothing, Picture, Placeholder };

    // What a draw reads, together: 63 bytes from offset 320 of a node aligned to a cache line,
    // so one line. The content box under the linear part of the world it was last drawn in (see
    // turnRect), kept while the node's linear version stands and the size is not set anew: most
    // sprites drawn anew only moved, and adding the translation is a third of the four-corner
    // product.
    TurnedQuad turned_{};
    InternedString image_;
    Rect rect_;
    uint32_t turnedLinear_ = 0;  // the linear version turned_ was made under; 0: none
    Shows shows_ = Shows::Nothing;
    bool flipX_ = false;
    bool flipY_ = false;

    InternedString missing_;  // the picture or frame that could not be found
};

}  // namespace eng
