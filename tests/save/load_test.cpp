/*
 * Checks what SaveData::init() makes of each kind of stored text: none at all, a whole record, a
 * damaged one, or one of another version. A good encoded record is altered at a chosen element,
 * put in the store and loaded, and then the fields, the log and the dirty flag are compared. A
 * record is a run of elements, each two length digits followed by that many bytes, so one bad
 * element leaves everything after it unreadable. The later tests move the clock to show that
 * init() only marks a record for writing and that the write itself follows within a second.
 */
#include <functional>
#include <string>

#include "SaveFixture.h"

namespace {

using saverecord::encode;

// Builds the length by hand so that a test can wrap values the writer would not produce: "abc"
// becomes "03abc". The value must be at most 99 bytes, since the tens digit would otherwise run
// past '9'.
std::string element(const std::string& value) {
    return std::string{static_cast<char>('0' + value.size() / 10),
                       static_cast<char>('0' + value.size() % 10)} +
           value;
}

// The record with element `index` (0-based) replaced by `replacement` (a whole element).
std::string withElement(const std::string& record, int index, const std::string& replacement) {
    // endOfElements() gives the byte offset just past that many elements, so element `index` lies
    // between the offsets for index and index + 1. For index 0 that is the version element, the
    // three bytes "011".
    const std::size_t begin = endOfElements(record, index);
    const std::size_t end = endOfElements(record, index + 1);
    return record.substr(0, begin) + replacement + record.substr(end);
}

struct LoadCase {
    const char* name;
    std::function<std::string(const std::string& changed)> text;  // what "saveData" holds
    // An empty string means that no line is checked for, not that none may be logged.
    const char* line;                                             // expected log line, or ""
    std::function<SaveRecord()> expected;                         // the fields afterwards
};

class LoadTest : public SaveTest {};

TEST_F(LoadTest, StoredTexts) {
    const std::string changed = encode(changedRecord());
    const auto defaults = [] { return SaveRecord{}; };
    const auto changedFields = [] { return changedRecord(); };
    // Damaged cases expect defaults in every field, even where the first fifty elements were
    // readable, because a load must not keep part of a record. Bytes after the 117th element do no
    // harm.
    const LoadCase cases[] = {
        {"nothing stored", [](auto&) { return ""; }, "无游戏存档 ", defaults},
        {"a single byte", [](auto&) { return "0"; }, "存档读取失败，index = 0", defaults},
        {"cut after field 50", [](auto& r) { return r.substr(0, endOfElements(r, 50)); }, "",
         defaults},
        {"one byte of field 51 left", [](auto& r) { return r.substr(0, endOfElements(r, 50) + 1); },
         "", defaults},
        {"cut inside field 80's value",
         [](auto& r) { return r.substr(0, endOfElements(r, 79) + 3); }, "", defaults},
        {"a length that reads negative",
         [](auto& r) { return withElement(r, 30, "-5" + std::string(5, 'x')); }, "", defaults},
        {"version 2", [](auto& r) { return withElement(r, 0, "012"); }, "存档版本未知 version = 2",
         defaults},
        {"version 0 of the full layout", [](auto& r) { return withElement(r, 0, "010"); }, "",
         changedFields},
        {"text after field 117", [](auto& r) { return r + "0512345junk"; }, "", changedFields},
        {"an element that is not of its field's form",
         [](auto& r) { return withElement(r, 8, element("abc")); }, "", defaults},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture caseLog;
        SaveData::setRecord(changedRecord());  // the load must replace every field
        SaveData::_save = false;
        // A record left under the previous key by an earlier case would be used as the fallback
        // instead of the defaults.
        store->memory = eng::MemoryStore{};
        const std::string text = c.text(changed);
        // An empty text leaves the key absent, which is how "nothing stored" is set up.
        if (!text.empty()) put(SaveData::kSaveKey, text);
        SaveData::init();

        EXPECT_TRUE(SaveData::isInit());
        if (*c.line) {
            EXPECT_TRUE(caseLog.contains(c.line));
        }
        const SaveRecord loaded = SaveData::record();
        EXPECT_TRUE(loaded == c.expected());
        // Repeats the comparison field by field so that a failure names the field that differs.
        for (const auto& field : saverecord::fields())
            EXPECT_EQ(saverecord::valueText(loaded, field),
                      saverecord::valueText(c.expected(), field))
                << field.name;
    }
}

// The logged index is the byte offset where the bad element's length digits begin, not a field
// number. For example, "09001" promises nine bytes but has three, so the version itself fails at
// 0, and 2147483648 is one more than an int can hold, so element 8 fails at its own start.
TEST_F(LoadTest, DamagedAtTheFirstElementThatIsNotWhole) {
    const std::string changed = encode(changedRecord());
    const struct {
        const char* name;
        std::string text;
        std::size_t index;
    } cases[] = {
        {"cut after field 50", changed.substr(0, endOfElements(changed, 50)),
         endOfElements(changed, 50)},
        {"one byte of field 51 left", changed.substr(0, endOfElements(changed, 50) + 1),
         endOfElements(changed, 50)},
        {"cut inside field 80's value", changed.substr(0, endOfElements(changed, 79) + 3),
         endOfElements(changed, 79)},
        {"version element longer than the text", "09001", 0},
        {"an empty version", withElement(changed, 0, "00"), 0},
        {"a version that is not a number", withElement(changed, 0, "01x"), 0},
        {"a length that is not two digits", withElement(changed, 20, "x7" + std::string(7, '0')),
         endOfElements(changed, 20)},
        {"an int with a sign the writer never makes", withElement(changed, 8, element("+40")),
         endOfElements(changed, 8)},
        {"an int past the int range", withElement(changed, 8, element("2147483648")),
         endOfElements(changed, 8)},
        {"an int with a space", withElement(changed, 9, element(" 7")), endOfElements(changed, 9)},
        {"a bool other than true or false", withElement(changed, 4, element("TRUE")),
         endOfElements(changed, 4)},
        {"cut after field 116", changed.substr(0, endOfElements(changed, 116)),
         endOfElements(changed, 116)},
        {"a length that reads negative", withElement(changed, 30, "-5xxxxx"),
         endOfElements(changed, 30)},
    };
    for (const auto& c : cases) {
        // A capture for each case keeps an earlier case's line from satisfying this one.
        LogCapture caseLog;
        load(c.text);
        EXPECT_TRUE(caseLog.contains("存档读取失败，index = " + std::to_string(c.index))) << c.name;
    }
}

TEST_F(LoadTest, NoGameStoredGivesDefaultsThatReachTheStoreWithinASecond) {
    SaveData::init();
    EXPECT_TRUE(log.contains("无游戏存档 "));
    EXPECT_TRUE(log.contains("初始化游戏存档 "));
    EXPECT_TRUE(SaveData::isInit());
    EXPECT_TRUE(SaveData::_save);
    // init() has set the dirty flag but written nothing; the store fills only once the clock
    // moves.
    EXPECT_EQ(stored(), "");

    clock().advanceSeconds(1);
    EXPECT_EQ(stored(), encode(SaveRecord{}));
}

// An unknown version ends in defaults like damage does, but must not be reported as a read
// failure.
TEST_F(LoadTest, VersionTwoIsDroppedWithoutTheFailureLine) {
    load(withElement(encode(changedRecord()), 0, "012"));
    EXPECT_TRUE(SaveData::record() == SaveRecord{});
    EXPECT_TRUE(log.contains("初始化游戏存档 "));
    EXPECT_FALSE(logged("存档读取失败"));
}

TEST_F(LoadTest, VersionZeroIsRewrittenAsVersionOneWithinASecond) {
    const std::string versionZero = withElement(encode(changedRecord()), 0, "010");
    load(versionZero);
    EXPECT_EQ(SaveData::_dataVersion, 1);
    EXPECT_TRUE(SaveData::_save);
    // The upgrade so far exists only in memory, so the stored text still has its old version
    // element.
    EXPECT_EQ(stored(), versionZero);

    clock().advanceSeconds(1);
    EXPECT_EQ(stored(), encode(changedRecord()));
    EXPECT_EQ(stored(SaveData::kPreviousKey), versionZero);  // the old form is kept beside it
}

// A clean load must not cause a write. This relies on changedRecord() holding only values that
// need no repair, since a repair sets the flag too.
TEST_F(LoadTest, LoadingAGoodRecordLeavesTheDirtyFlagAlone) {
    load(encode(changedRecord()));
    EXPECT_FALSE(SaveData::_save);
    EXPECT_FALSE(log.contains("初始化游戏存档 "));
}

}  // namespace
