/*
 * Checks that values no game could produce are put right while a record loads. One record is
 * damaged in many fields at once, encoded and loaded; each field must then hold its repaired value
 * and have exactly one log line. A few unusual but legal values are set beside them and must come
 * through untouched and unlogged. Moving the clock then shows that the repaired record reaches the
 * store. The last test checks the gem number rule that the slot cases rest on.
 */
#include <climits>
#include <functional>
#include <string>

#include "SaveFixture.h"
#include "rules/GemId.h"
#include "save/SaveRepair.h"

namespace {

// `field` must be spelled as the log line spells it, since the test searches for it there.
struct Impossible {
    const char* field;
    std::function<void(SaveRecord&)> damage;
    std::function<bool(const SaveRecord&)> repaired;
};

class RepairTest : public SaveTest {};

// A hand-edited record goes through the whole load: every impossible value comes back in
// range with one log line, and nothing else changes.
TEST_F(RepairTest, ImpossibleValuesAreRepairedOnLoad) {
    // Each case needs a field of its own, because all of them damage the same record and are
    // counted together. Values that are too large end in one of two ways: hero level, stage,
    // diamonds and some counters drop to their limit, while wave 12, head 9 and the last day go
    // back to 0. In a gem text each pair of characters is judged alone, so "01-1x" keeps "01",
    // turns "-1" into "00" and loses the odd "x".
    const Impossible cases[] = {
        {"_heroLv_00", [](auto& r) { r._heroLv_00 = -1; },
         [](auto& r) { return r._heroLv_00 == 0; }},
        {"_heroLv_04", [](auto& r) { r._heroLv_04 = -9; },
         [](auto& r) { return r._heroLv_04 == -1; }},
        {"_waveIndex", [](auto& r) { r._waveIndex = 12; },  // no stage has more than ten
         [](auto& r) { return r._waveIndex == 0; }},
        {"_gemSlot_01", [](auto& r) { r._gemSlot_01 = 5; },  // colour 5 does not exist
         [](auto& r) { return r._gemSlot_01 == -1; }},
        {"_gemSlot_02", [](auto& r) { r._gemSlot_02 = 16 * 11; },  // level 12
         [](auto& r) { return r._gemSlot_02 == -1; }},
        {"_gemSlot_06", [](auto& r) { r._gemSlot_06 = -3; },
         [](auto& r) { return r._gemSlot_06 == -1; }},
        {"_topaz", [](auto& r) { r._topaz = "01-1x"; }, [](auto& r) { return r._topaz == "0100"; }},
        {"_ruby", [](auto& r) { r._ruby = ""; }, [](auto& r) { return r._ruby == "00"; }},
        {"_emerald", [](auto& r) { r._emerald = std::string(30, '1'); },
         [](auto& r) { return r._emerald == std::string(22, '1'); }},
        {"_headIndex", [](auto& r) { r._headIndex = 9; },
         [](auto& r) { return r._headIndex == 0; }},
        {"_itemCount_02", [](auto& r) { r._itemCount_02 = -4; },
         [](auto& r) { return r._itemCount_02 == 0; }},
        {"_clearQuestCount", [](auto& r) { r._clearQuestCount = -1; },
         [](auto& r) { return r._clearQuestCount == 0; }},
        {"_achievementGetCount_11", [](auto& r) { r._achievementGetCount_11 = -2; },
         [](auto& r) { return r._achievementGetCount_11 == 0; }},
        {"_dailyProgress_03", [](auto& r) { r._dailyProgress_03 = -2; },
         [](auto& r) { return r._dailyProgress_03 == 0; }},
        // Values the rules add to or multiply: bounded, so no step of play leaves an int and
        // no claim pays what no game could have earned.
        {"_heroLv_01", [](auto& r) { r._heroLv_01 = INT_MAX; },
         [](auto& r) { return r._heroLv_01 == 100000; }},
        {"_stageIndex", [](auto& r) { r._stageIndex = INT_MAX; },
         [](auto& r) { return r._stageIndex == 100000; }},
        {"_achievementGetCount_00", [](auto& r) { r._achievementGetCount_00 = INT_MAX; },
         [](auto& r) { return r._achievementGetCount_00 == 26; }},
        {"_diamond", [](auto& r) { r._diamond = INT_MAX; },
         [](auto& r) { return r._diamond == 1000000000; }},
        {"_tempPlayTime", [](auto& r) { r._tempPlayTime = INT_MAX; },
         [](auto& r) { return r._tempPlayTime == 20 * 366 * 86400; }},
        {"_playTime", [](auto& r) { r._playTime = INT_MIN; },
         [](auto& r) { return r._playTime == 0; }},
        {"_lastDay", [](auto& r) { r._lastDay = INT_MAX; },
         [](auto& r) { return r._lastDay == 0; }},
        {"_loginGiftGetCount", [](auto& r) { r._loginGiftGetCount = INT_MIN; },
         [](auto& r) { return r._loginGiftGetCount == 0; }},
        {"_gold", [](auto& r) { r._gold = "-1e308"; }, [](auto& r) { return r._gold == "0"; }},
        {"_totalGold", [](auto& r) { r._totalGold = "inf"; },
         [](auto& r) { return r._totalGold == "0"; }},
        {"_killCount", [](auto& r) { r._killCount = "12abc"; },
         [](auto& r) { return r._killCount == "0"; }},
    };
    SaveRecord damaged;
    damaged._gemSlot_05 = 4 + 16 * 10;   // the highest gem: kept
    damaged._dailyProgress_00 = -1;      // a claimed task: kept
    damaged._heroLv_08 = -1;             // not recruited: kept
    damaged._critCount = "1.23457e+06";  // a large counter as the game writes it: kept
    for (const auto& c : cases) c.damage(damaged);
    // Encoding the damaged record gives text that is whole in form, so the load gets past parsing
    // and reaches the repair.
    load(saverecord::encode(damaged));

    const SaveRecord loaded = SaveData::record();
    // Counts log entries containing the piece; an entry counts once however often the piece occurs
    // in it.
    const auto linesWith = [&](const std::string& piece) {
        int n = 0;
        for (const auto& entry : log.lines()) n += entry.find(piece) != std::string::npos;
        return n;
    };
    // An equal count also proves that the legal values set above were not reported as repaired.
    EXPECT_EQ(linesWith("存档字段超出范围，已修复 "), static_cast<int>(std::size(cases)));
    for (const auto& c : cases) {
        EXPECT_TRUE(c.repaired(loaded)) << c.field;
        // The space before the name and the colon after it make the whole name match, so a longer
        // name containing this one is not counted.
        EXPECT_EQ(linesWith(std::string("已修复 ") + c.field + ": "), 1) << c.field;
    }
    EXPECT_EQ(loaded._gemSlot_05, 4 + 16 * 10);
    EXPECT_EQ(loaded._dailyProgress_00, -1);
    EXPECT_EQ(loaded._heroLv_08, -1);
    EXPECT_EQ(loaded._critCount, "1.23457e+06");
    // A repair is not a read failure: the rest of the record is kept, with no fall back to
    // defaults.
    EXPECT_FALSE(logged("存档读取失败"));
    EXPECT_TRUE(SaveData::_save);  // the repaired record is written back

    clock().advanceSeconds(1);
    SaveRecord reread;
    // Parses the stored text directly, without the loader, so a bad value still in the store could
    // not be hidden by a second repair.
    ASSERT_EQ(saverecord::parse(stored(), reread).status, saverecord::Status::Loaded);
    EXPECT_TRUE(reread == loaded);
}

// An identifier is colour + 16 * (level - 1), with colours 0 to 4 and levels 1 to 11. The highest
// is therefore 4 + 16 * 10 = 164; 15 + 16 fails on its colour, and 16 * 11 = 176 has a good colour
// but would be level 12. The slot value -1 is legal in a record but is not a gem.
TEST(GemIdentifierTest, ColourInTheLowFourBitsAndLevelAbove) {
    EXPECT_TRUE(rules::isGemId(0));
    EXPECT_TRUE(rules::isGemId(4));
    EXPECT_TRUE(rules::isGemId(4 + 16 * 10));
    EXPECT_FALSE(rules::isGemId(5));
    EXPECT_FALSE(rules::isGemId(15 + 16));
    EXPECT_FALSE(rules::isGemId(16 * 11));
    EXPECT_FALSE(rules::isGemId(-1));
}

}  // namespace
