/*
 * Builds and tests the check that ties a record text to its generation, alone or inside a file.
 * Writing and testing both go through checkValue, so a change to the hash or its layout makes
 * existing checks fail.
 */
#include "save/SaveCheck.h"

#include <charconv>
#include <cstdio>

namespace savecheck {
namespace {

constexpr std::string_view kFileHeader = "solvarn-save 1\n";
constexpr std::string_view kCheckPrefix = "check ";

// FNV-1a: a change of any single byte always changes the result.
uint64_t hash(std::string_view record, uint64_t generation) {
    uint64_t h = 14695981039346656037ull;
    auto add = [&](std::string_view bytes) {
        for (char c : bytes) {
            // Without the cast, bytes from 0x80 up would be sign-extended where char is signed and
            // give a different hash.
            h ^= static_cast<unsigned char>(c);
            h *= 1099511628211ull;
        }
    };
    add(record);
    // The separator keeps the two parts apart: record "a1" with generation 2 and record "a" with
    // generation 12 would otherwise hash the same bytes.
    add("\n");
    add(std::to_string(generation));
    return h;
}

}  // namespace

std::string checkValue(std::string_view record, uint64_t generation) {
    // 16 digits and the closing zero; the format pads with zeros, so the width is fixed.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx",
                  static_cast<unsigned long long>(hash(record, generation)));
    return std::to_string(generation) + " " + hex;
}

std::optional<uint64_t> verify(std::string_view record, std::string_view value) {
    const auto space = value.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    uint64_t generation = 0;
    const char* end = value.data() + space;
    const auto [rest, error] = std::from_chars(value.data(), end, generation);
    if (error != std::errc() || rest != end) return std::nullopt;
    // Comparing the whole text also refuses other spellings of the same number, such as "007" for
    // generation 7.
    if (checkValue(record, generation) != value) return std::nullopt;
    return generation;
}

std::string fileText(std::string_view record, uint64_t generation) {
    std::string text(kFileHeader);
    text += kCheckPrefix;
    text += checkValue(record, generation);
    text += '\n';
    text += record;
    return text;
}

std::optional<FileRecord> readFileText(std::string_view text, std::string& why) {
    if (!text.starts_with(kFileHeader)) {
        why = "not a saved game of this game";
        return std::nullopt;
    }
    text.remove_prefix(kFileHeader.size());
    // The first line end after the header closes the check line; later ones belong to the record
    // and are kept.
    const auto lineEnd = text.find('\n');
    if (!text.starts_with(kCheckPrefix) || lineEnd == std::string_view::npos) {
        why = "the check line is missing";
        return std::nullopt;
    }
    const std::string_view check = text.substr(kCheckPrefix.size(), lineEnd - kCheckPrefix.size());
    FileRecord file{std::string(text.substr(lineEnd + 1)), 0};
    const auto generation = verify(file.record, check);
    if (!generation) {
        why = "the record does not match its check (damaged or changed)";
        return std::nullopt;
    }
    file.generation = *generation;
    return file;
}

}  // namespace savecheck
