/*
 * Turns a picture's name into an image and a rectangle in it, through the sprite frame cache or
 * the image cache depending on the type. Lookup is lazy and may fail: the picture then measures
 * and draws as a placeholder and can still be found later.
 */
#include "engine/ui/picture.h"

#include "engine/director.h"

namespace eng::ui {

// Starts from a blank Picture so nothing of the old lookup survives, then compares with the copy
// to tell the caller whether a redraw is due.
bool Picture::load(const std::string& name, TextureType type) {
    const Picture before = *this;
    *this = Picture();
    name_ = name;
    type_ = type;
    if (!name_.empty()) resolve();
    return !drawsLike(before);
}

bool Picture::drawsLike(const Picture& other) const {
    return name_ == other.name_ && type_ == other.type_ && resolved_ == other.resolved_ &&
           image_ == other.image_ && sameBits(rect_, other.rect_);
}

bool Picture::find() const {
    if (name_.empty()) return false;
    Director* engine = Director::current();
    if (!engine) return false;  // drawn as a placeholder until there is one
    if (type_ == TextureType::Frame) {
        if (const SpriteFrame* frame = engine->getSpriteFrameCache().getSpriteFrameByName(name_)) {
            image_ = frame->image;
            rect_ = frame->rect;
            resolved_ = true;
        } else {
            engine->getImageCache().reportMissingOnce(
                "sprite frame \"" + name_ + "\" not found (no loaded sheet has it)", name_);
        }
    } else if (const auto size = engine->getImageCache().imageSize(name_)) {
        image_ = name_;
        rect_ = Rect(0, 0, size->width, size->height);
        resolved_ = true;
    }
    // A lookup that fails after an earlier success leaves image_, rect_ and resolved_ alone, so
    // this still returns true.
    return resolved_;
}

bool Picture::isMissing() const {
    return !name_.empty() && !resolve();
}

Size Picture::getSize() const {
    if (name_.empty()) return Size::ZERO;
    if (!resolve()) return Size(kPlaceholderSize, kPlaceholderSize);
    return rect_.size;
}

bool Picture::findToDraw(DrawList& out, const Quad& corners) const {
    if (name_.empty()) return false;
    if (find()) return true;
    out.emplace<DrawPlaceholder>(corners, name_);
    return false;
}

}  // namespace eng::ui
