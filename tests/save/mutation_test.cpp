// Thousands of damaged records through the real loader: each ends as a whole record or as the
// fallback (the backup record or the defaults), never as a mixture of the two.
#include <random>
#include <string>

#include "SaveFixture.h"
#include "rules/GemId.h"
#include "save/SaveRepair.h"

namespace {

using saverecord::encode;

// Damages a text in one to three random steps. The fixed seed repeats the same sequence on each
// run of a build, so the record number in a failure message is enough to find the case again.
class Mutator {
public:
    explicit Mutator(unsigned seed) : random_(seed) {}

    // `other` supplies the foreign pieces and must not be empty. The loop stops once the text is
    // empty, because position() needs at least one byte to choose from.
    std::string mutate(std::string text, const std::string& other) {
        const int steps = pick(1, 3);
        for (int i = 0; i < steps && !text.empty(); ++i) {
            switch (pick(0, 5)) {
                case 0:  // cut
                    // The new size is at most one less than the old, so a cut removes at least one
                    // byte and may remove them all.
                    text.resize(pick(0, static_cast<int>(text.size()) - 1));
                    break;
                case 1:  // flip bytes
                    // The mask is never 0, so each flip changes its byte, though a second flip at
                    // the same place can undo the first.
                    for (int n = pick(1, 4); n > 0; --n) text[position(text)] ^= pick(1, 255);
                    break;
                case 2: {  // alter a length: two characters where one may sit
                    const std::size_t at = position(text);
                    const char* forms[] = {"99", "00", "-1", " 9", "+5", "x7", "1", "9"};
                    // The one-character forms also shift everything after them by a byte. On the
                    // last byte only one character is left to replace.
                    text.replace(at, std::min<std::size_t>(2, text.size() - at), forms[pick(0, 7)]);
                    break;
                }
                case 3: {  // splice in a piece of another record
                    const std::size_t from = position(other);
                    const std::size_t length = pick(1, 80);
                    // substr() stops at the end of `other`, so the piece may be shorter than
                    // `length`.
                    text.insert(position(text), other.substr(from, length));
                    break;
                }
                case 4: {  // drop a piece
                    const std::size_t at = position(text);
                    text.erase(at, pick(1, 40));
                    break;
                }
                case 5: {  // replace a piece with another record's
                    const std::size_t at = position(text);
                    text.replace(at, pick(1, 40), other.substr(position(other), pick(1, 40)));
                    break;
                }
            }
        }
        return text;
    }

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

private:
    std::size_t position(const std::string& text) {
        return static_cast<std::size_t>(pick(0, static_cast<int>(text.size()) - 1));
    }

    std::mt19937 random_;
};

// What no load may ever leave behind, whatever it read.
void expectInRange(const SaveRecord& r) {
    // Hero 0 cannot go below 0, while the others may be -1, which means not recruited.
    EXPECT_GE(r._heroLv_00, 0);
    for (int level : {r._heroLv_01, r._heroLv_02, r._heroLv_03, r._heroLv_04, r._heroLv_05,
                      r._heroLv_06, r._heroLv_07, r._heroLv_08})
        EXPECT_GE(level, -1);
    for (int slot : {r._gemSlot_00, r._gemSlot_01, r._gemSlot_02, r._gemSlot_03, r._gemSlot_04,
                     r._gemSlot_05, r._gemSlot_06, r._gemSlot_07})
        EXPECT_TRUE(slot == -2 || slot == -1 || rules::isGemId(slot)) << slot;
    // The stage has no upper check here; the wave must be one of ten, 0 to 9.
    EXPECT_GE(r._stageIndex, 0);
    EXPECT_GE(r._waveIndex, 0);
    EXPECT_LE(r._waveIndex, 9);
    // Each text holds two characters per gem level, so its size is even and at most 22, for eleven
    // levels.
    for (const std::string* gems : {&r._topaz, &r._ruby, &r._amethyst, &r._sapphire, &r._emerald})
        EXPECT_TRUE(!gems->empty() && gems->size() % 2 == 0 && gems->size() <= 22) << *gems;
    EXPECT_EQ(r._dataVersion, 1);
}

class MutationTest : public SaveTest {};

TEST_F(MutationTest, DamagedRecordsLoadWholeOrFallBack) {
    // The backup differs from both sources in nickname and diamonds, so fields mixed from two
    // records show up in the comparison.
    SaveRecord backup = changedRecord();
    backup._nickname = "备份";
    backup._diamond = 4242;
    const std::string sources[] = {encode(changedRecord()), encode(SaveRecord{})};
    Mutator mutator(7);
    int wholeLoads = 0, fallbacks = 0;

    for (int i = 0; i < 10000; ++i) {
        const std::string& source = sources[i % 2];
        const std::string text = mutator.mutate(source, sources[(i + 1) % 2]);
        const bool withBackup = mutator.pick(0, 1) == 1;
        store->memory = eng::MemoryStore{};
        if (withBackup) put(SaveData::kPreviousKey, encode(backup));
        if (!text.empty()) put(SaveData::kSaveKey, text);
        // Leaves non-default values in memory, so a field the load fails to overwrite is noticed
        // when defaults are expected.
        SaveData::setRecord(changedRecord());

        SaveData::init();

        ASSERT_TRUE(SaveData::isInit());
        const SaveRecord loaded = SaveData::record();
        expectInRange(loaded);
        SaveRecord parsed;
        // Parses the same text a second time to decide which outcome the loader should have
        // reached. This tests that the two agree, not that parse() itself is right.
        const auto status = saverecord::parse(text, parsed).status;
        // The key of a set-aside text ends in the Unix time of the load, so this lookup needs the
        // clock to read the same second as during init().
        const std::string setAside =
            stored(SaveData::kDamagedKeyPrefix + std::to_string(unixNow()));
        if (status == saverecord::Status::Loaded) {
            ++wholeLoads;
            // The loader repairs impossible values after parsing, so the expected record needs the
            // same repair before the two can match.
            saverepair::repair(parsed);
            ASSERT_TRUE(loaded == parsed) << "record " << i;
            ASSERT_EQ(setAside, "") << "record " << i;
        } else {
            ++fallbacks;
            const SaveRecord fallback = withBackup ? backup : SaveRecord{};
            ASSERT_TRUE(loaded == fallback) << "record " << i << " mixed into the fallback";
            // An empty text was never stored, so there is nothing to set aside.
            if (status != saverecord::Status::Empty) {
                ASSERT_EQ(setAside, text) << "record " << i;
            }
        }
    }
    // Both outcomes were exercised in earnest (whole loads are the mutations that only
    // changed a text field's contents).
    EXPECT_GT(wholeLoads, 50);
    // These floors keep the test from passing when nearly all mutations end the same way; the two
    // counts add up to 10000.
    EXPECT_GT(fallbacks, 5000);
}

}  // namespace
