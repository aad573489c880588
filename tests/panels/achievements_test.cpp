// The achievement ladders: their rules on a new game, and the page over the real main layout.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/list_view.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/text.h"
#include "panels/MyAchievementMenu.h"
#include "panels/PanelFixture.h"
#include "rules/GameCounts.h"
#include "rules/GlobalVariable.h"
#include "save/SaveData.h"
#include "support/nodes.h"
#include "toolkit/findChild.h"

namespace {

using eng::Node;
using GV = GlobalVariable;
using Menu = MyAchievementMenu;

// The setter takes a change, so the wanted count is reached by its difference: going from 2 to 5
// adds 3, and going back to 0 adds a negative amount.
void setCount(int kind, int count) {
    GV::setAchievementGetCountOffset(kind, count - GV::getAchievementGetCount(kind));
}

class AchievementRules : public NewGameTest {};

TEST_F(AchievementRules, LaddersHoldTheirTiersAndTargets) {
    struct Case {
        int kind, tiers;
        double first, second, last;
    };
    const Case cases[] = {
        {0, 26, 1, 10, 95000},    {1, 13, 1, 5, 450},        {2, 19, 1, 5, 90000},
        {3, 13, 2, 3, 14},        {4, 16, 100, 500, 1e12},   {5, 16, 100, 500, 1e12},
        {6, 99, 100, 1e3, 1e294}, {7, 16, 10, 50, 4500},     {8, 12, 10, 50, 1e6},
        {9, 12, 10, 50, 1e6},     {10, 99, 100, 1e3, 1e294}, {11, 6, 1, 2, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(Menu::tierCount(c.kind), c.tiers);
        EXPECT_EQ(rules::ACHIEVEMENT_TIER_COUNTS[c.kind],
                  c.tiers);  // what a loaded save is held to
        EXPECT_EQ(Menu::target(c.kind, 0), c.first);
        EXPECT_EQ(Menu::target(c.kind, 1), c.second);
        EXPECT_EQ(Menu::target(c.kind, c.tiers - 1), c.last);
        EXPECT_EQ(Menu::target(c.kind, c.tiers), -1);
        for (int tier = 1; tier < c.tiers; ++tier) {
            EXPECT_LT(Menu::target(c.kind, tier - 1), Menu::target(c.kind, tier)) << tier;
        }
    }
    EXPECT_EQ(Menu::target(0, 8), 10000);
    EXPECT_EQ(Menu::target(2, 11), 20000);
    EXPECT_EQ(Menu::target(4, 8), 1e5);
    for (int kind : {-1, 12}) {
        EXPECT_EQ(Menu::getProgress(kind), -1);
        EXPECT_EQ(Menu::getLimit(kind), -1);
        EXPECT_FALSE(Menu::isAchievementCanGet(kind));
    }
}

// Each power of a thousand is the double nearest to it, not a product that drifted.
TEST_F(AchievementRules, PowersOfAThousandAreExact) {
    const double exact[] = {1e3, 1e24, 1e42, 1e99, 1e156, 1e201, 1e231, 1e294};
    // From tier 1 up, tier p asks for 10 to the power 3p: p = 8 gives 1e24, and p = 98, the last
    // of the 99 tiers, gives 1e294. EXPECT_EQ is needed, as EXPECT_DOUBLE_EQ would let a drift in
    // the last bits pass.
    const int powers[] = {1, 8, 14, 33, 52, 67, 77, 98};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Menu::target(6, powers[i]), exact[i]) << "1e" << 3 * powers[i];
        EXPECT_EQ(Menu::target(10, powers[i]), exact[i]) << "1e" << 3 * powers[i];
    }
}

TEST_F(AchievementRules, ATargetOfTenToTheThreeKIsReachedExactly) {
    setCount(6, 8);  // the target is 1e24
    // The largest double below 1e24, so the claim rule is tested one representable step short of
    // the target and then on it.
    GV::totalGold = std::nextafter(1e24, 0.0);
    EXPECT_FALSE(Menu::isAchievementCanGet(6));
    // The button's single-precision ratio already rounds to 1.
    EXPECT_TRUE(Menu::isClaimButtonEnabled(6));
    GV::totalGold = 1e24;
    EXPECT_TRUE(Menu::isAchievementCanGet(6));
    EXPECT_TRUE(Menu::isAchievementCanGet());
}

