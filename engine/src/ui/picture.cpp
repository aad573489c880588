#include "engine/ui/picture.h"

#include "engine/director.h"

namespace eng::ui {

Color4B tintColor(const Tint& tint) {
    return Color4B(tint.color, tint.opacity);
}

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

void Picture::draw(DrawList& out, const Rect& dest, const Quad& corners, const Tint& tint,
                   float from, float to, bool flipX, bool flipY) const {
    if (to <= from || dest.size.width <= 0 || dest.size.height <= 0) return;
    if (!resolved_) {
        if (name_.empty()) return;
        if (!find()) {
            out.emplace<DrawPlaceholder>(corners, name_);
            return;
        }
    }
    Rect source = rect_;
    source.origin.x += rect_.size.width * from;
    source.size.width = rect_.size.width * (to - from);
    out.emplace<DrawImage>(image_, source, corners, tintColor(tint), flipX, flipY);
}

}  // namespace eng::ui
