/*
 * Reads bitmap fonts from their text form and decodes UTF-8 into code points. loadBitmapFont
 * resolves the name to a full path and asks the Director's font cache; on a miss it reads and
 * parses the file and hands the result, null included, to that cache. parseBitmapFont goes line by
 * line, splitting with fieldsOf and converting with number, and checks the font as a whole at the
 * end.
 */
#include "ui/bitmap_font.h"

#include <sstream>

#include "engine/director.h"
#include "engine/log.h"
#include "ui/utf8.h"

namespace eng::ui {
namespace {

// key=value pairs of one line; values may be quoted.
std::map<std::string, std::string> fieldsOf(const std::string& line) {
    std::map<std::string, std::string> fields;
    // Starting at the first space skips the tag. For example, page id=0 file="a b.png" gives id as
    // 0 and file as a b.png: the quotes go, the space inside them stays. A key that occurs twice
    // keeps its last value.
    size_t i = line.find(' ');
    while (i != std::string::npos && i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        const size_t equals = line.find('=', i);
        if (equals == std::string::npos) break;
        const std::string key = line.substr(i, equals - i);
        size_t end;
        std::string value;
        if (equals + 1 < line.size() && line[equals + 1] == '"') {
            end = line.find('"', equals + 2);
            // Without a closing quote the value takes the rest of the line, and end, being npos,
            // stops the loop.
            value = line.substr(equals + 2,
                                end == std::string::npos ? std::string::npos : end - equals - 2);
            if (end != std::string::npos) ++end;
        } else {
            end = line.find(' ', equals + 1);
            value = line.substr(equals + 1,
                                end == std::string::npos ? std::string::npos : end - equals - 1);
        }
        fields[key] = value;
        i = end;
    }
    return fields;
}

// False when the key is missing or its value is not entirely a number: "12px" uses 2 of 4
// characters and is refused. In that case out has already been overwritten, so callers should not
// count on its old value after a false.
bool number(const std::map<std::string, std::string>& fields, const std::string& key, float& out) {
    const auto it = fields.find(key);
    if (it == fields.end()) return false;
    try {
        size_t used = 0;
        out = std::stof(it->second, &used);
        return used == it->second.size();
    } catch (const std::exception&) {
        // stof throws for an empty or non-numeric value and for one outside the range of float.
        return false;
    }
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

}  // namespace

// Cleans the text one line at a time and pushes the '\n' codes itself, so line breaks do not pass
// through sanitize. An empty text gives no codes. "a\n" gives two, because the loop runs once more
// with lineStart equal to the size, for the empty last line.
void decodeUtf8(const std::string& text, std::vector<uint32_t>& codes) {
    codes.clear();
    size_t lineStart = 0;
    while (lineStart <= text.size()) {
        size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string::npos) lineEnd = text.size();
        if (lineStart > 0) codes.push_back('\n');
        const std::string line = utf8::sanitize(text.substr(lineStart, lineEnd - lineStart));
        for (size_t i = 0; i < line.size();) {
            const auto lead = static_cast<unsigned char>(line[i]);
            const size_t size = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            // Masks off the length bits of the lead byte; the loop then adds six bits per
            // following byte. For C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) | 0x29 is 0xE9. Reading
            // line[i + k] without a bounds check relies on sanitize leaving whole characters only.
            uint32_t code = size == 1 ? lead : lead & (0xFFu >> (size + 1));
            for (size_t k = 1; k < size; ++k) code = (code << 6) | (line[i + k] & 0x3F);
            codes.push_back(code);
            i += size;
        }
        lineStart = lineEnd + 1;
    }
}

std::optional<BitmapFont> parseBitmapFont(const std::string& fontPath, const std::string& text,
                                          std::string& error) {
    BitmapFont font;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        // getline leaves the '\r' of a Windows line end, which would make number refuse the last
        // value on the line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string tag = line.substr(0, line.find(' '));
        const auto fields = fieldsOf(line);
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        if (tag == "common") {
            if (!number(fields, "lineHeight", font.lineHeight) || font.lineHeight <= 0) {
                error = where + "no lineHeight";
                return std::nullopt;
            }
        } else if (tag == "page") {
            float id = 0;
            const auto file = fields.find("file");
            if (!number(fields, "id", id) || file == fields.end() || file->second.empty() ||
                id < 0 || id > 255) {
                error = where + "a page needs an id and a file";
                return std::nullopt;
            }
            const auto index = static_cast<size_t>(id);
            // Pages may come in any order. The list grows to the highest id seen, at most 256
            // entries, and gaps stay as empty names until the check at the end.
            if (font.pages.size() <= index) font.pages.resize(index + 1);
            font.pages[index] = folderOf(fontPath) + file->second;
        } else if (tag == "char") {
            float id, x, y, w, h, xo, yo, advance, page = 0;
            if (!number(fields, "id", id) || !number(fields, "x", x) || !number(fields, "y", y) ||
                !number(fields, "width", w) || !number(fields, "height", h) ||
                !number(fields, "xoffset", xo) || !number(fields, "yoffset", yo) ||
                !number(fields, "xadvance", advance) || id < 0) {
                error = where + "a char needs id, x, y, width, height, xoffset, yoffset, xadvance";
                return std::nullopt;
            }
            // The result is ignored because the field is optional: without it, the char is on page
            // 0.
            number(fields, "page", page);
            font.glyphs[static_cast<uint32_t>(id)] =
                BitmapFont::Glyph{Rect(x, y, w, h), xo, yo, advance, static_cast<int>(page)};
        } else if (tag == "kerning") {
            float first, second, amount;
            // An incomplete kerning line is skipped instead of failing the font.
            if (number(fields, "first", first) && number(fields, "second", second) &&
                number(fields, "amount", amount)) {
                // The key is ordered, so "AV" and "VA" have separate amounts.
                font.kerning[{static_cast<uint32_t>(first), static_cast<uint32_t>(second)}] =
                    amount;
            }
        }
    }
    if (font.lineHeight <= 0) {
        error = "no \"common\" line with the lineHeight";
        return std::nullopt;
    }
    if (font.pages.empty()) {
        error = "no \"page\" line";
        return std::nullopt;
    }
    // Checked after the last line because a char line may come before its page line. Once this
    // passes, a glyph's page can index font.pages directly and has a file name.
    for (const auto& [code, glyph] : font.glyphs) {
        if (glyph.page < 0 || static_cast<size_t>(glyph.page) >= font.pages.size() ||
            font.pages[glyph.page].empty()) {
            error = "char " + std::to_string(code) + " is on page " + std::to_string(glyph.page) +
                    ", which the file does not name";
            return std::nullopt;
        }
    }
    return font;
}

