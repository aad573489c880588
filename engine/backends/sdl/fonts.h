#pragma once
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "sdl/libraries.h"

typedef struct _TTF_Font TTF_Font;

namespace sdl {

// A font file and the face inside it (collections such as .ttc hold several).
struct FontFace {
    std::string file;
    long index = 0;
};

// The font fontconfig offers for Chinese text (what `fc-list :lang=zh file` lists), best match
// first; nullopt when no installed font covers Chinese.
std::optional<FontFace> findChineseFont();

// Font size in design units to the whole pixel size a font is opened at (at least 1).
int pixelSizeOf(float fontSize);

// Lines of a text (split at '\n') as one font lays them out: each line's width, and the
// block's size. Lines follow each other by the font's line skip.
struct TextBlock {
    std::vector<std::string> lines;
    std::vector<int> lineWidths;
    int width = 0;
    int height = 0;
    int lineSkip = 0;
};
TextBlock layOutText(TTF_Font* font, const std::string& text);

// Fonts opened once per face, pixel size and outline width, for drawing and measuring.
class FontCache {
public:
    // contentRoot: where a text's font file is looked up first.
    explicit FontCache(std::string contentRoot);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The font for a text's font name: a font file of the content folder when it names one
    // (".ttf", ".ttc", ".otf"), the system's Chinese font otherwise. Null, with a log line,
    // when no font can be opened; a failure is remembered, not retried.
    TTF_Font* get(const std::string& fontName, int pixelSize, int outline = 0);

private:
    std::optional<FontFace> faceFor(const std::string& fontName);

    Libraries libraries_;  // SDL_ttf stays up while fonts are open
    std::string contentRoot_;
    std::map<std::string, std::optional<FontFace>> faces_;  // by font name
    std::map<std::tuple<std::string, long, int, int>, TTF_Font*> fonts_;
};

}  // namespace sdl
