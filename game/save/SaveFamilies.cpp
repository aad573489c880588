// SaveData::heroLv(i) and the other numbered families, found in the field list by name when
// the game is compiled, so a family and its fields cannot disagree.
#include <algorithm>
#include <array>
#include <cassert>
#include <string>
#include <string_view>
#include <type_traits>

#include "rules/GameCounts.h"
#include "save/SaveData.h"

namespace {

// The address of a static member is a constant expression, which lets the tables below be built
// and searched by the compiler.
template <class T>
struct Field {
    std::string_view name;
    T* value;
};

// The FIELD_ macro is looked up anew at each inclusion of the list, so redefining the three of
// them in between makes the same list yield a table of another type.
#define SAVE_FIELD(kind, name, def) FIELD_##kind(name)

#define FIELD_INT(name) Field<int>{#name, &SaveData::name},
#define FIELD_BOOL(name)
#define FIELD_TEXT(name)
constexpr Field<int> INT_FIELDS[] = {
#include "save/save_fields.def"
};
#undef FIELD_INT
#undef FIELD_BOOL
#undef FIELD_TEXT

#define FIELD_INT(name)
#define FIELD_BOOL(name) Field<bool>{#name, &SaveData::name},
#define FIELD_TEXT(name)
constexpr Field<bool> BOOL_FIELDS[] = {
#include "save/save_fields.def"
};
#undef FIELD_INT
#undef FIELD_BOOL
#undef FIELD_TEXT

#define FIELD_INT(name)
#define FIELD_BOOL(name)
#define FIELD_TEXT(name) Field<std::string>{#name, &SaveData::name},
constexpr Field<std::string> TEXT_FIELDS[] = {
#include "save/save_fields.def"
};
#undef FIELD_INT
#undef FIELD_BOOL
#undef FIELD_TEXT

#undef SAVE_FIELD

template <class T>
constexpr const auto& fieldsOf() {
    // The branches return arrays of different types, so this has to be if constexpr: the discarded
    // branches take no part in deducing the return type.
    if constexpr (std::is_same_v<T, int>) {
        return INT_FIELDS;
    } else if constexpr (std::is_same_v<T, bool>) {
        return BOOL_FIELDS;
    } else {
        return TEXT_FIELDS;
    }
}

// The number of a family's field ("_heroLv_07" in "heroLv" is 7); -1 for any other field.
constexpr int memberNumber(std::string_view field, std::string_view family) {
    const std::size_t digits = family.size() + 2;
    // The length is compared first, so the indexes used after it stay inside the name. For
    // "_heroLv_07" and "heroLv", digits is 8, the length must be 10, and the number is read at 8
    // and 9.
    if (field.size() != digits + 2 || field[0] != '_' || field.substr(1, family.size()) != family ||
        field[family.size() + 1] != '_') {
        return -1;
    }
    const char tens = field[digits];
    const char ones = field[digits + 1];
    if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return -1;
    return (tens - '0') * 10 + (ones - '0');
}

// One more than the family's highest number.
template <class T>
constexpr int familySize(std::string_view family) {
    // A field outside the family gives -1 + 1 = 0 and leaves the size alone. Skipped numbers still
    // count: 00 and 03 alone give 4.
    int size = 0;
    for (const Field<T>& field : fieldsOf<T>()) {
        size = std::max(size, memberNumber(field.name, family) + 1);
    }
    return size;
}

// The family's fields by number; null for a number the list skips.
template <class T, int Size>
constexpr std::array<T*, Size> familyFields(std::string_view family) {
    std::array<T*, Size> members{};
    for (const Field<T>& field : fieldsOf<T>()) {
        const int n = memberNumber(field.name, family);
        // n stays below Size because the macro below takes Size from familySize over the same
        // table.
        if (n >= 0) members[n] = field.value;
    }
    return members;
}

// A count changed in the rules but not in the field list, or the other way round, stops the build
// here.
static_assert(familySize<int>("heroLv") == rules::HERO_COUNT);
static_assert(familySize<std::string>("skillUseTime") == rules::ACTIVE_SKILL_COUNT);
static_assert(familySize<int>("achievementGetCount") == rules::ACHIEVEMENT_KIND_COUNT);

}  // namespace

// The reference returned is the live static field, so writing through it needs the store lock and
// the dirty flag just as a direct write does. Callers must pass an existing number, since the
// assert is gone when NDEBUG is defined.
#define SAVE_FAMILY(kind, name)                                                                  \
    SaveData::kind& SaveData::name(int i) {                                                      \
        static constexpr auto members =                                                          \
            familyFields<SaveData::kind, familySize<SaveData::kind>(#name)>(#name);              \
        assert(i >= 0 && i < static_cast<int>(members.size()) && members[i] && "no such field"); \
        return *members[i];                                                                      \
    }
#include "save/save_families.def"
#undef SAVE_FAMILY
