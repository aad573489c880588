#pragma once
#include <string>

#include "engine/draw_list.h"
#include "engine/ui/widget.h"

namespace eng::ui {

// Text drawn with a bitmap font file (".fnt" text form and its page pictures), as the
// floating damage numbers are. The core lays the glyphs out itself, so its content size is
// the same on every backend. A missing font is reported once and drawn as a placeholder.
class TextBMFont : public Widget {
public:
    static TextBMFont* create();
    static TextBMFont* create(const std::string& text, const std::string& fontFile);
    bool init() override;

    void setFntFile(const std::string& fontFile);
    const std::string& getFntFile() const { return fontFile_; }
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    std::size_t getStringLength() const;  // in characters

protected:
    void draw(DrawList& out, const AffineTransform& toWorld, const Tint& tint) override;
    Widget* createCloneInstance() const override { return TextBMFont::create(); }
    void copySpecialProperties(const Widget* source) override;

private:
    void layOut();

    struct PlacedGlyph {
        InternedString image;
        Rect source;
        Rect box;           // node space
        TurnedQuad turned;  // box under the linear part of the last draw's transform (see turnRect)
    };
    [[gnu::noinline]] void turnGlyphs(const AffineTransform& toWorld);
    [[gnu::noinline, gnu::cold]] void drawPlaceholder(DrawList& out,
                                                      const AffineTransform& toWorld);

    InternedString fontFile_;
    std::string text_;
    std::vector<PlacedGlyph> glyphs_;
    bool fontMissing_ = false;
    // The node's linear version the glyphs' turned corners were made under; 0: not made. A label
    // mostly moves (a floating damage number), and its corners then only take the translation.
    uint32_t turnedLinear_ = 0;
};

}  // namespace eng::ui
