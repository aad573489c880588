#pragma once
#include <functional>
#include <string>

namespace eng {

enum class LogLevel { Debug, Info, Warn, Error };

// Platform log: standard error, one line per message, "D/<tag>: <message>".
// A sink replaces it (tests capture the game's lines this way); an empty sink restores stderr.
using LogSink = std::function<void(LogLevel, const std::string& tag, const std::string& message)>;
void setLogSink(LogSink sink);

void log(LogLevel level, const std::string& tag, const std::string& message);
// printf-style convenience
void logf(LogLevel level, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

}  // namespace eng
