#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The integrity check of a record text. It is stored beside the record (in the same store
// transaction, or in the same file), so the record's own format stays as it always was. It
// carries the save's generation, a number that grows with every save, so the newest of
// several good copies can be told apart.
namespace savecheck {

// "<generation> <16 hex digits>": the generation and a 64-bit hash of the text and it.
std::string checkValue(std::string_view record, uint64_t generation);
// The generation when `value` is the check of `record`; nothing when it is not.
std::optional<uint64_t> verify(std::string_view record, std::string_view value);

// A record in a file of its own (backups beside the store, exported saves): a header line,
// the check line, then the record text to the end of the file.
std::string fileText(std::string_view record, uint64_t generation);

struct FileRecord {
    std::string record;
    uint64_t generation = 0;
};
// The record of a file made by fileText; nothing, with the reason in `why`, when the text is
// not such a file or its check fails. The record itself is not parsed here.
std::optional<FileRecord> readFileText(std::string_view text, std::string& why);

}  // namespace savecheck
