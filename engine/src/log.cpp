/*
 * Passes each message to the installed sink, or to stderr when there is none, under one mutex that
 * also guards replacing the sink.
 */
#include "engine/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace eng {
namespace {

std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}

LogSink& sink() {
    static LogSink s;
    return s;
}

char levelLetter(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return 'D';
        case LogLevel::Info:
            return 'I';
        case LogLevel::Warn:
            return 'W';
        case LogLevel::Error:
            return 'E';
    }
    return '?';
}

}  // namespace

void setLogSink(LogSink s) {
    std::lock_guard lock(sinkMutex());
    sink() = std::move(s);
}

void log(LogLevel level, const std::string& tag, const std::string& message) {
    std::lock_guard lock(sinkMutex());
    // The mutex is held during the call and is not recursive, so a sink must not call log or
    // setLogSink.
    if (sink()) {
        sink()(level, tag, message);
        return;
    }
    std::fprintf(stderr, "%c/%s: %s\n", levelLetter(level), tag.c_str(), message.c_str());
}

void logf(LogLevel level, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    // Measuring uses up a va_list, so it works on a copy and leaves args for the real formatting.
    va_list copy;
    va_copy(copy, args);
    const int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // The size excludes the terminator: "42" measures 2 and takes 3 bytes.
    std::vector<char> buffer(size > 0 ? size + 1 : 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    log(level, tag, buffer.data());
}

}  // namespace eng
