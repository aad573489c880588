/*
 * Finds the pixel size of PNG and JPEG pictures from their headers, without decoding them, and
 * remembers the answer for each name. Failures are remembered as well, so a bad picture is read
 * and logged once.
 */
#include "engine/image_cache.h"

#include "engine/files.h"
#include "engine/log.h"

namespace eng {
namespace {

// Goes through uint8_t because char may be signed, and a byte such as 0xFF would then fill the
// upper bits. The caller checks that four bytes are there.
uint32_t bigEndian32(std::string_view b, std::size_t at) {
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
           (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
}

uint32_t bigEndian16(std::string_view b, std::size_t at) {
    return (uint32_t(uint8_t(b[at])) << 8) | uint32_t(uint8_t(b[at + 1]));
}

// Eight bytes of signature, four of chunk length and four of chunk type put the width at 16 and
// the height at 20, so 24 bytes are enough.
std::optional<Size> pngSize(std::string_view b) {
    // Signature, then the first chunk must be IHDR: width and height as 32-bit big-endian.
    if (b.size() < 24 || b.substr(12, 4) != "IHDR") return std::nullopt;
    const uint32_t width = bigEndian32(b, 16), height = bigEndian32(b, 20);
    if (width == 0 || height == 0) return std::nullopt;
    return Size(float(width), float(height));
}

bool isStartOfFrame(uint8_t marker) {
    // SOF0..SOF15, except DHT (C4), JPG (C8) and DAC (CC), which share the range.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks from segment to segment until a frame header gives the size. It starts at 2, behind the FF
// D8 that imageSizeFromHeader() has matched.
std::optional<Size> jpegSize(std::string_view b) {
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (uint8_t(b[at]) != 0xFF) return std::nullopt;
        const uint8_t marker = uint8_t(b[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // no length follows
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image data before any size
        const uint32_t length = bigEndian16(b, at + 2);
        // The length counts its own two bytes, so a smaller one is malformed.
        if (length < 2) return std::nullopt;
        if (isStartOfFrame(marker)) {
            if (at + 9 > b.size()) return std::nullopt;
            // A precision byte sits at 4, then the height comes before the width.
            const uint32_t height = bigEndian16(b, at + 5), width = bigEndian16(b, at + 7);
            if (width == 0 || height == 0) return std::nullopt;
            return Size(float(width), float(height));
        }
        // The two marker bytes are not part of the length: a segment at 2 with length 16 leads to
        // 20.
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Size> imageSizeFromHeader(std::string_view bytes) {
    if (bytes.size() >= 8 && bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8))
        return pngSize(bytes);
    if (bytes.size() >= 2 && uint8_t(bytes[0]) == 0xFF && uint8_t(bytes[1]) == 0xD8)
        return jpegSize(bytes);
    return std::nullopt;
}

ImageCache::ImageCache(const Files& files) : files_(files) {}

std::optional<Size> ImageCache::imageSize(const std::string& image) {
    // A stored failure also counts as known and is returned as an empty optional.
    if (const auto known = sizes_.find(image); known != sizes_.end()) return known->second;
    std::optional<Size> size;
    const auto bytes = files_.readQuietly(image);
    if (!bytes) {
        log(LogLevel::Error, "engine",
            "picture \"" + image + "\" not found (looked for " + files_.fullPath(image) + ")");
    } else if (!(size = imageSizeFromHeader(*bytes))) {
        log(LogLevel::Error, "engine",
            "picture \"" + image + "\" is not a PNG or JPEG file, or its header is damaged");
    }
    // Stored before the callback runs, so a callback that asks for this size finds it here.
    sizes_[image] = size;
    if (size && onImageKnown) onImageKnown(image);
    return size;
}

void ImageCache::reportMissingOnce(const std::string& message, const std::string& name) {
    // The name decides, not the message: a second message for the same name is dropped even if it
    // reads differently.
    if (reported_.insert(name).second) log(LogLevel::Error, "engine", message);
}

}  // namespace eng
