/*
 * Starts the rules from saves whose values are out of range and checks what they make of them. A
 * single test walks a table of cases: each one resets the save fields, damages some, runs init()
 * and then checks the results. Cases with nothing to damage pass bad arguments instead, or alter
 * the rules' state directly. Numbers too large mostly fall back to the nearest valid value, while
 * heroes, colours and levels that do not exist are refused or count as absent.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "RulesFixture.h"

namespace {

using GV = GlobalVariable;

// Values a damaged or hand-edited save may hold: no table is read outside its bounds and
// nothing is lost or miscounted. Runs under the address and undefined-behaviour sanitizers.
struct DamagedCase {
    const char* name;
    // Runs before init(), which has to meet the damaged fields.
    std::function<void()> damage;
    // Runs after init(), so it sees the values derived from the damage.
    std::function<void()> check;
};

class DamagedValuesTest : public RulesTest {};

TEST_F(DamagedValuesTest, StoredValuesOutOfRange) {
    const DamagedCase cases[] = {
        {"hero level below -1 counts as not recruited", [] { SaveData::_heroLv_02 = -5; },
         [] {
             EXPECT_EQ(GV::getHeroDps(2), 0);
             EXPECT_EQ(GV::getHeroCost(2), 175);
             EXPECT_EQ(GV::heroHeroDps, 1);
             EXPECT_EQ(GV::heroTouchChange, 0);
         }},
        {"main hero at the lowest int", [] { SaveData::_heroLv_00 = INT_MIN; },
         [] { EXPECT_EQ(GV::getHeroDps(0), 0); }},
        {"hero level far above 200 keeps level 200's values", [] { SaveData::_heroLv_01 = 100000; },
         [] {
             EXPECT_EQ(GV::getHeroCost(1), 253518398);
             EXPECT_EQ(GV::heroDps[1], 11778044.27);
         }},
        {"hero at the highest int cannot level up",
         [] {
             // One more level would overflow the int. The huge amount of gold leaves the level as
             // the only reason to refuse, and none of it may be spent.
             SaveData::_heroLv_03 = INT_MAX;
             SaveData::_gold = "1e+30";
         },
         [] {
             EXPECT_FALSE(GV::heroLvUp(3));
             EXPECT_EQ(GV::getHeroLv(3), INT_MAX);
             EXPECT_EQ(GV::gold, 1e30);
             EXPECT_GT(GV::heroHeroDps, 1);
         }},
        {"hero numbers outside 0..8", [] {},
         [] {
             // The getters answer differently for an unknown hero: the level is -1, as for one not
             // recruited, while damage and cost are 0.
             EXPECT_EQ(GV::getHeroLv(9), -1);
             EXPECT_EQ(GV::getHeroDps(-1), 0);
             EXPECT_EQ(GV::getHeroCost(9), 0);
             EXPECT_FALSE(GV::heroLvUp(9));
         }},
        {"negative stage reads as stage 0", [] {},
         [] {
             GV::StageData data;
             // The result comes back through data.
             GV::getStageData(-3, 0, data);
             EXPECT_EQ(data.monsterCount, 2);
             EXPECT_EQ(data.monsterHp, 5);
             EXPECT_EQ(data.monsterGold, 3);
         }},
        {"highest stage reads stage 200", [] {},
         [] {
             GV::StageData data;
             // The largest int would index far past the table, so the stage is held at the last
             // one, 200.
             GV::getStageData(INT_MAX, 0, data);
             EXPECT_EQ(data.monsterCount, 10);
             EXPECT_EQ(data.monsterHp, 5.87814e22);
         }},
        {"slots holding no gem contribute nothing",
         [] {
             // A slot packs colour + 16 x level index. With five colours, 0 to 4, a plain 5 names
             // none of them.
             SaveData::_gemSlot_00 = 5;            // colour 5
             // 4 + 16 x 11 is colour 4 at level index 11, one beyond the last index, 10.
             SaveData::_gemSlot_01 = 4 + 16 * 11;  // level 12
             SaveData::_gemSlot_02 = -7;
             SaveData::_gemSlot_03 = INT_MAX;
         },
         [] {
             EXPECT_EQ(
                 GV::gemHeroDps + GV::gemTouchDps + GV::gemCrit + GV::gemCritDps + GV::gemGold, 0);
             // -1 for colour and level empties slot 0.
             GV::gemEquip(-1, -1, 0);  // taking "gem 5" back adds nothing to the holdings
             EXPECT_EQ(GV::getEquipGem(0), -1);
             for (int c = 0; c < rules::GEM_COLOR_COUNT; ++c) EXPECT_EQ(GV::getGemData(c), "00");
         }},
        {"a placed gem above its list's length goes back into a grown list",
         [] { SaveData::_gemSlot_00 = 2 + 16 * 4; },
         [] {
             // The slot held 2 + 16 x 4 = 66, that is colour 2 at level index 4.
             EXPECT_DOUBLE_EQ(GV::gemCrit, 0.050625);
             GV::gemEquip(-1, -1, 0);
             // The list has to grow to five levels to take the gem back: four pairs of 00, then
             // 01.
             EXPECT_EQ(SaveData::_amethyst, "0000000001");
         }},
        {"gem text with non-digits reads those pairs as 0",
         [] {
             // Read two characters at a time: "0x" and "1-" become 0, "05" becomes 5. A sign is no
             // digit either, so "-1" is one pair worth 0 and not a negative count.
             SaveData::_topaz = "0x1-05";
             SaveData::_ruby = "-1";
             SaveData::_amethyst = " 7+3";
         },
         [] {
             EXPECT_EQ(GV::gems[0], (std::vector<int>{0, 0, 5}));
             EXPECT_EQ(GV::gems[1], std::vector<int>{0});
             EXPECT_EQ(GV::gems[2], (std::vector<int>{0, 0}));
             GV::gemAdd(1, 0, false);
             // The next save replaces the damaged text with the count in proper digits.
             EXPECT_EQ(SaveData::_ruby, "01");
         }},
        {"gem text too short or too long",
         [] {
             SaveData::_sapphire = "";
             // Sixty characters make thirty pairs, of which the first eleven are kept.
             SaveData::_emerald = std::string(60, '1');
             SaveData::_topaz = std::string("7");  // one character: no pair
         },
         [] {
             // Without a full pair the list still gets one entry, so level index 0 can be read.
             EXPECT_EQ(GV::gems[3], std::vector<int>{0});
             EXPECT_EQ(GV::gems[0], std::vector<int>{0});
             EXPECT_EQ(GV::gems[4].size(), 11u) << "levels beyond the eleventh are dropped";
             EXPECT_EQ(GV::getGemHighestLv(), 10);
             std::vector<GV::GemCountData> stacks;
             GV::getGemCount(stacks);
             for (const auto& stack : stacks) EXPECT_LE(stack.level, 10);
         }},
        {"gems of no colour or level are refused", [] {},
         [] {
             GV::gemAdd(5, 0, true);
             // Index 11 is the first level that does not exist, as 5 and -1 are colours that do
             // not.
             GV::gemAdd(0, 11, true);
             GV::gemAdd(-1, 0, true);
             GV::gemEquip(5, 0, 0);
             GV::gemEquip(0, 11, 0);
             EXPECT_EQ(SaveData::_gemGetCount, 0);
             // The refused gems have queued no reward either.
             EXPECT_FALSE(GV::getRewardNum());
             EXPECT_EQ(GV::getEquipGem(0), -1);
             for (int c = 0; c < rules::GEM_COLOR_COUNT; ++c) EXPECT_EQ(GV::getGemData(c), "00");
         }},
        {"diamonds edited near the limit stay at the limit",
         [] { SaveData::_diamond = INT_MAX - 5; },
         [] {
             // INT_MAX - 5 + 50 would overflow, so the sum stops at the limit; the lower end below
             // behaves alike.
             EXPECT_EQ(SaveData::setDiamondOffset(50), INT_MAX);
             SaveData::_diamond = INT_MIN + 5;
             EXPECT_EQ(SaveData::setDiamondOffset(-50), INT_MIN);
         }},
        {"a count changed behind the rules' back is saved within two digits", [] {},
         [] {
             // Each count has two digits in the text, so 150 is written as 99 and -3 as 00.
             GV::gems[0] = {150, -3};
             GV::saveGemCount(0);
             EXPECT_EQ(SaveData::_topaz, "9900");
         }},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the previous case's damage, so each one starts from a new game's fields.
        resetSaveFields();
        c.damage();
        GV::init();
        c.check();
    }
}

}  // namespace