TEST_F(AchievementRules, ProgressOfEveryKind) {
    EXPECT_EQ(Menu::getProgress(0), 0) << "a new game";
    EXPECT_EQ(Menu::getProgress(11), 1) << "slot 3 starts unlocked";

    setHeroLevel(0, 40);
    setHeroLevel(1, 310);
    setHeroLevel(2, 12);
    setHeroLevel(4, 599);  // hired past a hero not hired yet: not walked by kind 0
    SaveData::_gemGetCount = 7;
    GV::gemAdd(2, 4, false);
    GV::killCount = 480;
    GV::hitCount = 12000;
    GV::totalGold = 2.5e6;
    SaveData::_stageIndex = 23;
    SaveData::_useSkillCount = 3;
    GV::critCount = 60;
    GV::gemEquip(-1, 0);  // slot 0 never counts
    // -1 leaves a slot open but empty, and an open slot counts with or without a gem: slots 1, 3
    // and 6 make the 3 expected of kind 11.
    GV::gemEquip(-1, 1);
    GV::gemEquip(2 + 16 * 4, 6);

    // Kind 0 adds level + 1 for each hero up to the first one not hired, less the 1 a new game
    // starts with: 41 + 311 + 13 - 1 = 364. Kind 1 counts whole 300s of level + 1 and does look
    // past the gap: 311 gives 1 and 600 gives 2. Kind 2 is the 7 set above plus the gem added;
    // kind 3 is that gem's level index 4 plus 1.
    const double expected[] = {41 + 311 + 13 - 1,     1 + 2, 8, 5, 480, 12000, 2.5e6, 23, 3, 60,
                               GV::getHeroTotalDps(), 3};
    for (int kind = 0; kind < Menu::KIND_COUNT; ++kind) {
        EXPECT_EQ(Menu::getProgress(kind), expected[kind]) << "kind " << kind;
    }
    EXPECT_GT(Menu::getProgress(10), 0);

    // Hero 3 closes the gap, so hero 4's 600 joins the sum. INT_MAX + 1 is 2147483648, beyond an
    // int, so the sum must be made in a wider type; each such hero also brings 2147483648 / 300,
    // cut to 7158278, to kind 1.
    setHeroLevel(3, INT_MAX);
    setHeroLevel(5, INT_MAX);
    EXPECT_EQ(Menu::getProgress(0), 41.0 + 311 + 13 + 2147483648.0 + 600 + 2147483648.0 - 1)
        << "no overflow";
    EXPECT_EQ(Menu::getProgress(1), 1 + 2 + 7158278 * 2);
}

TEST_F(AchievementRules, TitlesAndRewardsOfTheShownTier) {
    struct Case {
        int kind, count;
        const char* title;
        const char* reward;
    };
    // The count is the number of tiers claimed, so it is also the index of the tier shown: kind 4
    // with count 4 shows its fifth target. Large numbers are not written alike, and the exact
    // strings are held here: 5000 kills stay plain, 1e9 gold is 1B, 1e6 skill uses are 1e+06.
    const Case cases[] = {
        {0, 0, "升级英雄1次", "奖励：全体英雄秒伤提高1%"},
        {1, 4, "英雄突破50次", "奖励：全体英雄秒伤提高2%"},
        {2, 0, "获得1个宝石", "奖励10钻石"},
        {2, 18, "获得90000个宝石", "奖励2600钻石"},
        {3, 0, "获得一颗2级宝石", "奖励：全体英雄秒伤提高2%"},
        {4, 4, "杀死5000个怪物", "奖励：全体英雄秒伤提高1%"},
        {4, 5, "杀死10K个怪物", "奖励：全体英雄秒伤提高1%"},
        {5, 15, "点击1t次", "奖励：全体英雄秒伤提高1%"},
        {6, 0, "获得金币100", "奖励：金币掉落提高1%"},
        {6, 3, "获得金币1B", "奖励：金币掉落提高1%"},
        {7, 2, "通过第100关", "奖励50钻石"},
        {7, 16, "通过第4500关", "奖励50钻石"},  // climbed to the end: the last tier stays
        {8, 11, "使用技能1e+06次", "奖励：点击伤害提高1%"},
        {9, 10, "点击暴击100000次", "奖励：点击暴击率提高1%"},
        {10, 1, "总DPS达到1K", "奖励：全体英雄秒伤提高1%"},
        {11, 5, "解锁6个宝石槽", "奖励：全体英雄秒伤提高1%"},
    };
    for (const Case& c : cases) {
        setCount(c.kind, c.count);
        EXPECT_EQ(Menu::titleText(c.kind), c.title) << c.kind << "/" << c.count;
        EXPECT_EQ(Menu::rewardText(c.kind), c.reward) << c.kind << "/" << c.count;
    }
    GV::killCount = 1234;
    setCount(4, 5);
    EXPECT_EQ(Menu::progressText(4), "1.23K/10K");
}

