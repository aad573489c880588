/*
 * Turns styled texts into textures and keeps them by text and style. A lookup either returns a
 * kept picture or lays the text out, paints its lines onto a transparent surface, outline under
 * fill, and uploads that. Each lookup stamps its entry with the current frame number, which
 * endFrame advances and uses to drop stale entries.
 */
#include "sdl/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/log.h"
#include "sdl/fonts.h"

namespace sdl {
namespace {

int lineOffset(LineAlign align, int blockWidth, int lineWidth) {
    switch (align) {
        case LineAlign::Left:
            return 0;
        case LineAlign::Center:
            return (blockWidth - lineWidth) / 2;
        case LineAlign::Right:
            return blockWidth - lineWidth;
    }
    return 0;
}

// Draws one line onto the target; `blend` lays it over what is there, otherwise it replaces
// the pixels under it (so the first layer keeps its colours at soft edges).
void blitLine(TTF_Font* font, const std::string& line, SDL_Color color, SDL_Surface* target, int x,
              int y, bool blend) {
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, line.c_str(), color);
    if (!glyphs) return;
    SDL_SetSurfaceBlendMode(glyphs, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_Rect where{x, y, glyphs->w, glyphs->h};
    SDL_BlitSurface(glyphs, nullptr, target, &where);
    SDL_FreeSurface(glyphs);
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, FontCache& fonts)
    : renderer_(renderer), fonts_(fonts) {}

TextCache::~TextCache() {
    clear();
}

void TextCache::clear() {
    for (auto& [key, entry] : entries_)
        if (entry.picture.texture) SDL_DestroyTexture(entry.picture.texture);
    entries_.clear();
}

void TextCache::endFrame() {
    ++frame_;
    // Sweeping only each 60th frame means an entry can outlive kKeepFrames: one last used at frame
    // 5 is 115 old at frame 120 and stays, then goes at frame 180.
    if (frame_ % 60 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.picture.texture) SDL_DestroyTexture(it->second.picture.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

// The pointer stays good until endFrame drops the entry or clear runs; adding other texts does not
// move map entries.
const TextPicture* TextCache::get(const std::string& text, const TextStyle& style) {
    if (text.empty()) return nullptr;
    Key key{text, style.key()};
    auto known = entries_.find(key);
    if (known != entries_.end()) {
        known->second.lastUsed = frame_;
        return known->second.picture.texture ? &known->second.picture : nullptr;
    }

    // Stored before anything can fail, so a failure is remembered as a null texture and not
    // retried on each call. Once the entry has expired, the text is tried again.
    Entry& entry = entries_[key];
    entry.lastUsed = frame_;
    TTF_Font* fill = fonts_.get(style.font, style.pixelSize);
    TTF_Font* outline =
        style.outline > 0 ? fonts_.get(style.font, style.pixelSize, style.outline) : nullptr;
    if (!fill) return nullptr;

    const TextBlock block = layOutText(fill, text);
    // If the outline font is missing, the text is still drawn, without an outline and without the
    // margin for one.
    const int o = outline ? style.outline : 0;
    TextPicture& picture = entry.picture;
    picture.blockWidth = block.width;
    picture.blockHeight = block.height;
    picture.outline = o;
    // A 100 x 40 block with an outline of 3 gives a 106 x 46 texture, with the fill starting at
    // (3, 3).
    picture.width = block.width + 2 * o;
    picture.height = block.height + 2 * o;
    if (block.width == 0) return nullptr;  // only blank lines

    // SDL clears new surfaces to zero, which is fully transparent here, so pixels no glyph touches
    // stay see-through.
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32,
                                                         SDL_PIXELFORMAT_ARGB8888);
    if (!canvas) return nullptr;
    const SDL_Color fillColor{style.color.r, style.color.g, style.color.b, 255};
    const SDL_Color outlineColor{style.outlineColor.r, style.outlineColor.g, style.outlineColor.b,
                                 style.outlineColor.a};
    for (std::size_t i = 0; i < block.lines.size(); ++i) {
        // An empty line paints nothing but keeps its height, since y comes from the line's index.
        if (block.lines[i].empty()) continue;
        const int x = lineOffset(style.align, block.width, block.lineWidths[i]);
        const int y = static_cast<int>(i) * block.lineSkip;
        // An outline glyph is `o` pixels larger on every side than its fill glyph.
        if (outline) blitLine(outline, block.lines[i], outlineColor, canvas, x, y, true);
        blitLine(fill, block.lines[i], fillColor, canvas, x + o, y + o, outline != nullptr);
    }
    picture.texture = SDL_CreateTextureFromSurface(renderer_, canvas);
    SDL_FreeSurface(canvas);
    if (!picture.texture) {
        eng::logf(eng::LogLevel::Error, "sdl", "text \"%s\" could not become a texture: %s",
                  text.c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    return &picture;
}

}  // namespace sdl
