/*
 * Decides which font file serves a font name, keeps the SDL_ttf fonts opened from it, and measures
 * text of several lines. FontCache::get first has faceFor turn the name into a face, trying the
 * content folder and then fontconfig's Chinese font, and then opens that face or hands back the
 * font already open. Both steps keep their results in maps, failures included. The layout function
 * stands apart from the cache and works on a font its caller already holds.
 */
#include "sdl/fonts.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "engine/log.h"

namespace sdl {
namespace {

constexpr const char* kTag = "sdl";

// The language set belongs to the font pattern, so it is not freed here. A font that lists only
// zh-cn differs from "zh" by country, not by language, and so counts as covering it.
bool coversChinese(FcPattern* font) {
    FcLangSet* languages = nullptr;
    if (FcPatternGetLangSet(font, FC_LANG, 0, &languages) != FcResultMatch) return false;
    return FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>("zh")) !=
           FcLangDifferentLang;
}

bool isScalable(FcPattern* font) {
    FcBool scalable = FcFalse;
    return FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable;
}

std::optional<FontFace> lookUpChineseFont() {
    // A configuration of our own, destroyed again, so nothing of fontconfig outlives the call.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return std::nullopt;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(":lang=zh"));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* fonts = FcFontSort(config, pattern, FcFalse, nullptr, &result);

    std::optional<FontFace> found;
    // FcFontSort orders fonts by closeness but does not drop those without Chinese, so each
    // candidate is checked until one passes.
    for (int i = 0; fonts && i < fonts->nfont && !found; ++i) {
        FcPattern* font = fonts->fonts[i];
        FcChar8* file = nullptr;
        if (!coversChinese(font) || !isScalable(font) ||
            FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
            continue;
        int index = 0;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        // FontFace copies the path; `file` points into the font set, which is destroyed below.
        found = FontFace{reinterpret_cast<const char*>(file), index};
    }
    if (fonts) FcFontSetDestroy(fonts);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return found;
}

bool namesFontFile(const std::string& name) {
    std::string ext = std::filesystem::path(name).extension().string();
    // The cast matters because tolower is undefined for negative char values, which bytes of a
    // UTF-8 name can be.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".ttf" || ext == ".ttc" || ext == ".otf";
}

}  // namespace

std::optional<FontFace> findChineseFont() {
    // Looked up on the first call and kept for the whole process, so a font installed later is not
    // noticed until a restart.
    static const std::optional<FontFace> found = lookUpChineseFont();
    return found;
}

int pixelSizeOf(float fontSize) {
    // Halves round away from zero: 17.5 gives 18, while 0.3 rounds to 0 and is raised to 1.
    return std::max(1, static_cast<int>(std::lround(fontSize)));
}

TextBlock layOutText(TTF_Font* font, const std::string& text) {
    TextBlock block;
    std::size_t start = 0;
    // There is always one line more than there are '\n': "a\n" gives "a" and an empty line, and an
    // empty text gives one empty line. The height below relies on lines never being empty.
    while (true) {
        const std::size_t end = text.find('\n', start);
        block.lines.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    block.lineSkip = TTF_FontLineSkip(font);
    for (const std::string& line : block.lines) {
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) w = 0;
        block.lineWidths.push_back(w);
        block.width = std::max(block.width, w);
    }
    // The last line counts with the full font height, the ones before it with the line skip: three
    // lines with a skip of 20 and a height of 24 make 64.
    block.height = static_cast<int>(block.lines.size() - 1) * block.lineSkip + TTF_FontHeight(font);
    return block;
}

FontCache::FontCache(std::string contentRoot) : contentRoot_(std::move(contentRoot)) {}

FontCache::~FontCache() {
    // Runs before the members go, so libraries_ still keeps SDL_ttf up while the fonts close. Null
    // entries are remembered failures.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
}

std::optional<FontFace> FontCache::faceFor(const std::string& fontName) {
    auto known = faces_.find(fontName);
    if (known != faces_.end()) return known->second;

    std::optional<FontFace> face;
    if (namesFontFile(fontName)) {
        const std::filesystem::path path = contentRoot_.empty()
                                               ? std::filesystem::path(fontName)
                                               : std::filesystem::path(contentRoot_) / fontName;
        // With an error code the check does not throw; a path that cannot be examined counts as
        // not found.
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) {
            face = FontFace{path.string(), 0};
        } else {
            eng::logf(eng::LogLevel::Warn, kTag,
                      "font file \"%s\" not found; its texts use the Chinese font",
                      fontName.c_str());
        }
    }
    if (!face) face = findChineseFont();
    if (!face)
        eng::logf(eng::LogLevel::Error, kTag,
                  "no font for \"%s\": fontconfig knows no Chinese font (install "
                  "fonts-wqy-microhei); texts are not drawn",
                  fontName.c_str());
    // A missing face is stored too, so the messages above appear once per name and not on every
    // draw.
    faces_[fontName] = face;
    return face;
}

TTF_Font* FontCache::get(const std::string& fontName, int pixelSize, int outline) {
    const std::optional<FontFace> face = faceFor(fontName);
    if (!face) return nullptr;
    // Keyed by face, not by name, so names that fall back to the same font share one TTF_Font. The
    // outline is a setting of the font itself; having it in the key means an open font is never
    // switched to another width.
    const auto key = std::make_tuple(face->file, face->index, pixelSize, outline);
    auto open = fonts_.find(key);
    if (open != fonts_.end()) return open->second;

    TTF_Font* font = TTF_OpenFontIndex(face->file.c_str(), pixelSize, face->index);
    if (font) {
        TTF_SetFontOutline(font, outline);
    } else {
        eng::logf(eng::LogLevel::Error, kTag, "font \"%s\" could not be opened at size %d: %s",
                  face->file.c_str(), pixelSize, TTF_GetError());
    }
    fonts_[key] = font;
    // The cache keeps ownership: callers must not close the font or use it after the cache is
    // gone.
    return font;
}

}  // namespace sdl
