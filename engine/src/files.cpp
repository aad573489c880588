/*
 * Turns content paths into full paths under a root directory and reads whole files as bytes, with
 * or without logging a failure.
 */
#include "engine/files.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log.h"

namespace eng {

Files::Files(std::string contentRoot) : root_(std::move(contentRoot)) {}

void Files::setContentRoot(std::string root) {
    root_ = std::move(root);
}

std::string Files::fullPath(const std::string& path) const {
    std::string full;
    fullPathInto(path, full);
    return full;
}

// An empty root or a leading slash leaves the path as it is. Otherwise root and path are joined by
// one slash: "data" and "ui/a.png" give "data/ui/a.png".
void Files::fullPathInto(const std::string& path, std::string& out) const {
    if (root_.empty() || (!path.empty() && path.front() == '/')) {
        out.assign(path);
        return;
    }
    out.assign(root_);
    if (root_.back() != '/') out.push_back('/');
    out.append(path);
}

bool Files::exists(const std::string& path) const {
    std::error_code error;
    // The error_code overload reports a failed lookup as false instead of throwing; a directory is
    // false too.
    return !path.empty() && std::filesystem::is_regular_file(fullPath(path), error);
}

// Returns nothing for a missing or unreadable file, while an empty file gives an empty string.
std::optional<std::string> Files::readQuietly(const std::string& path) const {
    if (!exists(path)) return std::nullopt;
    std::ifstream in(fullPath(path), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

std::optional<std::string> Files::readText(const std::string& path) const {
    auto text = readQuietly(path);
    if (!text)
        log(LogLevel::Error, "engine",
            "cannot read file \"" + path + "\" (looked for " + fullPath(path) + ")");
    return text;
}

}  // namespace eng
