#pragma once
#include <string>
#include <string_view>
#include <vector>

// The banned words of player names, from the content file "sensitive.clt": words are the runs
// of bytes between ';' (empty runs skipped), read through the engine's file reader the first
// time a check finds the list empty, and kept for the rest of the run.
class CheckSensitiveWords {
public:
    static constexpr const char* WORD_FILE = "sensitive.clt";

    // True when the text holds any listed word as a plain, case-sensitive byte substring.
    static bool check(std::string_view text);

    static const std::vector<std::string>& words() { return list; }
    // Empties the list, so the next check reads the file again (a fresh process, for tests).
    static void forget() { list.clear(); }

    // The words of a list text, in file order; the text ends at its first zero byte.
    static std::vector<std::string> parse(std::string_view text);

private:
    static void load();

    static std::vector<std::string> list;
};
