/*
 * Tests which stored copy of the record SaveData::init loads, and what becomes of the copies it
 * cannot use. A test places texts under the current and previous keys, runs init, and compares the
 * record in memory with the copy it expects. Unusable text should turn up under a key built from
 * the clock's current second. Moving the clock on by a second then lets the saver write the loaded
 * record back as the current one. The table test at the end adds checks with generation numbers
 * and backups to the mix.
 */
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "SaveFixture.h"
#include "save/SaveCheck.h"

namespace {

using saverecord::encode;

class BackupTest : public SaveTest {
protected:
    // Differs from changedRecord in two fields, which is enough to tell which of two copies was
    // loaded.
    static SaveRecord olderRecord() {
        SaveRecord r = changedRecord();
        r._diamond = 777;
        r._nickname = "旧存档";
        return r;
    }
    // Follows the clock, so the name must be taken before the clock is moved on; afterwards it
    // names another second.
    std::string damagedKey() const {
        return SaveData::kDamagedKeyPrefix + std::to_string(unixNow());
    }
};

TEST_F(BackupTest, EachSaveKeepsTheRecordBeforeIt) {
    SaveData::init();
    SaveData::setRecord(olderRecord());
    ASSERT_TRUE(SaveData::save());
    SaveData::setRecord(changedRecord());
    ASSERT_TRUE(SaveData::save());
    EXPECT_EQ(stored(), encode(changedRecord()));
    EXPECT_EQ(stored(SaveData::kPreviousKey), encode(olderRecord()));

    // Were the previous copy replaced on this save too, both keys would hold the same record and
    // the older one would be lost.
    ASSERT_TRUE(SaveData::save());  // the same record again keeps the older one beside it
    EXPECT_EQ(stored(SaveData::kPreviousKey), encode(olderRecord()));
}

TEST_F(BackupTest, DamagedRecordIsSetAsideAndThePreviousOneLoaded) {
    // Cut in the middle of the record, so parsing starts well and then runs out of text.
    const std::string damaged = encode(changedRecord()).substr(0, 200);
    put(SaveData::kPreviousKey, encode(olderRecord()));
    load(damaged);

    // A position follows this piece on its line, so the search has to look inside lines rather
    // than at their ends.
    EXPECT_TRUE(logged("存档读取失败，index = "));
    const std::string setAsideKey = damagedKey();
    EXPECT_TRUE(log.contains("无法使用的存档已另存为 " + setAsideKey));
    EXPECT_TRUE(log.contains("已载入上一份存档 saveData.previous"));
    EXPECT_FALSE(log.contains("初始化游戏存档 "));
    EXPECT_TRUE(SaveData::record() == olderRecord());
    EXPECT_EQ(stored(setAsideKey), damaged);

    // Within a second "saveData" is whole again; the damaged bytes stay where they were put.
    clock().advanceSeconds(1);
    EXPECT_EQ(stored(), encode(olderRecord()));
    EXPECT_EQ(stored(setAsideKey), damaged);
}

TEST_F(BackupTest, WithoutAGoodRecordTheDefaultsApplyAndTheDamagedOnesAreKept) {
    const std::string damaged = "0";
    const std::string damagedPrevious = encode(olderRecord()).substr(0, 300);
    put(SaveData::kPreviousKey, damagedPrevious);
    // With other values in memory beforehand, the defaults found below can only have been put
    // there by init.
    SaveData::setRecord(changedRecord());
    load(damaged);

    EXPECT_TRUE(log.contains("上一份存档也无法读取"));
    EXPECT_TRUE(log.contains("初始化游戏存档 "));
    EXPECT_TRUE(SaveData::record() == SaveRecord{});
    EXPECT_EQ(stored(damagedKey()), damaged);

    clock().advanceSeconds(1);
    EXPECT_EQ(stored(), encode(SaveRecord{}));
    EXPECT_EQ(stored(SaveData::kPreviousKey), damagedPrevious);  // not overwritten with nothing
}

TEST_F(BackupTest, UnknownVersionIsSetAsideAndThePreviousOneLoaded) {
    std::string newer = encode(changedRecord());
    // The first element is the version, written as length 01 and one digit, so "012" makes it
    // version 2 and leaves the rest of the record well formed.
    newer.replace(0, 3, "012");
    put(SaveData::kPreviousKey, encode(olderRecord()));
    load(newer);

    // An unknown version is not reported as a failed read, though the text is set aside just as a
    // damaged one is.
    EXPECT_FALSE(logged("存档读取失败"));
    EXPECT_TRUE(SaveData::record() == olderRecord());
    EXPECT_EQ(stored(damagedKey()), newer);
}

// The clock stands still between the two loads, so both want the same key. The second gets the
// suffix ".2" instead of overwriting the first.
TEST_F(BackupTest, TwoDamagedRecordsInOneSecondKeepTwoKeys) {
    load("0");
    load("1");
    EXPECT_EQ(stored(damagedKey()), "0");
    EXPECT_EQ(stored(damagedKey() + ".2"), "1");
}

TEST_F(BackupTest, EverySaveCarriesChecksThatMatch) {
    SaveData::init();
    SaveData::setRecord(olderRecord());
    ASSERT_TRUE(SaveData::save());
    SaveData::setRecord(changedRecord());
    ASSERT_TRUE(SaveData::save());
    // verify gives the generation held in the check when that check matches the text, and nothing
    // otherwise. The later save must carry the higher number, since that is how copies are ranked
    // by age.
    const auto generation = savecheck::verify(stored(), stored(SaveData::kCheckKey));
    const auto previousGeneration =
        savecheck::verify(stored(SaveData::kPreviousKey), stored(SaveData::kPreviousCheckKey));
    ASSERT_TRUE(generation && previousGeneration);
    EXPECT_GT(*generation, *previousGeneration);
}

// Optional members keep an absent key apart from a key that holds an empty text; the first two
// cases of the table differ in just that.
struct StoredCopy {
    std::optional<std::string> text;  // nothing: the key is absent
    std::optional<std::string> check;
};

struct FallbackCase {
    const char* name;
    StoredCopy current, previous;
    std::vector<std::string> backups;  // newest first
    SaveRecord expected;
    std::vector<std::string> setAside;  // in the order they are set aside
};

// The fixed seed gives the same bytes on every run, so a failure can be repeated.
std::string randomBytes(std::size_t count) {
    std::mt19937 random(600);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

// A copy with a matching check ranks by its generation, wherever it is kept: a backup of
// generation 9 beats a good current record of generation 7. A current record that parses but has
// no check is still preferred to checked older copies, as saves from before checks have none.
// Copies that fail to parse or do not match their check are passed over, and the defaults apply
// when nothing is left.
TEST_F(BackupTest, TheNewestGoodCopyAnywhereIsLoaded) {
    const std::string older = encode(olderRecord()), changed = encode(changedRecord());
    SaveRecord newest = changedRecord();
    newest._diamond = 999;
    const std::string newer = encode(newest);
    const auto check = [](const std::string& record, uint64_t generation) {
        return savecheck::checkValue(record, generation);
    };
    std::string flipped = changed;  // still parses: a byte of the nickname changed
    // These characters take three bytes each in UTF-8, so offset 5 is the last byte of the second
    // one. Flipping its lowest bit keeps the length and the encoding valid, which leaves the
    // check, made from the unchanged text, as the one thing that shows the damage.
    flipped[flipped.find("玩家小明") + 5] ^= 1;
    const std::string junk = randomBytes(600);

    const FallbackCase cases[] = {
        {"an empty record", {"", std::nullopt}, {older, check(older, 5)}, {}, olderRecord(), {}},
        {"the record's row deleted", {}, {older, check(older, 5)}, {}, olderRecord(), {}},
        {"random bytes as the record",
         {junk, std::nullopt},
         {older, check(older, 5)},
         {},
         olderRecord(),
         {junk}},
        {"a changed byte the parser cannot see",
         {flipped, check(changed, 7)},
         {older, check(older, 5)},
         {},
         olderRecord(),
         {flipped}},
        {"a record from before checks", {changed, std::nullopt}, {}, {}, changedRecord(), {}},
        {"a record without a check beside checked older ones",
         {changed, std::nullopt},
         {older, check(older, 5)},
         {savecheck::fileText(older, 4)},
         changedRecord(),
         {}},
        {"a backup newer than a rolled-back store",
         {changed, check(changed, 7)},
         {},
         {savecheck::fileText(newer, 9)},
         newest,
         {}},
        {"a damaged backup is passed over",
         {"0", std::nullopt},
         {},
         {"garbage", savecheck::fileText(newer, 9).substr(0, 300), savecheck::fileText(older, 4)},
         olderRecord(),
         {"0"}},
        {"nothing good anywhere",
         {"0", std::nullopt},
         {older.substr(0, 100), std::nullopt},
         {"garbage"},
         SaveRecord{},
         {"0", older.substr(0, 100)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store->memory = eng::MemoryStore{};
        const auto putCopy = [&](const char* key, const char* checkKey, const StoredCopy& copy) {
            if (copy.text) put(key, *copy.text);
            if (copy.check) put(checkKey, *copy.check);
        };
        putCopy(SaveData::kSaveKey, SaveData::kCheckKey, c.current);
        putCopy(SaveData::kPreviousKey, SaveData::kPreviousCheckKey, c.previous);
        // The case lists its backups newest first, but they have to be kept in the order they
        // would have been made, so the list is walked from its end.
        for (auto it = c.backups.rbegin(); it != c.backups.rend(); ++it)
            ASSERT_TRUE(store->memory.keepBackup(*it));
        SaveData::setRecord(changedRecord());
        clock().advanceSeconds(1);  // a second of its own for the set-aside keys

        SaveData::init();

        EXPECT_TRUE(SaveData::record() == c.expected);
        // The first text set aside has the bare key and the second the suffix ".2", so the order
        // in the case has to be the order in which init rejects the copies.
        for (std::size_t i = 0; i < c.setAside.size(); ++i)
            EXPECT_EQ(stored(damagedKey() + (i ? "." + std::to_string(i + 1) : "")), c.setAside[i]);
        EXPECT_EQ(stored(damagedKey() + "." + std::to_string(c.setAside.size() + 1)), "");

        // Within a second the loaded record is the store's record; a good one stored before it
        // is never replaced by a new game.
        clock().advanceSeconds(1);
        EXPECT_EQ(stored(), encode(c.expected));
        // Applies where the previous copy was the one loaded: writing it back as the current
        // record must leave the same text under both keys.
        if (c.previous.text && c.expected == olderRecord()) {
            EXPECT_EQ(stored(SaveData::kPreviousKey), older);
        }
    }
}

}  // namespace
