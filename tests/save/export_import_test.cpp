// Carrying a save to another machine: the exported file holds the record with its check;
// importing it keeps the replaced record; a damaged file is refused and changes nothing.
#include <string>

#include "SaveFixture.h"
#include "save/SaveCheck.h"

namespace {

using saverecord::encode;

class ExportImportTest : public SaveTest {};

TEST_F(ExportImportTest, ASaveMovesToAnotherMachineAndTheReplacedOneIsKept) {
    load(encode(changedRecord()));
    SaveData::setDiamondOffset(11);  // changed since the last save: the export has it
    const std::string file = SaveData::exportText();
    SaveRecord exported = changedRecord();
    exported._diamond += 11;

    // The other machine has a game of its own.
    store->memory = eng::MemoryStore{};
    SaveRecord theirs;
    theirs._nickname = "另一台";
    load(encode(theirs));

    std::string why;
    ASSERT_TRUE(SaveData::importText(file, why)) << why;
    EXPECT_TRUE(SaveData::record() == exported);
    EXPECT_EQ(stored(), encode(exported));
    EXPECT_TRUE(savecheck::verify(stored(), stored(SaveData::kCheckKey)));
    EXPECT_EQ(stored(SaveData::kPreviousKey), encode(theirs));
    const auto backups = store->memory.backups();
    ASSERT_FALSE(backups.empty());
    auto kept = savecheck::readFileText(backups.front(), why);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->record, encode(theirs));

    // A restart loads the imported record, not the older one beside it.
    SaveData::setRecord(SaveRecord{});
    SaveData::init();
    EXPECT_TRUE(SaveData::record() == exported);
}

TEST_F(ExportImportTest, ADamagedFileIsRefusedAndChangesNothing) {
    load(encode(changedRecord()));
    const std::string good = SaveData::exportText();
    std::string flipped = good;
    flipped[flipped.size() - 10] ^= 1;
    std::string version2 = savecheck::fileText("012" + encode(changedRecord()).substr(3), 3);
    const struct {
        const char* name;
        std::string text;
        const char* why;
    } cases[] = {
        {"empty", "", "not a saved game of this game"},
        {"another kind of file", "PNG\r\n", "not a saved game of this game"},
        {"a byte changed", flipped, "does not match its check"},
        {"cut", good.substr(0, good.size() - 40), "does not match its check"},
        {"no check line", "solvarn-save 1\n" + encode(changedRecord()), "check"},
        {"an unknown version", version2, "unknown version 2"},
        {"a record that is not whole", savecheck::fileText("0110", 1), "not whole"},
    };
    SaveRecord mine = changedRecord();
    mine._diamond = 5;
    SaveData::setRecord(mine);
    ASSERT_TRUE(SaveData::save());
    const std::string before = stored();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_FALSE(SaveData::importText(c.text, why));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        EXPECT_TRUE(SaveData::record() == mine);
        EXPECT_EQ(stored(), before);
    }
}

}  // namespace
