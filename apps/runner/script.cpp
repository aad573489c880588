/*
 * Turns script text into typed commands. ScriptReader::next skips blank and comment lines, passes
 * the trimmed rest to parseLine, and keeps the first failure in error_ with its line number.
 * checkScript drives the same reader over the whole stream, so the check and the later run accept
 * the same syntax. It also adds up the waits to keep the clock within its range. It leaves the
 * stream at its end, so the caller must clear and rewind it before reading again.
 */
#include "runner/script.h"

#include <sstream>

namespace runner {
namespace {

constexpr double kLongestWaitFor = 86400;

// Also strips \r, so a script with Windows line ends parses the same. Text made only of blanks
// gives "".
std::string trim(const std::string& s) {
    const auto begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return "";
    const auto end = s.find_last_not_of(" \t\r");
    return s.substr(begin, end - begin + 1);
}

// Parses "X Y" (two numbers and nothing else).
bool readPoint(std::istringstream& in, float& x, float& y) {
    // The second read has to fail: "10 20" passes, while "10 20 5" leaves a 5 in rest and is
    // refused.
    std::string rest;
    return static_cast<bool>(in >> x >> y) && !(in >> rest);
}

// Returns the command, or nullopt with the reason in why; the caller adds the line number.
std::optional<Command> parseLine(const std::string& line, std::string& why) {
    std::istringstream in(line);
    std::string verb;
    in >> verb;
    float x = 0, y = 0;
    if (verb == "wait") {
        double seconds = 0;
        std::string rest;
        // Written as !(seconds >= 0) so that a NaN would be refused too, which seconds < 0 would
        // let through.
        if (!(in >> seconds) || (in >> rest) || !(seconds >= 0)) {
            why = "wait takes one number of seconds, 0 or more";
            return std::nullopt;
        }
        // Tested before the command is made because the wait's frames are counted in an int: the
        // limit is 35791394 seconds.
        if (seconds > kMaxWaitSeconds) {
            why = "wait takes at most " + std::to_string(static_cast<int64_t>(kMaxWaitSeconds)) +
                  " seconds in one line";
            return std::nullopt;
        }
        return Wait{seconds};
    }
    if (verb == "wait-for") {
        std::string name, rest;
        double seconds = 0;
        // The name is read as a single word here, since a number must follow it. tap-node takes
        // the rest of the line, so its name may hold spaces.
        if (!(in >> name >> seconds) || (in >> rest) ||
            !(seconds >= 0 && seconds <= kLongestWaitFor)) {
            why = "wait-for takes a node name and a number of seconds from 0 to a day (86400)";
            return std::nullopt;
        }
        return WaitFor{name, seconds};
    }
    if (verb == "tap" || verb == "press" || verb == "move" || verb == "release") {
        if (!readPoint(in, x, y)) {
            why = verb + " takes two numbers: X Y in design units";
            return std::nullopt;
        }
        if (verb == "tap") return Tap{x, y};
        if (verb == "press") return Press{x, y};
        if (verb == "move") return Move{x, y};
        return Release{x, y};
    }
    // The rest of the line, after one space, is the argument.
    const auto argumentStart = line.find_first_of(" \t");
    // The line is already trimmed, so its first blank ends the verb: "tap-node a b" gives "a b",
    // inner spaces kept.
    const std::string argument =
        argumentStart == std::string::npos ? "" : trim(line.substr(argumentStart));
    if (verb == "tap-node" || verb == "screenshot") {
        if (argument.empty()) {
            why = verb + (verb == "tap-node" ? " takes a node name" : " takes a file name");
            return std::nullopt;
        }
        if (verb == "tap-node") return TapNode{argument};
        return Screenshot{argument};
    }
    // An empty argument is allowed here: a bare "text" sends an empty string.
    if (verb == "text") return Text{argument};
    if (!argument.empty() &&
        (verb == "pause" || verb == "resume" || verb == "exit" || verb == "dump")) {
        why = verb + " takes no argument";
        return std::nullopt;
    }
    if (verb == "pause") return Pause{};
    if (verb == "resume") return Resume{};
    if (verb == "exit") return Exit{};
    if (verb == "dump") return Dump{};
    why = "unknown command \"" + verb + "\"";
    return std::nullopt;
}

}  // namespace

bool ScriptReader::next(ScriptLine& line) {
    // An error is final: later calls return false without reading on.
    if (!error_.empty()) return false;
    while (std::getline(in_, raw_)) {
        // Counted before blank lines and comments are skipped, so the number matches the line in
        // the file.
        ++number_;
        const std::string text = trim(raw_);
        // '#' starts a comment only as the first character after blanks; in "text #1" it belongs
        // to the argument.
        if (text.empty() || text[0] == '#') continue;
        std::string why;
        auto command = parseLine(text, why);
        if (!command) {
            error_ = "line " + std::to_string(number_) + ": " + why;
            return false;
        }
        line = {number_, std::move(*command)};
        return true;
    }
    return false;
}

std::string checkScript(std::istream& in, int64_t startUnixSeconds) {
    ScriptReader reader(in);
    ScriptLine line;
    // Whole seconds are enough here: a line is refused well before the fractions matter.
    double at = static_cast<double>(startUnixSeconds);
    while (reader.next(line)) {
        if (const auto* wait = std::get_if<Wait>(&line.command)) at += wait->seconds;
        // Compared after every line against the running total, so the message names the line that
        // crosses the limit, even when its own wait is short.
        if (at > static_cast<double>(kLatestUnixSeconds))
            return "line " + std::to_string(line.number) +
                   ": this wait takes the clock past the latest moment it can show (Unix time " +
                   std::to_string(kLatestUnixSeconds) + ")";
    }
    return reader.error();
}

}  // namespace runner
