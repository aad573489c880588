/*
 * Turns a picture, a sheet's frame or a missing name into what a sprite draws. The init variants
 * run init() and then a setter, and the setters end in show() or showMissing(), which change
 * picture, rectangle and state together. draw() reads that state: a picture goes straight into a
 * list with room, other cases take a slower path. Turned corners are kept between draws until the
 * transform's linear part or the size changes.
 */
#include "engine/sprite.h"

#include <bit>
#include <cstdint>

#include "engine/director.h"
#include "engine/log.h"

namespace eng {

Sprite* Sprite::create() {
    return createObject<Sprite>();
}

Sprite* Sprite::create(const std::string& image) {
    return adoptObject(new Sprite(), [&](Sprite& s) { return s.initWithFile(image); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return adoptObject(new Sprite(),
                       [&](Sprite& s) { return s.initWithSpriteFrameName(frameName); });
}

Sprite* Sprite::createWithSpriteFrame(const SpriteFrame& frame) {
    return adoptObject(new Sprite(), [&](Sprite& s) { return s.initWithSpriteFrame(frame); });
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

// A missing picture still gives a sprite: the game goes on with a placeholder in its place.
bool Sprite::initWithFile(const std::string& image) {
    if (!init()) return false;
    setTexture(image);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    if (!init()) return false;
    setSpriteFrame(frameName);
    return true;
}

bool Sprite::initWithSpriteFrame(const SpriteFrame& frame) {
    if (!init()) return false;
    setSpriteFrame(frame);
    return true;
}

void Sprite::setTexture(const std::string& image) {
    Director* director = Director::current();
    const auto size = director ? director->getImageCache().imageSize(image) : std::nullopt;
    // No director and no known size both end in the placeholder; only the first is logged here.
    if (!size) {
        if (!director) log(LogLevel::Error, "engine", "picture \"" + image + "\": no Director yet");
        showMissing(image);
        return;
    }
    show(image, Rect(Vec2::ZERO, *size));
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    Director* director = Director::current();
    const SpriteFrame* frame =
        director ? director->getSpriteFrameCache().getSpriteFrameByName(frameName) : nullptr;
    if (!frame) {
        if (director) {
            director->getImageCache().reportMissingOnce(
                "sprite frame \"" + frameName + "\" not found (no loaded sheet has it)", frameName);
        } else {
            log(LogLevel::Error, "engine", "sprite frame \"" + frameName + "\": no Director yet");
        }
        showMissing(frameName);
        return;
    }
    setSpriteFrame(*frame);
}

void Sprite::setSpriteFrame(const SpriteFrame& frame) {
    show(frame.image, frame.rect);
}

void Sprite::show(const InternedString& image, const Rect& rect) {
    missing_.clear();
    image_ = image;
    rect_ = rect;
    // An empty image name draws nothing, yet the sprite still takes the size of rect.
    shows_ = image_.empty() ? Shows::Nothing : Shows::Picture;
    setContentSize(rect.size);
    drawChanged();
}

void Sprite::showMissing(const std::string& name) {
    missing_ = name.empty() ? std::string("(no name)") : name;
    image_.clear();
    rect_ = Rect::ZERO;
    shows_ = Shows::Placeholder;
    // A size already set is kept, so a 40 by 30 sprite gets a 40 by 30 placeholder; only a zero
    // size becomes the default square.
    if (getContentSize() == Size::ZERO) setContentSize({kPlaceholderSize, kPlaceholderSize});
    drawChanged();
}

// A new size is a new box: the corners kept for the old one are dropped.
void Sprite::setContentSize(const Size& size) {
    // Makes corners() turn the new box at its next call, provided linearVersion() is not 0.
    turnedLinear_ = 0;
    Node::setContentSize(size);
}

// Kept across draws: see turned_.
inline Quad Sprite::corners(const AffineTransform& toWorld) {
    // Only the linear part is compared, so a sprite that merely moves reuses its turned corners:
    // one kept at (10, 0) lands at (110, 50) when tx is 100 and ty is 50.
    if (turnedLinear_ != linearVersion()) {
        turned_ = turnRect(toWorld, Rect(Vec2::ZERO, getContentSize()));
        turnedLinear_ = linearVersion();
    }
    return translateQuad(turned_, toWorld.tx, toWorld.ty);
}

void Sprite::draw(DrawList& out, const AffineTransform& toWorld, const Tint& tint) {
    if (shows_ != Shows::Picture || !out.hasRoom()) [[unlikely]]
        return drawRarely(out, toWorld, tint);
    drawPicture(out, toWorld, tint);
}

// Adds to the list without checking for room, so the caller must have made sure of it.
inline void Sprite::drawPicture(DrawList& out, const AffineTransform& toWorld, const Tint& tint) {
    out.emplace<DrawImage>(image_, rect_, corners(toWorld), Color4B(tint.color, tint.opacity),
                           flipX_, flipY_);
}

// Nothing to show, a placeholder, or a full list: away from the common path.
void Sprite::drawRarely(DrawList& out, const AffineTransform& toWorld, const Tint& tint) {
    if (shows_ == Shows::Nothing) return;
    // Comes after the test for Nothing, so a sprite without a picture never asks for room, and
    // before either emplace, which needs it.
    if (!out.hasRoom()) out.makeRoom();
    if (shows_ == Shows::Placeholder) {
        out.emplace<DrawPlaceholder>(corners(toWorld), missing_);
    } else {
        drawPicture(out, toWorld, tint);
    }
}

}  // namespace eng