TEST_F(AchievementRules, ClaimsPayOnceAndRecomputeTheBonuses) {
    struct Case {
        int kind, count;
        int diamonds;  // added by the claim
        double heroDps, gold, touch, crit;
    };
    // A bonus is the count after the claim times the step of its kind: kind 1 goes from 3 to 4
    // claims at 2% and gives 0.08, kind 9 from 11 to 12 at 1% and gives 0.12.
    const Case cases[] = {
        {2, 0, 10, 0, 0, 0, 0},   {7, 2, 50, 0, 0, 0, 0},    {0, 0, 0, 0.01, 0, 0, 0},
        {1, 3, 0, 0.08, 0, 0, 0}, {3, 0, 0, 0.02, 0, 0, 0},  {6, 7, 0, 0, 0.08, 0, 0},
        {8, 0, 0, 0, 0, 0.01, 0}, {9, 11, 0, 0, 0, 0, 0.12}, {11, 5, 0, 0.06, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The bonuses are recomputed from the counts, so a count left over from the case before
        // would show up in this one.
        for (int kind = 0; kind < Menu::KIND_COUNT; ++kind) setCount(kind, 0);
        setCount(c.kind, c.count);
        SaveData::_diamond = 5;
        SaveData::_save = false;
        Menu::claim(c.kind);
        EXPECT_EQ(GV::getAchievementGetCount(c.kind), c.count + 1);
        EXPECT_EQ(SaveData::_diamond, 5 + c.diamonds);
        EXPECT_TRUE(SaveData::_save);
        EXPECT_DOUBLE_EQ(GV::achievementHeroDps, c.heroDps);
        EXPECT_DOUBLE_EQ(GV::achievementGold, c.gold);
        EXPECT_DOUBLE_EQ(GV::achievementTouchDps, c.touch);
        EXPECT_DOUBLE_EQ(GV::achievementCrit, c.crit);
    }
}

// A count at or above its ladder (a damaged save's too) shows the last tier and pays nothing.
TEST_F(AchievementRules, AClimbedLadderIsDoneForGood) {
    // 19 is the length of ladder 2. INT_MAX is the extreme case, as adding 1 to it would overflow;
    // the count has to come out unchanged.
    for (int count : {19, 19 + 50, INT_MAX}) {
        SCOPED_TRACE(count);
        SaveData::_achievementGetCount_02 = count;
        SaveData::_gemGetCount = 1000000;
        SaveData::_diamond = 0;
        EXPECT_TRUE(Menu::isLadderDone(2));
        EXPECT_EQ(Menu::shownTier(2), 18);
        EXPECT_EQ(Menu::getLimit(2), 90000);
        EXPECT_FALSE(Menu::isAchievementCanGet(2));
        EXPECT_FALSE(Menu::isClaimButtonEnabled(2));
        Menu::claim(2);
        EXPECT_EQ(SaveData::_diamond, 0);
        EXPECT_EQ(GV::getAchievementGetCount(2), count);
    }
}

TEST_F(AchievementRules, ClaimableKindsAreListedFirst) {
    using Order = std::array<int, Menu::KIND_COUNT>;
    // A new game already has one gem slot of 1..7 open (slot 3).
    EXPECT_EQ(Menu::displayOrder(), (Order{11, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    SaveData::_stageIndex = 10;  // kind 7
    GV::hitCount = 100;          // kind 5
    SaveData::_gemGetCount = 1;  // kind 2
    // Each of the three values meets its ladder's first target exactly. Claimable kinds come first
    // and both groups stay in rising order, so 2, 5 and 7 go ahead of 11 and the rest close up.
    EXPECT_EQ(Menu::displayOrder(), (Order{2, 5, 7, 11, 0, 1, 3, 4, 6, 8, 9, 10}));
}

// --- the page ---------------------------------------------------------------------------------

class AchievementPage : public PanelTest {
protected:
    // r is a place on the page, not a kind; page.order tells which kind a row holds.
    Node* row(int r) const { return kt::findChild(root, "success_" + std::to_string(r)); }
    eng::ui::Button* get(int r) const { return nodeOf<eng::ui::Button>(row(r), "get"); }
    float bar(int r) const {
        return nodeOf<eng::ui::LoadingBar>(row(r), "successBar_2")->getPercent();
    }
    std::string icon(int r) const {
        return nodeOf<eng::ui::ImageView>(row(r), "head")->getPicture().getName();
    }
    // Brings the row into view, taps its button and runs the frame that serves it.
    void claimRow(int r) {
        auto* list = nodeOf<eng::ui::ListView>(root, "success_di");
        // The layout comes before the jump so that the jump works on current row positions. The
        // jump itself matters because the tap lands on a point of the screen, where a row scrolled
        // out of view could not take it.
        list->doLayout();
        list->jumpToItem(r);
        tapOn(get(r));
        frame({&page});
    }

    // Declared before page, as members are built in this order and page takes root; the layout
    // comes from the PanelTest constructor, which has run by then.
    Node* root = layoutNode("Ui_success");
    MyAchievementMenu page{root};
};

TEST_F(AchievementPage, ANewGameShowsTheFirstTiersLocked) {
    page.show();
    frame({&page});
    EXPECT_TRUE(page.isShowing());
    // Row 0: the open gem slot 3 is already worth a claim; then the kinds in order.
    EXPECT_EQ(textUnder(row(0), "name"), "解锁1个宝石槽");
    EXPECT_EQ(icon(0), "success_ico_12.png");
    EXPECT_TRUE(get(0)->isEnabled());
    EXPECT_EQ(textUnder(row(1), "name"), "升级英雄1次");
    EXPECT_EQ(textUnder(row(1), "successnum"), "0/1");
    EXPECT_EQ(textUnder(row(1), "dmg"), "奖励：全体英雄秒伤提高1%");
    EXPECT_EQ(icon(1), "success_ico_01.png");
    EXPECT_EQ(bar(1), 0);
    EXPECT_FALSE(get(1)->isEnabled());
    EXPECT_EQ(get(1)->getDisabledPicture().getName(), "success_button_locked.png");
    // With kind 11 on top, every other kind sits one row below its number, so row 11 holds kind
    // 10.
    EXPECT_EQ(textUnder(row(11), "name"), "总DPS达到100");
    EXPECT_EQ(textUnder(root, "Text_1"), "0%");
}

TEST_F(AchievementPage, ClaimsKeepTheOrderOfTheShowAndRedrawEveryRow) {
    SaveData::_gemGetCount = 5;    // kind 2, tiers 0 and 1
    GV::hitCount = 250;            // kind 5, tier 0
    // Count 15 leaves only the last of the 16 tiers, whose target of 4500 the stage below just
    // meets.
    setCount(7, 15);               // kind 7's last tier
    SaveData::_stageIndex = 4500;  // reached
    page.show();
    frame({&page});
    EXPECT_EQ(page.order[0], 2);
    EXPECT_EQ(page.order[1], 5);
    EXPECT_EQ(page.order[2], 7);
    EXPECT_EQ(page.order[3], 11);
    EXPECT_TRUE(get(0)->isEnabled());
    // 250 hits against a target of 100: the bar stops at 100.
    EXPECT_EQ(bar(1), 100);

    claimRow(0);  // kind 2, tier 0: 10 diamonds
    EXPECT_EQ(SaveData::_diamond, 10);
    EXPECT_EQ(textUnder(row(0), "name"), "获得5个宝石") << "kind 2 keeps its row";
    EXPECT_EQ(textUnder(row(0), "dmg"), "奖励20钻石");
    EXPECT_TRUE(get(0)->isEnabled());
    claimRow(0);
    EXPECT_EQ(SaveData::_diamond, 30);
    EXPECT_FALSE(get(0)->isEnabled()) << "the next tier asks for 10 gems";
    EXPECT_EQ(page.order[0], 2);

    claimRow(2);  // kind 7's last tier: 50 diamonds, then the ladder is done
    EXPECT_EQ(SaveData::_diamond, 80);
    EXPECT_FALSE(get(2)->isEnabled());
    EXPECT_EQ(get(2)->getDisabledPicture().getName(), "success_button_done.png");
    EXPECT_EQ(textUnder(row(2), "name"), "通过第4500关");

    claimRow(1);  // kind 5 grants 1% to every hero: the bonus line follows at once
    EXPECT_EQ(textUnder(root, "Text_1"), "1%");
    EXPECT_DOUBLE_EQ(GV::achievementHeroDps, 0.01);

    // Progress made while the page is open shows within a second, in the same rows.
    GV::killCount = 100;
    // 61 frames are just over one second, so a redraw made once a second has happened. The order
    // is still that of the show: after 2, 5, 7 and 11 come 0, 1, 3 and 4, which puts kind 4 in row
    // 7.
    frames(61, {&page});
    EXPECT_EQ(textUnder(row(7), "successnum"), "100/100");
    EXPECT_TRUE(get(7)->isEnabled());
    EXPECT_EQ(page.order[7], 4);
    page.show();
    // The claims above left kinds 2, 5 and 7 with nothing to collect, so kind 4 now leads, ahead
    // of 11.
    EXPECT_EQ(page.order[0], 4) << "a new show sorts again";
}

}  // namespace
