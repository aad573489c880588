#pragma once
#include <string>

#include "engine/draw_list.h"
#include "engine/node.h"

namespace eng::ui {

// Where a widget's picture comes from: a file of the content folder or a sprite frame of a
// loaded sheet.
enum class TextureType { File, Frame };

inline Color4B tintColor(const Tint& tint) {
    return Color4B(tint.color, tint.opacity);
}

// One picture a widget draws. A picture that cannot be found is reported once and drawn as a
// placeholder box labelled with its name; it is looked up again at each use, so a sheet
// loaded later still brings it.
class Picture {
public:
    static constexpr float kPlaceholderSize = 64;

    Picture() = default;
    Picture(const std::string& name, TextureType type) { load(name, type); }

    // An empty name clears it. True when what it draws changed.
    bool load(const std::string& name, TextureType type);
    void clear() { *this = Picture(); }
    bool empty() const { return name_.empty(); }
    bool isMissing() const;
    const std::string& getName() const { return name_; }
    TextureType getType() const { return type_; }
    // Pixels of the picture or frame; the placeholder's size when missing; zero when empty.
    Size getSize() const;

    // Draws the picture stretched over `dest` (node space), whose corners in design space are
    // `corners`. `from` and `to` (0..1) take a horizontal part of it, as a loading bar shows.
    void draw(DrawList& out, const Rect& dest, const Quad& corners, const Tint& tint,
              float from = 0, float to = 1, bool flipX = false, bool flipY = false) const {
        if (to <= from || dest.size.width <= 0 || dest.size.height <= 0) return;
        if (!resolved_ && !findToDraw(out, corners)) return;
        Rect source = rect_;
        source.origin.x += rect_.size.width * from;
        source.size.width = rect_.size.width * (to - from);
        out.emplace<DrawImage>(image_, source, corners, tintColor(tint), flipX, flipY);
    }
    // Whether the two draw the same (the same name, type and found picture).
    bool drawsLike(const Picture& other) const;

private:
    // Once found, a picture stays found: the frequent test is one flag.
    bool resolve() const { return resolved_ || find(); }
    bool find() const;
    // Not found yet: looks again, and adds the placeholder when still missing.
    bool findToDraw(DrawList& out, const Quad& corners) const;

    InternedString name_;
    TextureType type_ = TextureType::File;
    mutable InternedString image_;
    mutable Rect rect_;
    mutable bool resolved_ = false;
};

}  // namespace eng::ui
