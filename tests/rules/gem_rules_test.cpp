/*
 * Checks how gems are stored, merged, placed in slots and turned into bonuses. A colour's gems are
 * a list of counts by level, mirrored in the save as two digits per level, so "0801" is eight of
 * level 0 and one of level 1. Placing a gem takes it from its list, and replacing or removing it
 * puts it back, after which the bonuses match the slots. An operation that would lose a gem is
 * refused and leaves lists and slots alone. Tests that write the lists straight into the save call
 * init afterwards to load them.
 */
#include <gtest/gtest.h>

#include "RulesFixture.h"
#include "support/log_capture.h"

namespace {

using GV = GlobalVariable;
using GemRulesTest = RulesTest;

// Slot fields pack a gem into one number, with the colour in the low four bits: colour 3 at level
// 2 is 3 + 32 = 35. The negative slot values stay apart from these: -1 is an open, empty slot and
// -2 a locked one.
constexpr int gemId(int c, int l) {
    return c + 16 * l;
}

TEST_F(GemRulesTest, NewGame) {
    for (int c = 0; c < rules::GEM_COLOR_COUNT; ++c) {
        EXPECT_EQ(GV::gems[c], std::vector<int>{0});
        EXPECT_EQ(GV::getGemData(c), "00");
    }
    // The vector starts with an entry so that the check below proves the call clears old content
    // even when there is nothing to list.
    std::vector<GV::GemCountData> stacks{{1, 1, 1}};
    GV::getGemCount(stacks);
    EXPECT_TRUE(stacks.empty());
    EXPECT_EQ(GV::getGemHighestLv(), 0);
    EXPECT_EQ(GV::gemHeroDps + GV::gemTouchDps + GV::gemCrit + GV::gemCritDps + GV::gemGold, 0);
    // A colour past the last one gives the text of an empty list.
    EXPECT_EQ(GV::getGemData(5), "00");
}

TEST_F(GemRulesTest, AddingAGemSavesItsListAndShowsItsReward) {
    GV::gemAdd(3, 0, true);
    EXPECT_EQ(GV::gems[3], std::vector<int>{1});
    EXPECT_EQ(SaveData::_sapphire, "01");
    EXPECT_EQ(SaveData::_gemGetCount, 1);
    EXPECT_TRUE(SaveData::_save);
    GV::rewardData reward;
    ASSERT_TRUE(GV::getReward(reward));
    // Levels count from 0 inside and from 1 on screen, and the icon name shifts the colour as
    // well: (3, 0) becomes 04_01.
    EXPECT_EQ(reward.icon, "gem_04_01.png");
    EXPECT_EQ(reward.text, "1级蓝宝石");
    EXPECT_EQ(reward.position.x, 195);
    EXPECT_EQ(reward.position.y, 68);

    GV::gemAdd(3, 10, false);
    // getReward above took the first reward out, so this shows that adding with false queues none.
    EXPECT_FALSE(GV::getRewardNum());
    // Eleven pairs of digits: one gem in the first, nine empty levels, one gem in the last.
    EXPECT_EQ(SaveData::_sapphire, "0100000000000000000001");
    EXPECT_EQ(GV::getGemHighestLv(), 10);
    EXPECT_EQ(GV::gemIconName(3, 10), "gem_04_11.png");
}

TEST_F(GemRulesTest, AGemBeyondTheListGrowsItWithZeros) {
    GV::gemAdd(0, 0, false);
    GV::gemAdd(0, 2, false);
    EXPECT_EQ(GV::gems[0], (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(SaveData::_topaz, "010001");
    EXPECT_EQ(GV::getGemHighestLv(), 2);
}

// Twelve gems of level 0 lose four and gain one of level 1, leaving "0801". The merged gem counts
// as obtained and queues a reward like an added one.
TEST_F(GemRulesTest, FourGemsMergeIntoOneOfTheNextLevel) {
    SaveData::_ruby = "12";
    GV::init();
    GV::gemSynthesis(1, 0);
    EXPECT_EQ(SaveData::_ruby, "0801");
    EXPECT_EQ(SaveData::_gemGetCount, 1);
    GV::rewardData reward;
    ASSERT_TRUE(GV::getReward(reward));
    EXPECT_EQ(reward.text, "2级红宝石");
    EXPECT_EQ(reward.icon, "gem_02_02.png");
}

TEST_F(GemRulesTest, MergesThatWouldLoseGemsAreRefused) {
    LogCapture log;
    SaveData::_ruby = "0300000000000000000004";  // three of level 1, four of level 11
    // Four gems of level 0 would be enough to merge, but level 1 already holds 99, the most two
    // digits can store.
    SaveData::_emerald = "0499";
    GV::init();
    GV::gemSynthesis(1, 0);   // fewer than four
    GV::gemSynthesis(1, 10);  // no level above the top
    GV::gemSynthesis(4, 0);   // the next stack is full
    EXPECT_EQ(SaveData::_ruby, "0300000000000000000004");
    EXPECT_EQ(SaveData::_emerald, "0499");
    EXPECT_EQ(SaveData::_gemGetCount, 0);
    EXPECT_TRUE(log.contains("gem (1, 0) cannot be merged"));
}

TEST_F(GemRulesTest, AFullStackTakesNoMoreGems) {
    LogCapture log;
    SaveData::_topaz = "98";
    GV::init();
    EXPECT_TRUE(GV::canGemAdd(0, 0));
    // The third argument is how many gems must fit: 98 + 1 reaches the limit of 99, 98 + 2 passes
    // it.
    EXPECT_FALSE(GV::canGemAdd(0, 0, 2)) << "two do not fit beside 98";
    GV::gemAdd(0, 0, true);
    EXPECT_FALSE(GV::canGemAdd(0, 0));
    EXPECT_TRUE(GV::canGemAdd(0, 1)) << "the next level has room";
    EXPECT_EQ(SaveData::_topaz, "99");
    GV::rewardData reward;
    // Takes out the reward of the gem that did fit, so that the check further down sees whether
    // the refused one queued another.
    ASSERT_TRUE(GV::getReward(reward));
    GV::gemAdd(0, 0, true);
    EXPECT_EQ(SaveData::_topaz, "99");
    EXPECT_EQ(GV::gems[0][0], 99);
    EXPECT_EQ(SaveData::_gemGetCount, 1) << "the lost gem was never obtained";
    EXPECT_FALSE(GV::getRewardNum());
    EXPECT_TRUE(log.contains("gem stack (0, 0) is full at 99; gem not added"));
    // Colours run from 0 to 4 and levels from 0 to 10; each pair lies one step outside.
    for (auto [c, l] : {std::pair{-1, 0}, {5, 0}, {0, -1}, {0, 11}}) {
        EXPECT_FALSE(GV::canGemAdd(c, l)) << "no gem (" << c << ", " << l << ")";
    }
}

TEST_F(GemRulesTest, PlacingGemsSetsTheirBonusesScaledBySlotLevel) {
    GV::gemAdd(4, 0, false);
    GV::gemAdd(4, 0, false);
    GV::gemEquip(4, 0, 0);
    EXPECT_EQ(SaveData::_gemSlot_00, gemId(4, 0));
    EXPECT_EQ(GV::getEquipGem(0), gemId(4, 0));
    EXPECT_EQ(SaveData::_emerald, "01");
    EXPECT_DOUBLE_EQ(GV::gemHeroDps, 0.25);

    SaveData::_gemLv = 2;
    // Writing _gemLv directly does not touch the cached bonuses, so they have to be recomputed.
    // Slot level 2 adds 5 % twice: 0.25 x 1.1 = 0.275.
    GV::reloadGemAddition();
    EXPECT_DOUBLE_EQ(GV::gemHeroDps, 0.275);

    GV::gemEquip(4, 0, 3);
    EXPECT_EQ(SaveData::_emerald, "00");
    // Gems of one colour add up across slots: 2 x 0.275.
    EXPECT_DOUBLE_EQ(GV::gemHeroDps, 0.55);
    EXPECT_EQ(GV::gemTouchDps + GV::gemCrit + GV::gemCritDps + GV::gemGold, 0);
}

TEST_F(GemRulesTest, EachColourFeedsItsOwnBonus) {
    struct ColourCase {
        int color;
        double* bonus;
        double value;
    };
    const ColourCase cases[] = {{0, &GV::gemGold, 0.15},
                                {1, &GV::gemCritDps, 0.25},
                                {2, &GV::gemCrit, 0.01},
                                {3, &GV::gemTouchDps, 0.25},
                                {4, &GV::gemHeroDps, 0.25}};
    for (const ColourCase& c : cases) {
        GV::gemAdd(c.color, 0, false);
        GV::gemEquip(c.color, 0, 0);
        EXPECT_DOUBLE_EQ(*c.bonus, c.value) << "colour " << c.color;
        // A colour and level of -1 empty the slot. The bonus must then be exactly 0, which leaves
        // the next colour a clean start in the same slot.
        GV::gemEquip(-1, -1, 0);
        EXPECT_EQ(*c.bonus, 0) << "colour " << c.color;
    }
}

// The gem that is replaced goes back to its own list, here "0001", and its bonus goes with it.
// Emptying slot 0 returns the second gem in the same way.
TEST_F(GemRulesTest, PlacingOverAGemReturnsItAndEmptyingUnlocks) {
    GV::gemAdd(0, 1, false);
    GV::gemAdd(2, 0, false);
    GV::gemEquip(0, 1, 0);
    GV::gemEquip(2, 0, 0);
    EXPECT_EQ(GV::getEquipGem(0), gemId(2, 0));
    EXPECT_EQ(SaveData::_topaz, "0001");
    EXPECT_EQ(SaveData::_amethyst, "00");
    EXPECT_DOUBLE_EQ(GV::gemCrit, 0.01);
    EXPECT_EQ(GV::gemGold, 0);

    GV::gemEquip(-1, -1, 0);
    EXPECT_EQ(GV::getEquipGem(0), -1);
    EXPECT_EQ(SaveData::_amethyst, "01");
    EXPECT_EQ(GV::gemCrit, 0);

    EXPECT_EQ(GV::getEquipGem(5), -2);
    GV::gemEquip(-1, -1, 5);
    EXPECT_EQ(GV::getEquipGem(5), -1) << "emptying a locked slot unlocks it";
}

TEST_F(GemRulesTest, PlacingsThatWouldLoseGemsAreRefused) {
    GV::gemAdd(1, 0, false);
    GV::gemEquip(1, 0, 8);  // no such slot: the gem stays held
    GV::gemEquip(3, 0, 0);  // none held
    EXPECT_EQ(SaveData::_ruby, "01");
    // Both refusals leave slot 0 open and empty, and the ruby is still in its list.
    EXPECT_EQ(GV::getEquipGem(0), -1);

    // a placed gem whose stack is full stays in its slot
    SaveData::_topaz = "99";
    // The slot is filled through the save, since a 100th gem of this kind could not be had by
    // adding. Taking it out would need room for it, and its stack is at 99.
    SaveData::_gemSlot_00 = gemId(0, 0);
    GV::init();
    GV::gemEquip(1, 0, 0);
    EXPECT_EQ(GV::getEquipGem(0), gemId(0, 0));
    EXPECT_EQ(SaveData::_ruby, "01");
    // This works because the new gem leaves the list first: 99 goes to 98, and the old gem brings
    // it back to 99.
    GV::gemEquip(0, 0, 0);  // the same gem again: one out, one in
    EXPECT_EQ(GV::getEquipGem(0), gemId(0, 0));
    EXPECT_EQ(SaveData::_topaz, "99");
}

TEST_F(GemRulesTest, SwappingSlots) {
    GV::gemAdd(1, 0, false);
    GV::gemAdd(3, 2, false);
    GV::gemEquip(1, 0, 0);
    GV::gemEquip(3, 2, 3);
    double critDps = GV::gemCritDps, touchDps = GV::gemTouchDps;

    GV::gemChange(0, 3);
    EXPECT_EQ(GV::getEquipGem(0), gemId(3, 2));
    EXPECT_EQ(GV::getEquipGem(3), gemId(1, 0));
    // Bonuses do not depend on which slot holds a gem, so a swap leaves them exactly equal.
    EXPECT_EQ(GV::gemCritDps, critDps);
    EXPECT_EQ(GV::gemTouchDps, touchDps);

    GV::gemChange(0, 1);  // slot 1 is locked
    GV::gemChange(0, 0);
    GV::gemChange(0, 9);  // no such slot: the gem must not vanish
    EXPECT_EQ(GV::getEquipGem(0), gemId(3, 2));
    EXPECT_EQ(GV::getEquipGem(1), -2);

    GV::gemChange(3, 7);
    EXPECT_EQ(GV::getEquipGem(3), gemId(1, 0)) << "slot 7 is locked";
    // Opens slot 7 in the save alone; the next change sees it without another init. Moving into an
    // empty slot leaves the source empty, not locked.
    SaveData::_gemSlot_07 = -1;
    GV::gemChange(3, 7);
    EXPECT_EQ(GV::getEquipGem(3), -1);
    EXPECT_EQ(GV::getEquipGem(7), gemId(1, 0));
}

// The gems are added out of order on purpose. Colour 0 has none of level 1, and that level must be
// left out of the list, not shown with a count of 0.
TEST_F(GemRulesTest, StacksAreListedByColourThenLevel) {
    GV::gemAdd(4, 1, false);
    GV::gemAdd(0, 2, false);
    GV::gemAdd(0, 2, false);
    GV::gemAdd(0, 0, false);
    std::vector<GV::GemCountData> stacks;
    GV::getGemCount(stacks);
    ASSERT_EQ(stacks.size(), 3u);
    EXPECT_EQ(stacks[0].color, 0);
    EXPECT_EQ(stacks[0].level, 0);
    EXPECT_EQ(stacks[0].count, 1);
    EXPECT_EQ(stacks[1].level, 2);
    EXPECT_EQ(stacks[1].count, 2);
    EXPECT_EQ(stacks[2].color, 4);
    EXPECT_EQ(stacks[2].level, 1);
}

TEST_F(GemRulesTest, Descriptions) {
    struct DescriptionCase {
        int gemLv, color, level;
        const char* text;
    };
    // The values combine the gem's level with the slot level, rounded to two decimals without
    // trailing zeros. Slot level 1 turns 15 into 15 x 1.05 = 15.75. The texts for colours 1 and 4
    // fit 25 x (5/3)^level: 69.44 at level 2 and 4134.54 at level 10. A colour or level out of
    // range gives an empty text.
    const DescriptionCase cases[] = {
        {0, 0, 0, "金币掉落提高15%"},
        {0, 2, 1, "点击暴率提高1.5%"},
        {1, 0, 0, "金币掉落提高15.75%"},
        {0, 1, 2, "暴击伤害提高69.44%"},
        {0, 4, 10, "全体英雄秒伤提高4134.54%"},
        {0, 3, 0, "点击伤害提高25%"},
        {0, 2, 0, "点击暴率提高1%"},
        {0, 5, 0, ""},
        {0, 0, 11, ""},
    };
    for (const DescriptionCase& c : cases) {
        SaveData::_gemLv = c.gemLv;
        EXPECT_EQ(GV::getGemDescription(c.color, c.level), c.text)
            << "gem (" << c.color << ", " << c.level << ") slot level " << c.gemLv;
    }
}

}  // namespace
