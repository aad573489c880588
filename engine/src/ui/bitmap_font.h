#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/interned_string.h"

namespace eng::ui {

// A bitmap font in the common text ".fnt" form: "common lineHeight=..", "page id=0
// file=\"...\"" and one "char id=.. x=.. y=.. width=.. height=.. xoffset=.. yoffset=..
// xadvance=.. page=.." line per glyph (kerning lines are read too).
struct BitmapFont {
    struct Glyph {
        Rect source;  // pixels of the page picture, origin at its top-left pixel
        float xOffset = 0, yOffset = 0, advance = 0;
        int page = 0;
    };
    float lineHeight = 0;
    std::vector<InternedString> pages;  // picture files, resolved against the font's folder
    std::map<uint32_t, Glyph> glyphs;
    std::map<std::pair<uint32_t, uint32_t>, float> kerning;
};

std::optional<BitmapFont> parseBitmapFont(const std::string& fontPath, const std::string& text,
                                          std::string& error);

// Parsed fonts by file, read once; null (and one error line) when missing or unreadable.
const BitmapFont* loadBitmapFont(const std::string& fontFile);

// Code points of a UTF-8 text (malformed bytes skipped), in place of what `codes` held.
void decodeUtf8(const std::string& text, std::vector<uint32_t>& codes);

}  // namespace eng::ui
