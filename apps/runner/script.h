#pragma once
#include <climits>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <variant>

// The headless runner's script: one command a line, '#' starts a comment.
namespace runner {

struct Wait {
    double seconds;
};
struct Tap {
    float x, y;
};
struct TapNode {
    std::string name;
};
// Plays on until a node of that name is visible, for at most `seconds`.
struct WaitFor {
    std::string name;
    double seconds;
};
struct Press {
    float x, y;
};
struct Move {
    float x, y;
};
struct Release {
    float x, y;
};
struct Text {
    std::string text;
};
struct Pause {};
struct Resume {};
struct Exit {};
struct Dump {};
struct Screenshot {
    std::string file;
};

using Command = std::variant<Wait, WaitFor, Tap, TapNode, Press, Move, Release, Text, Pause, Resume,
                             Exit, Dump, Screenshot>;

struct ScriptLine {
    int number;  // 1-based line in the file
    Command command;
};

// Reads a script a line at a time, so a run of any length keeps one line in memory.
class ScriptReader {
public:
    explicit ScriptReader(std::istream& in) : in_(in) {}
    // The next command, past blank lines and comments; false at the end of the script or at a
    // line that does not parse (error() then names it).
    bool next(ScriptLine& line);
    const std::string& error() const { return error_; }

private:
    std::istream& in_;
    std::string raw_;
    int number_ = 0;
    std::string error_;
};

// The longest wait one line may ask for: its frames, at 60 a second, are counted in an int.
inline constexpr double kMaxWaitSeconds = INT_MAX / 60;
// The latest moment the manual clock can show, in Unix seconds: it counts microseconds in 64
// bits, and the game's local time is eight hours ahead of it.
inline constexpr int64_t kLatestUnixSeconds = INT64_MAX / 1000000 - 28800;

// Reads the whole script once, keeping nothing: empty when every line parses and a script
// started at `startUnixSeconds` keeps the clock within what it can show; otherwise names the
// first line that does not parse or whose wait would take the clock past that.
std::string checkScript(std::istream& in, int64_t startUnixSeconds);

}  // namespace runner
