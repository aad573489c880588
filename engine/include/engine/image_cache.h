#pragma once
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/geometry.h"

namespace eng {

class Files;

// Width and height from the header of a PNG (IHDR) or JPEG (SOF marker) file; the core does
// not decode pixels. nullopt for anything else or a damaged header.
std::optional<Size> imageSizeFromHeader(std::string_view bytes);

// Sizes of the pictures the core has met, read once per file.
class ImageCache {
public:
    explicit ImageCache(const Files& files);

    // nullopt, and one error line for the file, when it is missing or not a PNG or JPEG.
    std::optional<Size> imageSize(const std::string& image);
    // Logs a missing picture or frame once per name, so a sprite made every frame does not
    // flood the log.
    void reportMissingOnce(const std::string& message, const std::string& name);

    // Told of each picture once its size is known; the Director passes it to the renderer.
    std::function<void(const std::string& image)> onImageKnown;

private:
    const Files& files_;
    std::map<std::string, std::optional<Size>> sizes_;
    std::set<std::string> reported_;
};

}  // namespace eng
