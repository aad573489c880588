/*
 * Appends engine log messages to a list under a mutex. The sink captures this object, so the
 * destructor replaces it.
 */
#include "support/log_capture.h"

#include <algorithm>

LogCapture::LogCapture() {
    eng::setLogSink([this](eng::LogLevel, const std::string& tag, const std::string& message) {
        std::lock_guard lock(mutex_);
        lines_.push_back(tag + ": " + message);
    });
}

LogCapture::~LogCapture() {
    eng::setLogSink({});
}

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::contains(const std::string& message) const {
    std::lock_guard lock(mutex_);
    // Compares line endings: "done" matches "save: done" but not "save: done now". An empty
    // message matches any stored line.
    return std::any_of(lines_.begin(), lines_.end(), [&](const std::string& line) {
        return line.size() >= message.size() &&
               line.compare(line.size() - message.size(), message.size(), message) == 0;
    });
}
