#pragma once
#include <optional>
#include <string>

namespace eng {

// Reads the game's content files, named relative to a content root folder (the game's
// assets/). An absolute path is used as it is.
class Files {
public:
    explicit Files(std::string contentRoot = "");

    void setContentRoot(std::string root);
    const std::string& contentRoot() const { return root_; }
    std::string fullPath(const std::string& path) const;
    // The same into `out`, whose storage is reused (for look-ups made every frame).
    void fullPathInto(const std::string& path, std::string& out) const;
    bool exists(const std::string& path) const;

    // The whole file; nullopt and one error line naming the file when it cannot be read.
    std::optional<std::string> readText(const std::string& path) const;
    // The same without the log line, for callers that report the failure themselves.
    std::optional<std::string> readQuietly(const std::string& path) const;

private:
    std::string root_;
};

}  // namespace eng