const BitmapFont* loadBitmapFont(const std::string& fontFile) {
    Director* engine = Director::current();
    if (!engine) {
        log(LogLevel::Error, "engine", "bitmap font \"" + fontFile + "\": no Director yet");
        return nullptr;
    }
    BitmapFontCache& fonts = engine->getBitmapFontCache();
    thread_local std::string key;  // reused: a known font is found without allocating
    engine->getFiles().fullPathInto(fontFile, key);
    if (const auto* known = fonts.find(key)) return known->get();
    const std::string loading = key;  // kept: what follows may look up other files
    std::shared_ptr<const BitmapFont> font;
    if (const auto text = engine->getFiles().readQuietly(fontFile)) {
        std::string error;
        if (auto parsed = parseBitmapFont(fontFile, *text, error)) {
            font = std::make_shared<const BitmapFont>(std::move(*parsed));
        } else {
            log(LogLevel::Error, "engine", "bitmap font \"" + fontFile + "\": " + error);
        }
    } else {
        log(LogLevel::Error, "engine", "bitmap font \"" + fontFile + "\": missing file");
    }
    // After a failure font is still null, and that null is added under the path too. The caller
    // gets a plain pointer and does not own the font.
    return fonts.add(loading, std::move(font)).get();
}

}  // namespace eng::ui
