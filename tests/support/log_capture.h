#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "engine/log.h"

// Collects the log lines written while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    std::vector<std::string> lines() const;  // "<tag>: <message>"
    bool contains(const std::string& message) const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};
