/*
 * Covers the two ways the runner reads a script. readAll pulls commands one at a time, as a
 * running script would, and keeps the error that ended the reading, while check puts the whole
 * text through checkScript with a start time and gets an empty string when nothing is wrong. The
 * table of bad lines goes through both, so the message has to be the same whichever way the line
 * is met. The start time matters to the last test, where waits add up on the clock.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "runner/script.h"

namespace {

// Far enough below the latest time the clock can show that two waits of 35791394 s still pass from
// here.
constexpr int64_t kStart = 1700000000;

struct ReadResult {
    std::vector<runner::ScriptLine> lines;
    std::string error;
};

// next() gives false at the end of the text and at a bad line alike, so the error is read after
// the loop to tell them apart: an empty one means the end was reached.
ReadResult readAll(const std::string& text) {
    std::istringstream in(text);
    runner::ScriptReader reader(in);
    ReadResult result;
    runner::ScriptLine line;
    while (reader.next(line)) result.lines.push_back(line);
    result.error = reader.error();
    return result;
}

std::string check(const std::string& text, int64_t start = kStart) {
    std::istringstream in(text);
    return runner::checkScript(in, start);
}

// Fifteen lines give thirteen commands: the comment and the blank line yield none, yet they count
// as lines, which is why the first command, the wait, has number 2.
TEST(RunnerScript, ParsesEveryCommand) {
    const auto result = readAll(
        "# start-up\n"
        "wait 3.5\n"
        "tap 140 180\n"
        "tap-node Button_1\n"
        "press 1 2\nmove 3 4\nrelease 5 6\n"
        "wait-for Ui_get 2.5\n"
        "text 你好 world\n"
        "\n"
        "pause\nresume\ndump\nscreenshot out/main.png\nexit\n");
    ASSERT_EQ(result.error, "");
    ASSERT_EQ(result.lines.size(), 13u);
    EXPECT_DOUBLE_EQ(std::get<runner::Wait>(result.lines[0].command).seconds, 3.5);
    EXPECT_EQ(result.lines[0].number, 2);
    const auto tap = std::get<runner::Tap>(result.lines[1].command);
    EXPECT_FLOAT_EQ(tap.x, 140);
    EXPECT_FLOAT_EQ(tap.y, 180);
    EXPECT_EQ(std::get<runner::TapNode>(result.lines[2].command).name, "Button_1");
    EXPECT_FLOAT_EQ(std::get<runner::Release>(result.lines[5].command).y, 6);
    const auto waitFor = std::get<runner::WaitFor>(result.lines[6].command);
    EXPECT_EQ(waitFor.name, "Ui_get");
    EXPECT_DOUBLE_EQ(waitFor.seconds, 2.5);
    // The text command keeps the rest of its line whole, inner space and multi-byte characters
    // included, instead of splitting it into arguments.
    EXPECT_EQ(std::get<runner::Text>(result.lines[7].command).text, "你好 world");
    EXPECT_TRUE(std::holds_alternative<runner::Dump>(result.lines[10].command));
    EXPECT_EQ(std::get<runner::Screenshot>(result.lines[11].command).file, "out/main.png");
    EXPECT_TRUE(std::holds_alternative<runner::Exit>(result.lines[12].command));
}

TEST(RunnerScript, RejectsBadLinesNamingTheLine) {
    struct Case {
        const char* script;
        const char* error;
    };
    // Messages are compared in full, so a change of wording in the reader has to be made here too.
    const Case cases[] = {
        {"wait\n", "line 1: wait takes one number of seconds, 0 or more"},
        {"wait -1\n", "line 1: wait takes one number of seconds, 0 or more"},
        {"wait nan\n", "line 1: wait takes one number of seconds, 0 or more"},
        // Its frames are counted in an int: one more second than that is refused.
        {"wait 1\nwait 35791395\n", "line 2: wait takes at most 35791394 seconds in one line"},
        {"wait 1e300\n", "line 1: wait takes at most 35791394 seconds in one line"},
        {"wait 1\ntap 3\n", "line 2: tap takes two numbers: X Y in design units"},
        {"move 1 2 3\n", "line 1: move takes two numbers: X Y in design units"},
        {"tap-node\n", "line 1: tap-node takes a node name"},
        {"wait-for help\n",
         "line 1: wait-for takes a node name and a number of seconds from 0 to a day (86400)"},
        {"wait-for help 1e9\n",
         "line 1: wait-for takes a node name and a number of seconds from 0 to a day (86400)"},
        {"dump now\n", "line 1: dump takes no argument"},
        {"\n\njump 1\n", "line 3: unknown command \"jump\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(check(c.script), c.error) << c.script;
        // Read as it runs, the lines before the bad one come out, then the reader stops there.
        const auto read = readAll(std::string(c.script) + "dump\n");
        EXPECT_EQ(read.error, c.error) << c.script;
        // The added "dump" is a good line after the bad one, so finding it among the lines read
        // would mean that the reader went on past its error.
        for (const auto& line : read.lines)
            EXPECT_FALSE(std::holds_alternative<runner::Dump>(line.command)) << c.script;
    }
}

TEST(RunnerScript, WaitsThatTakeTheClockPastWhatItCanShowAreRefused) {
    const std::string script = "wait 10\nwait 35791394\n\nwait 35791394\n";
    EXPECT_EQ(check(script), "");
    const int64_t late = runner::kLatestUnixSeconds - 35791394 - 20;
    // rfind with position 0 looks at the start of the message alone, so this holds the line number
    // and leaves the wording free.
    EXPECT_EQ(check(script, late).rfind("line 4: ", 0), 0u) << check(script, late);
}

}  // namespace
