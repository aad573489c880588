#pragma once
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/geometry.h"
#include "engine/interned_string.h"

namespace eng {

class Files;
class ImageCache;

// A named part of a picture: rect is in the picture's pixels, origin at its top-left pixel.
struct SpriteFrame {
    std::string name;
    InternedString image;  // picture file, relative to the content root
    Rect rect;
};

// One sheet file as parsed (see assets/README.md, "Sheets").
struct SpriteSheet {
    std::string image;  // resolved against the sheet's folder
    std::vector<SpriteFrame> frames;
};

// Parses a sheet file's text; on failure nullopt and `error` says what is wrong (without the
// file name, which the caller adds).
std::optional<SpriteSheet> parseSpriteSheet(const std::string& sheetPath, const std::string& text,
                                            std::string& error);

// Frames by name, filled from sheet files.
class SpriteFrameCache {
public:
    SpriteFrameCache(const Files& files, ImageCache& images);

    // Loads a sheet once; later calls for the same file return true at once. A missing or
    // malformed file adds nothing and writes one error line naming the file and the fault.
    // When two sheets name the same frame, the first one loaded keeps it.
    bool addSpriteFramesWithFile(const std::string& sheet);
    bool isSheetLoaded(const std::string& sheet) const { return sheets_.count(sheet) != 0; }
    const SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    std::size_t frameCount() const { return frames_.size(); }
    void removeAll();

    // Told of every sheet loaded (sheet file, picture); the Director passes it to the renderer.
    std::function<void(const std::string& sheet, const std::string& image)> onSheetLoaded;

private:
    const Files& files_;
    ImageCache& images_;
    std::set<std::string> sheets_;
    // Hashed: a timeline's picture track looks a frame up by name each time its key changes.
    // The frames stay where they are until removeAll.
    std::unordered_map<std::string, SpriteFrame> frames_;
};

}  // namespace eng
