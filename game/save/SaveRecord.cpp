#include "save/SaveRecord.h"

#include <climits>

namespace saverecord {
namespace {

bool isCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The C integer conversion (spaces, optional sign, digits; no digits gives 0), saturating
// instead of overflowing on a damaged text.
int cInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isCSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

void readValue(SaveRecord& record, const Field& field, std::string_view value) {
    std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(record.*member)>;
            if constexpr (std::is_same_v<T, int>)
                record.*member = cInteger(value);
            else if constexpr (std::is_same_v<T, bool>)
                record.*member = value == "true";
            else
                record.*member = std::string(value);
        },
        field.member);
}

void appendElement(std::string& out, const std::string& value) {
    out += static_cast<char>('0' + value.size() / 10);
    out += static_cast<char>('0' + value.size() % 10);
    out += value;
}

}  // namespace

const std::array<Field, kFieldCount>& fields() {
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
    std::size_t cut = maxBytes;
    // Never end just before a continuation byte: that would split a character.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut);
}

std::string encode(const SaveRecord& record) {
    std::string out;
    out.reserve(1024);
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
    outcome.status = Status::Damaged;
    if (n == 1) return outcome;  // damaged at 0

    // A length that reads as negative would move backwards over the text: damaged there.
    auto lengthAt = [&](std::size_t p) { return cInteger(text.substr(p, 2)); };

    int length = lengthAt(0);
    if (length < 0) return outcome;
    outcome.version = cInteger(text.substr(2, static_cast<std::size_t>(length)));
    out._dataVersion = outcome.version;
    if (outcome.version == 0) {
        out._dataVersion = 1;
        outcome.upgraded = true;
    } else if (outcome.version != 1) {
        outcome.status = Status::UnknownVersion;
        return outcome;
    }

    std::size_t p = static_cast<std::size_t>(length) + 2;
    for (std::size_t f = 1; f < fields().size(); ++f) {
        outcome.damagedAt = static_cast<int>(p);
        if (p + 1 >= n) return outcome;
        length = lengthAt(p);
        if (length < 0) return outcome;
        readValue(out, fields()[f], text.substr(p + 2, static_cast<std::size_t>(length)));
        p += static_cast<std::size_t>(length) + 2;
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
