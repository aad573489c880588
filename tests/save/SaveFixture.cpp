/*
 * Gives the save tests a store they can make fail, a clock they move by hand, and records to
 * compare. SetUp puts a new TestStore and a default record in place for each test, while the clock
 * is one object that keeps its time from test to test. put and stored reach the memory behind the
 * store directly, so preparing or inspecting data neither counts as a write nor meets a forced
 * failure. changedRecord and endOfElements supply the record and the byte positions for tests of
 * the text format.
 */
#include "SaveFixture.h"

#include "rules/GameCounts.h"

// False means that the read itself failed, and value is then left as it was. A key that is absent
// is a successful read that leaves value empty.
bool TestStore::tryGet(const std::string& key, std::optional<std::string>& value) {
    if (failReads) return false;
    value = memory.get(key);
    return true;
}

// The hook sees the pairs and the counter goes up before the failure flag is looked at, so a
// refused write is still counted as an attempt.
bool TestStore::setMany(const std::vector<std::pair<std::string, std::string>>& pairs) {
    if (beforeWrite) beforeWrite(pairs);
    ++writes;
    if (failWrites) return false;
    return memory.setMany(pairs);
}

bool TestStore::keepBackup(const std::string& text) {
    if (failWrites) return false;
    return memory.keepBackup(text);
}

bool TestStore::checkpoint() {
    ++checkpoints;
    return !failWrites;
}

eng::ManualClock& SaveTest::clock() {
    // The clock takes microseconds. A plain static object would be destroyed at exit while the
    // saver thread may still be sleeping on it.
    static auto* manual = new eng::ManualClock(kStartUnixSeconds * 1000000);  // never freed
    return *manual;
}

void SaveTest::SetUp() {
    eng::setClock(&clock());
    store = std::make_shared<TestStore>();
    eng::setStore(store);
    // SaveData's fields are static, so without this reset a test would start with the values the
    // one before it left.
    SaveData::setRecord(SaveRecord{});
    SaveData::_save = false;
    SaveData::setTextStepKey(SaveData::kDefaultTextStepKey);
}

void SaveTest::TearDown() {
    ASSERT_TRUE(clock().settle());  // no saver or worker busy with this test's store
    eng::setStore(nullptr);
}

void SaveTest::put(const std::string& key, const std::string& text) {
    ASSERT_TRUE(store->memory.set(key, text));
}

// An absent key and a stored empty text both come back as "".
std::string SaveTest::stored(const std::string& key) const {
    return store->memory.get(key).value_or("");
}

void SaveTest::load(const std::string& text) {
    put(SaveData::kSaveKey, text);
    SaveData::init();
}

bool SaveTest::logged(const std::string& piece) const {
    for (const auto& line : log.lines())
        if (line.find(piece) != std::string::npos) return true;
    return false;
}

SaveRecord changedRecord() {
    SaveRecord r;
    int n = 0;
    for (const auto& field : saverecord::fields()) {
        // Counting from 1 gives each int and text field a value of its own (1001 and up, or
        // multiples of 7), so two fields swapped in encoding would show. The lines after the loop
        // replace the values that need a particular form.
        ++n;
        std::visit(
            [&](auto member) {
                auto& value = r.*member;
                using T = std::remove_reference_t<decltype(value)>;
                if constexpr (std::is_same_v<T, int>)
                    value = 1000 + n;
                else if constexpr (std::is_same_v<T, bool>)
                    value = !value;
                else
                    value = std::to_string(n * 7);
            },
            field.member);
    }
    // The loop has overwritten the version as well, and a record has to carry a known one to load.
    r._dataVersion = 1;
    r._playTime = -1234;  // the day change makes it negative
    r._monthCardDay = -3;
    r._loginGiftGetCount = -5;
    r._dailyProgress_01 = -1;
    r._stageIndex = 7;
    r._waveIndex = 8;
    r._headIndex = 5;
    int* achievements[] = {
        &r._achievementGetCount_00, &r._achievementGetCount_01, &r._achievementGetCount_02,
        &r._achievementGetCount_03, &r._achievementGetCount_04, &r._achievementGetCount_05,
        &r._achievementGetCount_06, &r._achievementGetCount_07, &r._achievementGetCount_08,
        &r._achievementGetCount_09, &r._achievementGetCount_10, &r._achievementGetCount_11};
    for (int kind = 0; kind < rules::ACHIEVEMENT_KIND_COUNT; ++kind)  // within each ladder
        *achievements[kind] = rules::ACHIEVEMENT_TIER_COUNTS[kind] - 1;
    r._gold = "1.23457e+06";
    // Gem texts hold two digits per level, lowest level first: "0102" is one gem of level 1 and
    // two of level 2, and "0300000001" is three of level 1 and one of level 5.
    r._topaz = "0102";
    r._ruby = "0300000001";
    r._amethyst = "10";
    r._sapphire = std::string(20, '0') + "99";  // all eleven levels
    r._emerald = "42";
    const int slots[] = {0, 4 + 16 * 10, 2 + 16 * 3, 2, 1, 16, 3 + 16 * 5, 4};
    int* slotFields[] = {&r._gemSlot_00, &r._gemSlot_01, &r._gemSlot_02, &r._gemSlot_03,
                         &r._gemSlot_04, &r._gemSlot_05, &r._gemSlot_06, &r._gemSlot_07};
    for (int i = 0; i < 8; ++i) *slotFields[i] = slots[i];
    r._nickname = "玩家小明";
    r._lastPauseTime = "1700028800";
    return r;
}

// Each element is a two-digit length followed by that many bytes. In "0110255" the first element
// ends at 2 + 1 = 3 and the second at 3 + 2 + 2 = 7. Nothing checks the bounds, so count must not
// exceed the elements present.
std::size_t endOfElements(const std::string& record, int count) {
    std::size_t p = 0;
    for (int i = 0; i < count; ++i)
        p += 2 + static_cast<std::size_t>((record[p] - '0') * 10 + (record[p + 1] - '0'));
    return p;
}
