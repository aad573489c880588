#pragma once
#include <array>
#include <string>
#include <string_view>
#include <variant>

// One whole save as plain values, in record order: what is built from the fields and what a
// stored text is read into before anything reaches the live fields.
struct SaveRecord {
    using INT = int;
    using BOOL = bool;
    using TEXT = std::string;

#define SAVE_FIELD(kind, name, def) kind name = def;
#include "save/save_fields.def"
#undef SAVE_FIELD
};

namespace saverecord {

using FieldMember = std::variant<int SaveRecord::*, bool SaveRecord::*, std::string SaveRecord::*>;

struct Field {
    const char* name;
    FieldMember member;
};

constexpr int kFieldCount = 117;
constexpr std::size_t kMaxValueBytes = 99;  // the length is two decimal digits

// Every field in record order; position 1 (index 0) is _dataVersion.
const std::array<Field, kFieldCount>& fields();

// The text of one value as the record holds it: decimal ints, "true"/"false", texts as they are.
std::string valueText(const SaveRecord& record, const Field& field);

// A text cut to at most maxBytes without splitting a UTF-8 character.
std::string cutAtCharacter(const std::string& text, std::size_t maxBytes);

// The record text: per field two length digits and the value. A value over 99 bytes (only the
// nickname grows so long) is cut at a character boundary so the record stays readable.
std::string encode(const SaveRecord& record);

// The byte step applied before storing and after reading (with an ASCII key it changes nothing).
void textStep(std::string& text, std::string_view key);
// A key the step can use: not empty and every byte below 0x80, or reading would skip bytes.
bool isUsableKey(std::string_view key);

enum class Status { Loaded, Empty, Damaged, UnknownVersion };

struct Outcome {
    Status status = Status::Empty;
    int damagedAt = 0;      // where the first element that is not whole starts (Damaged)
    int version = 0;        // as stored
    bool upgraded = false;  // a version 0 record, read with the current layout
};

// Reads a record text into `out` (a fresh record; on any status but Loaded it holds a partial
// read and must be thrown away).
Outcome parse(std::string_view text, SaveRecord& out);

}  // namespace saverecord

// Field by field, as the record holds them.
bool operator==(const SaveRecord& a, const SaveRecord& b);
