/*
 * Pins down the stored form of a record byte by byte and shows that every field comes back from
 * it. The tests save through SaveData and read the raw text from the store, or clear the fields
 * and load again. Lengths count bytes and have two digits, which is why an overlong nickname has
 * to be cut before writing. The last tests cover the key step applied to the text, which leaves a
 * record unchanged as long as the key is ASCII.
 */
#include <string>

#include "SaveFixture.h"

namespace {

using saverecord::fields;
using saverecord::valueText;

std::string repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

class RecordFormatTest : public SaveTest {};

// Spells the expected bytes out by hand instead of calling the encoder, so a change to field
// order, defaults or number form fails here even if saving and loading still agree with each
// other.
TEST_F(RecordFormatTest, NewGameRecordIsWrittenElementByElement) {
    SaveData::init();  // nothing stored: a new game
    ASSERT_TRUE(SaveData::save());
    const std::string record = stored();

    // The 117 elements use 234 bytes for their lengths, which leaves 242 bytes of values.
    EXPECT_EQ(record.size(), 476u);
    EXPECT_EQ(record.substr(0, 12), "011010010010");
    const std::string firstElements =
        "011"
        "010"
        "010"
        "010"                  // version, start day, play times
        + repeat("04true", 3)  // music, effects, first start
        +
        "010"
        "010"
        "010"                // gold, diamonds, hero 0
        + repeat("02-1", 8)  // heroes 1..8
        + repeat("0200", 5)  // gem count texts
        +
        "010"
        "010"  // essence, slot level
        +
        "02-1"
        "02-2"
        "02-2"
        "02-1" +
        repeat("02-2", 4)   // slots
        + repeat("010", 7)  // skill times
        + "04true"          // skill confirmation
        + repeat("010", 4)  // items
        + "04true";         // item confirmation
    EXPECT_EQ(record.substr(0, firstElements.size()), firstElements);
    // The nickname follows the first 70 elements. Its two characters take three bytes each, hence
    // length 06 and eight bytes in all.
    EXPECT_EQ(record.substr(endOfElements(record, 70), 8), "06游客");
    // "05false" is seven bytes, so the last eight elements fill the final 56 bytes.
    EXPECT_EQ(record.substr(record.size() - 8 * 7), repeat("05false", 8));  // tutorial 8..15
}

TEST_F(RecordFormatTest, EveryFieldSurvivesSavingAndLoading) {
    const SaveRecord defaults;
    const SaveRecord changed = changedRecord();
    for (const SaveRecord& original : {defaults, changed}) {
        SaveData::init();
        SaveData::setRecord(original);
        ASSERT_TRUE(SaveData::save());
        // Clears the fields so that the values compared below can only have come from the store.
        SaveData::setRecord(SaveRecord{});

        SaveData::init();
        const SaveRecord loaded = SaveData::record();
        for (const auto& field : fields())
            EXPECT_EQ(valueText(loaded, field), valueText(original, field)) << field.name;
    }
    // Only then does the round trip prove anything about every field.
    for (const auto& field : fields()) {
        // The version is the one field allowed to be equal in both records. A new field that
        // changedRecord() leaves at its default fails the check below.
        if (std::string(field.name) == "_dataVersion") continue;
        EXPECT_NE(valueText(changed, field), valueText(defaults, field)) << field.name;
    }
    EXPECT_FALSE(logged("存档读取失败"));
}

TEST_F(RecordFormatTest, LengthCountsBytes) {
    SaveRecord record;
    record._nickname = "张三丰";
    const std::string text = saverecord::encode(record);
    // Three characters of three bytes each give the length 09, not 03.
    EXPECT_EQ(text.substr(endOfElements(text, 70), 2 + 9), "09张三丰");
}

struct LongNickname {
    const char* name;
    std::string nickname;
    std::string keptPart;
};

// 99 is the largest length two digits can hold, and a cut must not split a character. With "a" in
// front, 98 bytes remain for three-byte characters, so 32 fit and 97 bytes are kept; with "ab" in
// front, 98 are kept.
TEST_F(RecordFormatTest, OverlongNicknameIsCutAtACharacterBoundary) {
    const std::string han = "字";  // three bytes
    const LongNickname cases[] = {
        {"exactly 99 bytes stays", repeat(han, 33), repeat(han, 33)},
        {"120 bytes of Chinese", repeat(han, 40), repeat(han, 33)},
        {"99 falls inside a character", "a" + repeat(han, 40), "a" + repeat(han, 32)},
        {"99 falls on the second byte", "ab" + repeat(han, 40), "ab" + repeat(han, 32)},
        {"plain ASCII", std::string(120, 'x'), std::string(99, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveData::init();
        SaveData::_nickname = c.nickname;
        ASSERT_TRUE(SaveData::save());
        // The first case is not cut, so a line here belongs to this case.
        EXPECT_EQ(logged("截断为"), c.nickname.size() > 99);

        // Without this the nickname in memory could pass for the one loaded.
        SaveData::_nickname.clear();
        SaveData::init();
        EXPECT_EQ(SaveData::_nickname, c.keptPart);
        // A length that did not match the bytes written would shift every later element, so the
        // field right after the nickname and the last one are both checked.
        EXPECT_EQ(SaveData::_headIndex, 0);  // the fields after it are read in their places
        EXPECT_EQ(SaveData::_isHelpClean_15, false);
    }
    EXPECT_FALSE(logged("存档读取失败"));
}

struct StepCase {
    const char* name;
    std::string text;
    std::string key;
    std::string expected;
};

// Each byte is XORed with a key byte, and the result is kept only if it is 0x80 or more. With the
// key 80 01, 'a' (0x61) becomes 0xe1 at positions 0 and 2, while at position 1 it would become
// 0x60 and so stays 'a'. Two ASCII bytes never give a result that high, so an ASCII key changes no
// ASCII text.
TEST(TextStepTest, ChangesOnlyBytesThatEndUpAtOrAbove0x80) {
    const StepCase cases[] = {
        {"the game's key leaves a record as it is",
         "011010"
         "06游客"
         "04true",
         "moqtevb",
         "011010"
         "06游客"
         "04true"},
        {"a high key byte changes ASCII and passes over three-byte characters",
         "a\xe4\xb8\xad"
         "b",
         "\xff", "\x9e\xe4\xb8\xad\x9d"},
        {"key bytes follow the position modulo the key length", "aaa", "\x80\x01",
         "\xe1"
         "a"
         "\xe1"},
        {"a lead byte near the end passes over the end", "a\xe4", "\xff", "\x9e\xe4"},
    };
    for (const auto& c : cases) {
        // textStep() works in place, so it needs a copy of the constant case.
        std::string text = c.text;
        saverecord::textStep(text, c.key);
        EXPECT_EQ(text, c.expected) << c.name;
    }
}

TEST_F(RecordFormatTest, TextStepKeyIsASetting) {
    EXPECT_EQ(SaveData::textStepKey(), "moqtevb");
    ASSERT_TRUE(SaveData::setTextStepKey("kv9Qz"));
    SaveData::init();
    SaveData::setRecord(changedRecord());
    ASSERT_TRUE(SaveData::save());
    EXPECT_EQ(stored(), saverecord::encode(changedRecord()));  // an ASCII key keeps the bytes

    // Keys that would make the step lose bytes on the way back are refused.
    for (const std::string& bad : {std::string(), std::string("clé"), std::string("\x80")}) {
        // A high key byte can turn ASCII into what looks like the start of a three-byte character:
        // 0x80 makes 'a' into 0xe1. A refused key leaves the one set before in use.
        EXPECT_FALSE(SaveData::setTextStepKey(bad));
        EXPECT_EQ(SaveData::textStepKey(), "kv9Qz");
    }
    EXPECT_TRUE(log.contains("存档密钥无效（须为非空的ASCII文本），继续使用原密钥"));
}

}  // namespace
