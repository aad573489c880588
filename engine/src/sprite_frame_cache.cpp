/*
 * Turns the JSON text of a sprite sheet into named frames and keeps the frames of loaded sheets
 * for lookup by name. parseSpriteSheet checks and reads the text without touching the cache.
 * addSpriteFramesWithFile reads the file, parses it, compares the frames with the picture's size
 * and only then stores anything, so a sheet that fails leaves the cache as it was. Faults travel
 * upward as text in an error string and are logged together with the sheet's path.
 */
#include "engine/sprite_frame_cache.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "engine/image_cache.h"
#include "engine/log.h"

namespace eng {
namespace {

using nlohmann::json;

// A whole number within limits, accepting 12 and 12.0 alike.
bool wholeNumber(const json& value, long minimum, long& out) {
    if (!value.is_number()) return false;
    const double number = value.get<double>();
    // The upper limit is tested while the value is still a double, so the cast below cannot
    // overflow. Up to 1e7 a float also holds whole numbers exactly, which readFrame depends on
    // when it builds the Rect.
    if (std::floor(number) != number || number < minimum || number > 1e7) return false;
    out = static_cast<long>(number);
    return true;
}

std::string folderOf(const std::string& path) {
    // The slash stays on the folder so a file name can be appended directly: "ui/a.json" gives
    // "ui/", and a bare "a.json" gives an empty text.
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

bool readFrame(const std::string& name, const json& entry, const std::string& image,
               SpriteFrame& frame, std::string& error) {
    const std::string where = "frame \"" + name + "\": ";
    if (!entry.is_object()) {
        error = where + "must be an object with x, y, w, h";
        return false;
    }
    long values[4];
    const char* keys[4] = {"x", "y", "w", "h"};
    for (int i = 0; i < 4; ++i) {
        // x and y may be 0, but w and h start at 1, so an empty frame is refused.
        const long minimum = i < 2 ? 0 : 1;
        const auto it = entry.find(keys[i]);
        if (it == entry.end()) {
            error = where + "\"" + keys[i] + "\" is missing";
            return false;
        }
        if (!wholeNumber(*it, minimum, values[i])) {
            error = where + "\"" + keys[i] + "\" must be a whole number " +
                    (minimum == 0 ? ">= 0" : "> 0");
            return false;
        }
    }
    // The key is optional, and false means the same as leaving it out. True is refused because the
    // Rect built below carries no turn.
    if (const auto rotated = entry.find("rotated"); rotated != entry.end()) {
        if (!rotated->is_boolean()) {
            error = where + "\"rotated\" must be true or false";
            return false;
        }
        if (rotated->get<bool>()) {
            error = where + "turned frames (\"rotated\": true) are not supported";
            return false;
        }
    }
    // Assigned only after the checks have passed, so a failure leaves the caller's frame
    // untouched.
    frame = SpriteFrame{
        name, image, Rect(float(values[0]), float(values[1]), float(values[2]), float(values[3]))};
    return true;
}

}  // namespace

// Stops at the first fault, describes it in error and returns nullopt; error is not written on
// success. An empty "frames" object is valid and gives a sheet without frames.
std::optional<SpriteSheet> parseSpriteSheet(const std::string& sheetPath, const std::string& text,
                                            std::string& error) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        // e.what() is "[json.exception.parse_error.101] parse error at line 3, column 5: ..."
        std::string what = e.what();
        if (const auto cut = what.find("] "); cut != std::string::npos) what = what.substr(cut + 2);
        error = "malformed JSON: " + what;
        return std::nullopt;
    }
    if (!root.is_object()) {
        error = "the top level must be an object with \"image\" and \"frames\"";
        return std::nullopt;
    }
    const auto image = root.find("image");
    if (image == root.end() || !image->is_string() || image->get<std::string>().empty()) {
        error = "\"image\" (the picture's file name) is missing or not a text";
        return std::nullopt;
    }
    const auto frames = root.find("frames");
    if (frames == root.end() || !frames->is_object()) {
        error = "\"frames\" is missing or not an object";
        return std::nullopt;
    }
    SpriteSheet sheet;
    const std::string& file = image->get_ref<const std::string&>();
    // A name starting with '/' is used as it stands, any other is resolved beside the sheet:
    // "ui/a.json" with "a.png" gives "ui/a.png". Calling front() relies on the empty name having
    // been refused above.
    sheet.image = file.front() == '/' ? file : folderOf(sheetPath) + file;
    for (const auto& [name, entry] : frames->items()) {
        SpriteFrame frame;
        if (!readFrame(name, entry, sheet.image, frame, error)) return std::nullopt;
        sheet.frames.push_back(std::move(frame));
    }
    return sheet;
}

SpriteFrameCache::SpriteFrameCache(const Files& files, ImageCache& images)
    : files_(files), images_(images) {}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& sheetPath) {
    // A repeated add counts as success and does not call onSheetLoaded again.
    if (isSheetLoaded(sheetPath)) return true;
    const auto fail = [&](const std::string& fault) {
        log(LogLevel::Error, "engine", "sheet \"" + sheetPath + "\": " + fault);
        return false;
    };
    const auto text = files_.readQuietly(sheetPath);
    if (!text) return fail("cannot read the file (looked for " + files_.fullPath(sheetPath) + ")");
    std::string error;
    const auto sheet = parseSpriteSheet(sheetPath, *text, error);
    if (!sheet) return fail(error);

    const auto pictureSize = images_.imageSize(sheet->image);
    if (!pictureSize) return fail("its picture \"" + sheet->image + "\" cannot be used");
    for (const SpriteFrame& frame : sheet->frames) {
        // A frame may touch the edge: x 96 with w 32 ends at 128, which still fits a picture 128
        // wide.
        if (frame.rect.getMaxX() > pictureSize->width || frame.rect.getMaxY() > pictureSize->height)
            return fail("frame \"" + frame.name + "\" reaches outside the picture (" +
                        std::to_string(long(pictureSize->width)) + " x " +
                        std::to_string(long(pictureSize->height)) + ")");
    }
    // emplace keeps an entry that is already there, so of two frames with the same name the one
    // loaded first stays.
    for (const SpriteFrame& frame : sheet->frames) frames_.emplace(frame.name, frame);
    sheets_.insert(sheetPath);
    // Called last, so the callback can already find the new frames by name.
    if (onSheetLoaded) onSheetLoaded(sheetPath, sheet->image);
    return true;
}

const SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    const auto it = frames_.find(name);
    // The pointer leads into the map's own entry, so it must not be used after removeAll.
    return it == frames_.end() ? nullptr : &it->second;
}

void SpriteFrameCache::removeAll() {
    // Both go together: if the paths stayed, adding a sheet again would return early and its
    // frames would stay missing.
    frames_.clear();
    sheets_.clear();
}

}  // namespace eng
