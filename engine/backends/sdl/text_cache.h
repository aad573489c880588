#pragma once
#include <map>
#include <string>
#include <tuple>

#include "engine/color.h"

typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Texture SDL_Texture;

namespace sdl {

class FontCache;

// A text drawn once into a texture: fill colour over its outline, lines aligned.
struct TextPicture {
    SDL_Texture* texture = nullptr;
    int width = 0;  // the texture, outline included
    int height = 0;
    int blockWidth = 0;  // the lines alone, without the outline around them
    int blockHeight = 0;
    int outline = 0;  // pixels of outline on each side
};

enum class LineAlign { Left, Center, Right };

struct TextStyle {
    std::string font;
    int pixelSize = 0;
    eng::Color3B color;
    eng::Color4B outlineColor;
    int outline = 0;
    LineAlign align = LineAlign::Left;
    // Without an outline its colour makes no difference to the picture.
    auto key() const {
        const eng::Color4B edge = outline > 0 ? outlineColor : eng::Color4B{0, 0, 0, 0};
        return std::make_tuple(font, pixelSize, color.r, color.g, color.b, edge.r, edge.g, edge.b,
                               edge.a, outline, static_cast<int>(align));
    }
};

// Texts rendered with SDL_ttf, kept per text and style. Texts that change all the time
// (counters, timers) would pile up, so an entry not used for a while is dropped.
class TextCache {
public:
    TextCache(SDL_Renderer* renderer, FontCache& fonts);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Null for an empty text or when no font could draw it.
    const TextPicture* get(const std::string& text, const TextStyle& style);
    // Called once a frame: drops what the last frames did not use.
    void endFrame();
    void clear();
    std::size_t size() const { return entries_.size(); }

    static constexpr long kKeepFrames = 120;

private:
    struct Entry {
        TextPicture picture;
        long lastUsed = 0;
    };
    using Key = std::tuple<std::string, decltype(TextStyle().key())>;

    SDL_Renderer* renderer_;
    FontCache& fonts_;
    std::map<Key, Entry> entries_;
    long frame_ = 0;
};

}  // namespace sdl
