/*
 * Gives equal texts one shared entry with a number, kept for the life of the table, so that a
 * handle is just a pointer. A mutex guards lookup and insertion.
 */
#include "engine/interned_string.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace eng {
namespace {

struct Table {
    std::mutex mutex;
    std::deque<InternedString::Entry> entries{{std::string(), 0}};  // stable addresses
    // The keys view the text inside entries, which must therefore be declared first and must not
    // move its elements.
    std::unordered_map<std::string_view, const InternedString::Entry*> byText{
        {std::string_view(), &entries.front()}};
};

Table& table() {
    static Table names;
    return names;
}

}  // namespace

InternedString::InternedString() : entry_(&table().entries.front()) {}

InternedString::InternedString(std::string_view text) {
    Table& names = table();
    std::lock_guard lock(names.mutex);
    if (const auto found = names.byText.find(text); found != names.byText.end()) {
        entry_ = found->second;
        return;
    }
    // Taken before the insertion: the empty text holds 0, so the first new text gets 1.
    const auto id = static_cast<uint32_t>(names.entries.size());
    entry_ = &names.entries.emplace_back(InternedString::Entry{std::string(text), id});
    names.byText.emplace(entry_->text, entry_);
}

uint32_t InternedString::count() {
    Table& names = table();
    std::lock_guard lock(names.mutex);
    return static_cast<uint32_t>(names.entries.size());
}

}  // namespace eng
