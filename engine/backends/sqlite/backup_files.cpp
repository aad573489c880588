/*
 * Keeps the last few versions of a text as numbered files beside a base path and reads them back.
 * A new text is written and synced under a temporary name, the older files each move up one
 * number, and only then does the new one become number 1. The helpers log a failure and return
 * false, so callers can pass it straight on.
 */
#include "sqlite/backup_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log.h"

namespace eng {
namespace {

constexpr const char* kTag = "solvarnStore";

// Reads errno, so call it before anything that may change it, such as the close() in the error
// paths.
bool failed(const std::string& what, const std::string& file) {
    logf(LogLevel::Error, kTag, "%s %s failed: %s", what.c_str(), file.c_str(),
         std::strerror(errno));
    return false;
}

bool writeSynced(const std::string& file, const std::string& text) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failed("creating", file);
    std::size_t done = 0;
    // write() may take fewer bytes than asked or be interrupted by a signal, so the loop goes on
    // from `done`.
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failed("writing", file);
            ::close(fd);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        failed("syncing", file);
        ::close(fd);
        return false;
    }
    return ::close(fd) == 0 || failed("closing", file);
}

bool syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return failed("opening the folder", folder);
    const bool ok = ::fsync(fd) == 0 || failed("syncing the folder", folder);
    ::close(fd);
    return ok;
}

}  // namespace

BackupFiles::BackupFiles(std::string base, int generations)
    : base_(std::move(base)), generations_(generations) {}

std::string BackupFiles::name(int generation) const {
    return base_ + ".backup-" + std::to_string(generation);
}

bool BackupFiles::keep(const std::string& text) {
    const std::string temporary = base_ + ".backup-new";
    if (!writeSynced(temporary, text)) {
        std::remove(temporary.c_str());
        return false;
    }
    // Oldest first, so that no file is overwritten before it has moved: with 3 generations, 2
    // replaces 3, then 1 becomes 2. A missing generation (ENOENT) is simply passed over.
    for (int g = generations_ - 1; g >= 1; --g) {
        if (::rename(name(g).c_str(), name(g + 1).c_str()) != 0 && errno != ENOENT)
            return failed("moving", name(g));
    }
    if (::rename(temporary.c_str(), name(1).c_str()) != 0) return failed("moving", temporary);
    const std::string folder = std::filesystem::path(base_).parent_path().string();
    // A base without a folder part has an empty parent path, which stands for the current folder.
    return syncFolder(folder.empty() ? "." : folder);
}

std::vector<std::string> BackupFiles::read() const {
    std::vector<std::string> texts;
    for (int g = 1; g <= generations_; ++g) {
        std::ifstream in(name(g), std::ios::binary);
        // A generation that cannot be opened is skipped, so the result may hold fewer than
        // generations_ texts.
        if (!in) continue;
        std::ostringstream all;
        all << in.rdbuf();
        texts.push_back(all.str());
    }
    return texts;
}

}  // namespace eng
