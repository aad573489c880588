/*
 * Turns a SaveRecord into one line of text and back. Both directions walk the same field list:
 * encode writes each value behind its two length digits, and parse reads the elements in that
 * order. No names are stored, so a value is known by its position alone, and reordering or
 * inserting fields changes the format. textStep is a separate pass that callers apply to the
 * finished text, and it keeps the length, so the element lengths stay true.
 */
#include "save/SaveRecord.h"

#include <climits>
#include <optional>

namespace saverecord {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// An int exactly as the writer makes it: an optional '-' and decimal digits, within an int.
bool readInteger(std::string_view text, int& out) {
    const bool negative = !text.empty() && text[0] == '-';
    const std::string_view digits = text.substr(negative ? 1 : 0);
    // Ten digits are enough for an int and cannot overflow the long long below, so the range is
    // checked once at the end: "2147483648" gets past this line and fails there. A lone "-" fails
    // here.
    if (digits.empty() || digits.size() > 10) return false;
    long long value = 0;
    for (char c : digits) {
        if (!isDigit(c)) return false;
        value = value * 10 + (c - '0');
    }
    if (negative) value = -value;
    if (value < INT_MIN || value > INT_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

// False when the value is not of the field's form (an int text, "true" or "false").
bool readValue(SaveRecord& record, const Field& field, std::string_view value) {
    // The alternative held by the variant decides the type, so a field's kind in the list selects
    // its reader without a separate tag.
    return std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(record.*member)>;
            if constexpr (std::is_same_v<T, int>) {
                return readInteger(value, record.*member);
            } else if constexpr (std::is_same_v<T, bool>) {
                if (value != "true" && value != "false") return false;
                record.*member = value == "true";
                return true;
            } else {
                record.*member = std::string(value);
                return true;
            }
        },
        field.member);
}

// The value must be at most 99 bytes, which encode ensures by cutting. At 100 the first digit
// would become ':' and parse would reject the element.
void appendElement(std::string& out, const std::string& value) {
    out += static_cast<char>('0' + value.size() / 10);
    out += static_cast<char>('0' + value.size() % 10);
    out += value;
}

}  // namespace

const std::array<Field, kFieldCount>& fields() {
    // kFieldCount must equal the length of the list: a longer list does not compile, while a
    // shorter one would leave entries at the end with a null name and a null member.
    static const std::array<Field, kFieldCount> all = {{
#define SAVE_FIELD(kind, name, def) {#name, &SaveRecord::name},
#include "save/save_fields.def"
#undef SAVE_FIELD
    }};
    return all;
}

std::string valueText(const SaveRecord& record, const Field& field) {
    return std::visit(
        [&](auto member) -> std::string {
            const auto& value = record.*member;
            using T = std::remove_cvref_t<decltype(value)>;
            if constexpr (std::is_same_v<T, int>)
                return std::to_string(value);
            else if constexpr (std::is_same_v<T, bool>)
                return value ? "true" : "false";
            else
                return value;
        },
        field.member);
}

std::string cutAtCharacter(const std::string& text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    // text[cut] is the first byte dropped. With one ASCII byte followed by three-byte characters,
    // a cut at 99 falls inside the character that starts at 97, so 97 bytes are kept.
    std::size_t cut = maxBytes;
    // Never end just before a continuation byte: that would split a character.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut);
}

std::string encode(const SaveRecord& record) {
    std::string out;
    out.reserve(1024);
    // A _dataVersion of 1 comes first, as "011".
    for (const Field& field : fields())
        appendElement(out, cutAtCharacter(valueText(record, field), kMaxValueBytes));
    return out;
}

void textStep(std::string& text, std::string_view key) {
    if (key.empty()) return;
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x80) {
            i += 3;  // a multi-byte character is passed over
            continue;
        }
        // The key byte follows from the position in the text, not from a count of changed bytes,
        // so skipped bytes do not shift the key.
        const auto k = static_cast<unsigned char>(key[i % key.size()]);
        if ((byte ^ k) < 0x80) {
            i += 1;  // the step would not change it for good: restored at once
            continue;
        }
        text[i] = static_cast<char>(byte ^ k);
        i += 1;
    }
}

bool isUsableKey(std::string_view key) {
    if (key.empty()) return false;
    for (char c : key)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

Outcome parse(std::string_view text, SaveRecord& out) {
    Outcome outcome;
    const std::size_t n = text.size();
    if (n == 0) return outcome;
    // Set ahead of the checks, so the early returns below report damage unless they set another
    // status.
    outcome.status = Status::Damaged;

    // The value of the element at p, or nothing when its length is not two digits or the
    // text ends inside it.
    auto valueAt = [&](std::size_t p) -> std::optional<std::string_view> {
        if (p + 2 > n || !isDigit(text[p]) || !isDigit(text[p + 1])) return std::nullopt;
        const auto length = static_cast<std::size_t>((text[p] - '0') * 10 + (text[p + 1] - '0'));
        if (p + 2 + length > n) return std::nullopt;
        return text.substr(p + 2, length);
    };

    const auto version = valueAt(0);
    if (!version || !readInteger(*version, outcome.version)) return outcome;
    out._dataVersion = outcome.version;
    if (outcome.version == 0) {
        // The record gets the current version while outcome.version keeps the stored one; the
        // upgraded flag makes the loader save the record again.
        out._dataVersion = 1;
        outcome.upgraded = true;
    } else if (outcome.version != 1) {
        outcome.status = Status::UnknownVersion;
        return outcome;
    }

    // The version element was read above, so the loop starts at field 1. After "011", p is 3.
    std::size_t p = version->size() + 2;
    for (std::size_t f = 1; f < fields().size(); ++f) {
        // Noted before the element is read, so on failure it already points at that element's
        // length digits.
        outcome.damagedAt = static_cast<int>(p);
        const auto value = valueAt(p);
        if (!value || !readValue(out, fields()[f], *value)) return outcome;
        p += value->size() + 2;
    }
    outcome.status = Status::Loaded;
    outcome.damagedAt = 0;
    return outcome;
}

}  // namespace saverecord

bool operator==(const SaveRecord& a, const SaveRecord& b) {
    for (const auto& field : saverecord::fields())
        if (saverecord::valueText(a, field) != saverecord::valueText(b, field)) return false;
    return true;
}
