#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace eng {

// A name kept once for the whole process (picture files, frame and font names): copying and
// comparing one is copying and comparing a pointer, and id() numbers it densely from 0 (the
// empty name), so a backend can keep what it knows of a name in a plain table. Only names from
// content belong here: every name made stays until the process ends.
class InternedString {
public:
    InternedString();  // the empty name
    InternedString(std::string_view text);
    InternedString(const std::string& text) : InternedString(std::string_view(text)) {}
    InternedString(const char* text) : InternedString(std::string_view(text)) {}

    const std::string& str() const { return entry_->text; }
    operator const std::string&() const { return entry_->text; }
    const char* c_str() const { return entry_->text.c_str(); }
    bool empty() const { return entry_->text.empty(); }
    uint32_t id() const { return entry_->id; }
    void clear() { *this = InternedString(); }

    // How many names exist (every id is below it).
    static uint32_t count();

    friend bool operator==(const InternedString& a, const InternedString& b) {
        return a.entry_ == b.entry_;
    }
    friend bool operator==(const InternedString& a, std::string_view b) {
        return a.entry_->text == b;
    }
    friend bool operator==(const InternedString& a, const std::string& b) {
        return a.entry_->text == b;
    }
    friend bool operator==(const InternedString& a, const char* b) { return a.entry_->text == b; }
    // Messages and paths are built from names like from any string.
    friend std::string operator+(const InternedString& a, std::string_view b) {
        return std::string(a.str()).append(b);
    }
    friend std::string operator+(std::string_view a, const InternedString& b) {
        return std::string(a).append(b.str());
    }
    friend std::ostream& operator<<(std::ostream& out, const InternedString& name) {
        return out << name.entry_->text;
    }

    struct Entry {
        std::string text;
        uint32_t id;
    };

private:
    const Entry* entry_;
};

}  // namespace eng
