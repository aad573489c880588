/*
 * Lays out and draws text from a bitmap font's glyph images. layOut() runs on a new string or font
 * file and places glyph boxes in the label's own space, with y pointing up. draw() turns those
 * boxes when the linear version differs from the one they were turned for, then adds the
 * translation and emits one image per glyph. A named font that cannot be loaded gives a
 * placeholder instead.
 */
#include "engine/ui/text_bmfont.h"

#include <algorithm>

#include "engine/director.h"
#include "engine/text_measure.h"
#include "engine/ui/picture.h"
#include "ui/bitmap_font.h"
#include "ui/utf8.h"

namespace eng::ui {

TextBMFont* TextBMFont::create() {
    return createObject<TextBMFont>();
}

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fontFile) {
    TextBMFont* label = create();
    if (!label) return nullptr;
    // Written directly so that setFntFile() lays out once, with text and font both in place.
    label->text_ = text;
    label->setFntFile(fontFile);
    return label;
}

bool TextBMFont::init() {
    return Widget::init();
}

void TextBMFont::setFntFile(const std::string& fontFile) {
    fontFile_ = fontFile;
    layOut();
}

void TextBMFont::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layOut();
}

std::size_t TextBMFont::getStringLength() const {
    return utf8::length(text_);
}

void TextBMFont::layOut() {
    glyphs_.clear();
    // The new glyphs start with empty quads, and 0 makes the next draw turn them.
    turnedLinear_ = 0;
    drawChanged();
    const BitmapFont* font = fontFile_.empty() ? nullptr : loadBitmapFont(fontFile_);
    fontMissing_ = !fontFile_.empty() && !font;
    if (!font) {
        // Covers both an unnamed font and one that failed to load, so the label still has a size;
        // only the failed one draws a placeholder.
        setContentSize(estimateTextSize(text_, Picture::kPlaceholderSize / 2));
        return;
    }
    Director& engine = *Director::current();  // a font loaded, so there is one
    for (const InternedString& page : font->pages) {
        if (!page.empty()) engine.getImageCache().imageSize(page);  // so the renderer knows it
    }
    thread_local std::vector<uint32_t> codes;  // reused from one text to the next
    decodeUtf8(text_, codes);
    size_t lines = 1;
    // Lines are counted beforehand because the pen starts at the top of the block. With a line
    // height of 20, "A\nB" is 40 high: the first line's top is at 40, the second's at 20.
    for (const uint32_t code : codes) lines += code == '\n';
    const float height = font->lineHeight * static_cast<float>(lines);
    float pen = 0, width = 0, top = height;
    uint32_t previous = 0;
    for (const uint32_t code : codes) {
        if (code == '\n') {
            pen = 0;
            top -= font->lineHeight;
            // Stops kerning between the last glyph of one line and the first of the next.
            previous = 0;
            continue;
        }
        const auto glyph = font->glyphs.find(code);
        if (glyph == font->glyphs.end()) {
            engine.getImageCache().reportMissingOnce(
                "bitmap font \"" + fontFile_ + "\" has no glyph " + std::to_string(code),
                fontFile_ + "#" + std::to_string(code));
            // A missing glyph takes no width and leaves previous as it was, so its neighbors are
            // kerned as if adjacent.
            continue;
        }
        if (const auto kern = font->kerning.find({previous, code}); kern != font->kerning.end()) {
            pen += kern->second;
        }
        const BitmapFont::Glyph& g = glyph->second;
        // yOffset counts down from the top of the line, while the box starts at its bottom: top
        // 40, offset 3 and glyph height 12 give y 25.
        const Rect box(pen + g.xOffset, top - g.yOffset - g.source.size.height, g.source.size.width,
                       g.source.size.height);
        glyphs_.push_back(PlacedGlyph{font->pages[g.page], g.source, box, TurnedQuad{}});
        pen += g.advance;
        // Width follows the furthest pen position over all lines, not the edges of the glyph
        // images.
        width = std::max(width, pen);
        previous = code;
    }
    setContentSize(Size(width, height));
}

// Made anew at each draw, not kept and replayed as the other widgets' commands are: labels mostly
// move (floating damage numbers), and their glyphs then take only the translation.
void TextBMFont::draw(DrawList& out, const AffineTransform& toWorld, const Tint& tint) {
    if (fontMissing_) [[unlikely]]
        return drawPlaceholder(out, toWorld);
    if (turnedLinear_ != linearVersion()) turnGlyphs(toWorld);
    // Copies: the list's writes could otherwise alias them, and they would be read again for
    // every glyph.
    const float tx = toWorld.tx, ty = toWorld.ty;
    const Color4B color = tintColor(tint);
    for (const PlacedGlyph& glyph : glyphs_) {
        out.emplace<DrawImage>(glyph.image, glyph.source, translateQuad(glyph.turned, tx, ty),
                               color, false, false);
    }
}

void TextBMFont::turnGlyphs(const AffineTransform& toWorld) {
    // The quads leave out the translation, which draw() adds, so they stay valid while the label
    // only moves.
    for (PlacedGlyph& glyph : glyphs_) glyph.turned = turnRect(toWorld, glyph.box);
    turnedLinear_ = linearVersion();
}

void TextBMFont::drawPlaceholder(DrawList& out, const AffineTransform& toWorld) {
    const Size& size = getContentSize();
    out.emplace<DrawPlaceholder>(transformRect(toWorld, Rect(0, 0, size.width, size.height)),
                                 fontFile_);
}

void TextBMFont::copySpecialProperties(const Widget* source) {
    Widget::copySpecialProperties(source);
    auto* label = static_cast<const TextBMFont*>(source);
    text_ = label->text_;
    // Lays out even if the font file is the same, which also takes in the text just copied.
    setFntFile(label->fontFile_);
}

}  // namespace eng::ui
