/*
 * Looks for banned words in a text, using a list shared by the whole process that check fills when
 * it finds it empty.
 */
#include "panels/CheckSensitiveWords.h"

#include <algorithm>
#include <optional>

#include "engine/director.h"
#include "engine/files.h"

std::vector<std::string> CheckSensitiveWords::list;

std::vector<std::string> CheckSensitiveWords::parse(std::string_view text) {
    // Without a zero byte, find returns npos and the whole text is kept.
    text = text.substr(0, text.find('\0'));
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ';') {
            ++i;
            continue;
        }
        // The last word may lack a closing ';', so the end is limited to the text size. ";ab;;c"
        // gives "ab" and "c".
        const std::size_t end = std::min(text.find(';', i), text.size());
        words.emplace_back(text.substr(i, end - i));
        i = end;
    }
    return words;
}

// A missing file leaves the list empty (the reader logs why): every name passes, and the next
// check tries again.
void CheckSensitiveWords::load() {
    if (const std::optional<std::string> text = eng::director().getFiles().readText(WORD_FILE)) {
        list = parse(*text);
    }
}

bool CheckSensitiveWords::check(std::string_view text) {
    if (list.empty()) load();
    for (const std::string& word : list) {
        // An empty word would match any text, which is why parse skips empty runs.
        if (text.find(word) != std::string_view::npos) return true;
    }
    return false;
}
