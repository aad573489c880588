// The hero level-up panel over the real main layout, pressed the way a finger does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "mainscreen/MyLvUp.h"
#include "mainscreen/MyMainMenu.h"
#include "panels/PanelFixture.h"
#include "rules/GlobalVariable.h"
#include "save/SaveData.h"
#include "support/nodes.h"
#include "toolkit/findChild.h"

namespace {

using eng::Node;

// Far more gold than the price tables here call for, so the gates and the size of the button, not
// the purse, decide where a purchase ends.
constexpr double PLENTY = 1e30;

// Drives a MyLvUp over the "Ui_lv_up" layout. Helpers find nodes by name on each call, and a press
// takes two steps: a tap that leaves a request and a panel frame that carries it out.
class LevelUp : public PanelTest {
protected:
    void open() {
        panel.show();
        frame();
    }
    Node* row(int hero) const { return kt::findChild(panelNode, "hero_" + std::to_string(hero)); }
    Node* inRow(int hero, const std::string& name) const { return kt::findChild(row(hero), name); }
    Node* dialog() const { return kt::findChild(panelNode, "erji"); }
    Node* page(const char* name) const { return kt::findChild(dialog(), name); }

    // Brings the row into the list's view, taps one of its nodes and runs the frame that
    // serves the press.
    void pressInRow(int hero, Node* node) {
        // The layout has to run before the jump, since rows shown or hidden since the last one
        // change where the others stand. The hero number doubles as the index of the item in the
        // list, and the tap needs the row inside the visible area to land.
        auto* list = nodeOf<eng::ui::ListView>(panelNode, "hero_di");
        list->doLayout();
        list->jumpToItem(hero);
        tapOn(node);
        frame({&panel});
    }
    void press(int hero, const std::string& name) { pressInRow(hero, inRow(hero, name)); }
    void pressSkill(int hero, int slot) {
        pressInRow(hero, kt::findChild(inRow(hero, "skill_" + std::to_string(slot)), "Button_4"));
    }

    // A hero at a level, with every hero before it hired, so its row is in the list.
    static void reach(int hero, int level) {
        // Starts at 1, so hero 0 is left alone. Only heroes below level 0, meaning not hired, are
        // raised; levels set earlier stay. For example, reach(5, -1) hires heroes 1 to 4 at level
        // 0 and leaves 5 as the next to hire.
        for (int before = 1; before < hero; ++before) {
            if (GlobalVariable::getHeroLv(before) < 0) setHeroLevel(before, 0);
        }
        setHeroLevel(hero, level);
    }

    // Gold that buys exactly `count` levels of a hero from its level now.
    static double priceOfLevels(int hero, int count) {
        // getHeroCost prices the next level from the hero's current one, so the level is walked
        // upward and put back afterwards. For hero 0 at level 10 and a count of 3, the prices at
        // 10, 11 and 12 are added and the hero ends at 10 again.
        const int start = GlobalVariable::getHeroLv(hero);
        double total = 0;
        for (int i = 0; i < count; ++i) {
            setHeroLevel(hero, start + i);
            total += GlobalVariable::getHeroCost(hero);
        }
        setHeroLevel(hero, start);
        return total;
    }

    // Declared before the panel because members are initialised in order of declaration and the
    // panel's constructor takes this node.
    Node* panelNode = layoutNode("Ui_lv_up");
    MyLvUp panel{panelNode};
};

// With heroes 1 and 2 hired, hero 3 is the next to hire, so rows 0 to 3 are shown and the rest
// stay hidden.
TEST_F(LevelUp, ListsTheHiredHeroesAndTheNextToHire) {
    setHeroLevel(1, 4);
    setHeroLevel(2, 0);
    open();
    for (int hero = 0; hero < 9; ++hero) {
        ASSERT_NE(row(hero), nullptr) << "row " << hero;
        EXPECT_EQ(row(hero)->isVisible(), hero <= 3) << "row " << hero;
        // A hidden row keeps its node but shrinks to nothing, so it takes up no room in the list.
        const eng::Size size = hero <= 3 ? eng::Size{677, 220} : eng::Size{0, 0};
        EXPECT_EQ(row(hero)->getContentSize(), size) << "row " << hero;
    }
    EXPECT_EQ(panel.shownRows, 4);
    EXPECT_EQ(textOf(row(0), "name"), MyMainMenu::heroNames[0]);
    EXPECT_EQ(textOf(row(3), "name"), MyMainMenu::heroNames[3]);
    // Levels are stored from 0 and shown from 1: a stored 4 reads "Lv.5".
    EXPECT_EQ(textOf(row(1), "level"), "Lv.5");
    // Hero 0 is labelled with damage per click, the companions with damage per second, so the
    // suffix differs between rows.
    EXPECT_EQ(textOf(row(0), "dmg"),
              GlobalVariable::doubleToString(GlobalVariable::getHeroDps(0)) + "/点击伤害");
    EXPECT_EQ(textOf(row(1), "dmg"),
              GlobalVariable::doubleToString(GlobalVariable::getHeroDps(1)) + "/秒伤");
    EXPECT_EQ(textOf(panelNode, "Text_1"),
              GlobalVariable::doubleToString(GlobalVariable::getHeroTotalDps()));
    // The main hero has no share of the companions' damage, so both share labels are hidden in row
    // 0.
    EXPECT_FALSE(visible(row(0), "dmg_0"));
    EXPECT_FALSE(visible(row(0), "dmg_1"));
    EXPECT_TRUE(visible(row(1), "dmg_1"));

    // Row 3 offers the hire alone, at the hire price.
    auto* hire = dynamic_cast<eng::ui::Button*>(inRow(3, "levelup_02"));
    ASSERT_NE(hire, nullptr);
    EXPECT_TRUE(hire->isVisible());
    EXPECT_FALSE(visible(row(3), "levelup_01"));
    EXPECT_FALSE(visible(row(3), "x10"));
    EXPECT_FALSE(visible(row(3), "x100"));
    EXPECT_EQ(hire->getNormalPicture().getName(), "menu_levelup_21.png");
    EXPECT_EQ(hire->getPressedPicture().getName(), "menu_levelup_22.png");
    EXPECT_EQ(textOf(hire, "Text_9"), GlobalVariable::doubleToString(1500));
    // The rows shown are laid out one under the other from the list's top.
    for (int hero = 1; hero <= 3; ++hero) {
        // The y axis points up, so a row further down the list has the smaller y.
        EXPECT_LT(row(hero)->getPositionY(), row(hero - 1)->getPositionY()) << "row " << hero;
    }
}

TEST_F(LevelUp, SharesOfTheHeroesAddUpToTheWhole) {
    setHeroLevel(1, 30);
    setHeroLevel(2, 12);
    setHeroLevel(3, 3);
    open();
    double sum = 0;
    for (int hero = 1; hero <= 3; ++hero) {
        const std::string share = textOf(row(hero), "dmg_1");
        ASSERT_EQ(share.back(), '%') << share;
        const std::string number = share.substr(0, share.size() - 1);
        const auto dot = number.find('.');
        // The dot and one digit make two characters: in "12.5" the size is 4 and the dot sits at
        // 2. A whole number has no dot at all.
        EXPECT_TRUE(dot == std::string::npos || number.size() - dot == 2)
            << "one decimal at most: " << share;
        sum += std::atof(number.c_str());
    }
    // Rounding to one decimal moves a share by at most 0.05, so three shares can miss 100 by 0.15
    // together.
    EXPECT_NEAR(sum, 100, 0.15);
    // The next to hire has no damage yet: a share of nothing.
    EXPECT_EQ(textOf(row(4), "dmg_1"), "0%");
}

// The whole is zero here, so a bare division would be 0/0; the label still has to read as a plain
// zero.
TEST_F(LevelUp, TheShareOfNoDamageAtAllIsNothing) {
    open();  // only hero 1 to hire: the companions deal nothing yet
    EXPECT_EQ(textOf(row(1), "dmg_1"), "0%");
}

// A purchase pressed on a row, from a level and an amount of gold.
struct Purchase {
    // Used as the test's name in the suite, so it must be unique and made of letters and digits
    // only.
    const char* what;
    int hero;
    // The stored level, one below the one shown; -1 is a hero not hired yet.
    int level;
    double gold;  // < 0: exactly the price of -gold levels
    const char* button;
    int levelAfter;
    // When set, the dialog must open on Panel_2 and the level must stay as it was.
    bool notEnoughGold;
};

// Found by GoogleTest through argument-dependent lookup, so it has to sit in the same namespace as
// the struct. It makes a failure name the case.
void PrintTo(const Purchase& p, std::ostream* out) {
    *out << p.what;
}

class LevelUpPurchases : public LevelUp, public testing::WithParamInterface<Purchase> {};

TEST_P(LevelUpPurchases, BuyUpToTheNextGateAndKeepWhatWasBought) {
    const Purchase& p = GetParam();
    reach(p.hero, p.level);
    // Comes after reach, because priceOfLevels starts counting from the level the hero has at that
    // moment.
    GlobalVariable::gold = p.gold < 0 ? priceOfLevels(p.hero, static_cast<int>(-p.gold)) : p.gold;
    open();
    press(p.hero, p.button);
    EXPECT_EQ(GlobalVariable::getHeroLv(p.hero), p.levelAfter);
    EXPECT_EQ(dialog()->isVisible(), p.notEnoughGold);
    if (p.notEnoughGold) {
        EXPECT_TRUE(page("Panel_2")->isVisible());
        EXPECT_FALSE(page("Panel_1")->isVisible());
    }
    // The request is cleared once served, whether or not anything was bought; otherwise the next
    // frame would buy again.
    EXPECT_EQ(panel.request, MyLvUp::NO_REQUEST);
    EXPECT_EQ(textOf(row(p.hero), "level"), "Lv." + std::to_string(p.levelAfter + 1));
}

// A purchase ends at the nearest of three limits: the button's count, the gold and the gate. Hero
// 0 at 5 pressing x10 would reach 15 but stops at gate 8; from 9 the gate is 23, so the same
// button gets its full ten, to 19. Hero 4 at 299 would reach 309 and stops at 308. Passing a gate
// takes a press on levelup_02, which buys that one level. Without gold for even the first level,
// nothing changes and the dialog opens.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelUpPurchases,
    testing::Values(
        Purchase{"OneLevel", 0, 0, 6, "levelup_01", 1, false},
        Purchase{"TenStopAtTheSkillGate", 0, 5, PLENTY, "x10", 8, false},
        Purchase{"TheGateAlone", 0, 8, PLENTY, "levelup_02", 9, false},
        Purchase{"TenPastTheGateStopAtTheNext", 0, 9, PLENTY, "x10", 19, false},
        Purchase{"TenWithGoldForThree", 0, 10, -3, "x10", 13, false},
        Purchase{"HundredWithGoldForThree", 3, 30, -3, "x100", 33, false},
        Purchase{"NoGoldForTheFirstLevel", 0, 3, 0, "levelup_01", 3, true},
        Purchase{"NoGoldForTheFirstOfTen", 2, 40, 1, "x10", 40, true},
        Purchase{"HundredStopsAtTheBreakthrough", 4, 297, PLENTY, "x100", 298, false},
        Purchase{"TheBreakthrough", 4, 298, PLENTY, "levelup_02", 299, false},
        Purchase{"TenAfterTheBreakthroughStopAtTheNextBlock", 4, 299, PLENTY, "x10", 308, false},
        Purchase{"MainHeroPastTheLastSkillHasNoGate", 0, 249, PLENTY, "x100", 349, false},
        Purchase{"HireWithoutGold", 5, -1, 0, "levelup_02", -1, true}),
    [](const testing::TestParamInfo<Purchase>& info) { return info.param.what; });

// From 297 the x100 button gets one level, to gate 298, where levelup_02 replaces levelup_01 until
// it is pressed.
TEST_F(LevelUp, TheBreakthroughRowAndTheThresholdsOfTheNextBlock) {
    setHeroLevel(1, 297);
    GlobalVariable::gold = PLENTY;
    open();
    press(1, "x100");
    auto* gateButton = dynamic_cast<eng::ui::Button*>(inRow(1, "levelup_02"));
    ASSERT_TRUE(gateButton->isVisible());
    EXPECT_EQ(gateButton->getNormalPicture().getName(), "menu_levelup_23.png");
    EXPECT_EQ(gateButton->getPressedPicture().getName(), "menu_levelup_24.png");
    EXPECT_FALSE(visible(row(1), "levelup_01"));

    press(1, "levelup_02");
    ASSERT_EQ(GlobalVariable::getHeroLv(1), 299);
    EXPECT_FALSE(gateButton->isVisible());
    EXPECT_TRUE(visible(row(1), "levelup_01"));
    // Thresholds are shown levels. "lv310" is stored level 309, so the gate before it is 308, the
    // last level that can be reached without levelup_02.
    const std::vector<std::string> thresholds = {"lv310", "lv325", "lv350", "lv400",
                                                 "lv450", "lv500", "lv600"};
    for (int slot = 0; slot < 7; ++slot) {
        Node* skill = inRow(1, "skill_" + std::to_string(slot));
        EXPECT_EQ(textOf(skill, "Text_10"), thresholds[slot]) << "slot " << slot;
        EXPECT_TRUE(visible(skill, "Text_10_0"));
        // A locked skill is tinted grey; unlocking it restores white.
        EXPECT_EQ(kt::findChild(skill, "Image_4")->getColor(), (eng::Color3B{127, 127, 127}));
    }
}

TEST_F(LevelUp, TheMainHerosSkillGateAndItsSlots) {
    setHeroLevel(0, 8);
    GlobalVariable::gold = PLENTY;
    open();
    auto* gateButton = dynamic_cast<eng::ui::Button*>(inRow(0, "levelup_02"));
    ASSERT_TRUE(gateButton->isVisible());
    EXPECT_EQ(gateButton->getNormalPicture().getName(), "menu_levelup_03.png");
    EXPECT_EQ(gateButton->getPressedPicture().getName(), "menu_levelup_04.png");
    Node* first = inRow(0, "skill_0");
    EXPECT_EQ(textOf(first, "Text_10"), "lv10");
    EXPECT_EQ(nodeOf<eng::ui::ImageView>(first, "Image_4")->getPicture().getName(), "skill_01.png");

    press(0, "levelup_02");
    // Stored level 9 is shown as 10, which meets "lv10", so the first slot loses its labels and
    // its grey while the later slots keep their thresholds.
    EXPECT_EQ(GlobalVariable::getHeroLv(0), 9);
    EXPECT_FALSE(visible(first, "Text_10"));
    EXPECT_FALSE(visible(first, "Text_10_0"));
    EXPECT_EQ(kt::findChild(first, "Image_4")->getColor(), eng::Color3B::WHITE);
    EXPECT_EQ(textOf(inRow(0, "skill_1"), "Text_10"), "lv25");
    EXPECT_EQ(textOf(inRow(0, "skill_6"), "Text_10"), "lv250");
}

TEST_F(LevelUp, HiringClosesThePanel) {
    // Heroes 1 and 2 must be hired for row 3 to be the one on offer. The gold is exactly the
    // price, so it must end at zero.
    setHeroLevel(1, 0);
    setHeroLevel(2, 0);
    GlobalVariable::gold = 1500;
    open();
    press(3, "levelup_02");
    EXPECT_EQ(GlobalVariable::getHeroLv(3), 0);
    EXPECT_EQ(GlobalVariable::gold, 0);
    EXPECT_FALSE(panel.isShowing());
    EXPECT_TRUE(SaveData::_save);
}

TEST_F(LevelUp, PricesTurnWhiteOnceTheGoldIsThereWithinASecond) {
    open();
    auto* price = nodeOf<eng::ui::Text>(inRow(0, "levelup_01"), "Text_9");
    EXPECT_EQ(price->getString(), "6");
    EXPECT_EQ(price->getTextColor(), (eng::Color4B{255, 0, 0, 255}));
    GlobalVariable::gold = 6;  // earned while the panel is open
    // These 30 frames fall short of the periodic redraw, so the price stays red although the gold
    // is there; the next 31 carry the count past it.
    frames(30, {&panel});
    EXPECT_EQ(price->getTextColor(), (eng::Color4B{255, 0, 0, 255})) << "redrawn once a second";
    frames(31, {&panel});
    EXPECT_EQ(price->getTextColor(), eng::Color4B::WHITE);
}

TEST_F(LevelUp, ThePriceSinksWhilePressedAndOnlyAReleaseOnTheButtonBuys) {
    GlobalVariable::gold = PLENTY;
    open();
    Node* button = inRow(0, "levelup_01");
    Node* price = kt::findChild(button, "Text_9");
    // Measured before any press or drag, and used again later, which works only while the list is
    // at its top.
    const eng::Vec2 centre = centreOf(button);

    pressOn(button);
    // The label rests at 30.97 and sinks by 4 while the button is held.
    EXPECT_FLOAT_EQ(price->getPositionY(), 26.97f);
    app.move(centre + eng::Vec2{4, 0});  // a finger never keeps quite still
    EXPECT_FLOAT_EQ(price->getPositionY(), 26.97f);
    app.cancelTouches();
    EXPECT_FLOAT_EQ(price->getPositionY(), 30.97f);

    pressOn(button);
    app.move(centre + eng::Vec2{0, 200});  // the list takes the drag over
    EXPECT_FLOAT_EQ(price->getPositionY(), 30.97f);
    releaseAt(centre + eng::Vec2{0, 200});
    // Runs the panel once more so that a request wrongly left by the drag would be served and show
    // up in the level.
    frame({&panel});
    EXPECT_EQ(GlobalVariable::getHeroLv(0), 0);

    panel.show();  // back to the list's top
    pressOn(button);
    releaseAt(centre);
    // The label rises on the release itself, while the level is bought only in the frame that
    // follows.
    EXPECT_FLOAT_EQ(price->getPositionY(), 30.97f);
    frame({&panel});
    EXPECT_EQ(GlobalVariable::getHeroLv(0), 1);
}

// Closing has to drop the pending request. Were it kept, the frame after reopening would serve x10
// and take hero 0 from 0 to gate 8.
TEST_F(LevelUp, APressLeftOnAClosedPanelIsNotServedWhenItOpensAgain) {
    GlobalVariable::gold = PLENTY;
    open();
    tapOn(inRow(0, "x10"));
    tapOn(kt::findChild(panelNode, "close"));  // before the frame that would serve it
    frame({&panel});
    EXPECT_FALSE(panel.isShowing());
    open();
    frame({&panel});
    EXPECT_EQ(GlobalVariable::getHeroLv(0), 0);
}

TEST_F(LevelUp, OpeningAgainLaysOutAndScrollsToTheTop) {
    for (int hero = 1; hero <= 8; ++hero) setHeroLevel(hero, 0);
    open();
    auto* list = nodeOf<eng::ui::ListView>(panelNode, "hero_di");
    // Scrolled away from the top first, so that the position checked below can only come from
    // show().
    list->jumpToBottom();
    panel.close();
    panel.show();
    // The container's position is that of its lower edge, so its top meets the list's top at this
    // difference, which is negative when the rows are taller than the list.
    const float top = list->getContentSize().height - list->getInnerContainerSize().height;
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, top);
    EXPECT_EQ(panel.shownRows, 9);
    EXPECT_FALSE(dialog()->isVisible());
}

// The skill page of a slot: its name, what it does and when it unlocks.
struct SkillPage {
    int hero;
    int slot;
    // The stored level: 249 is shown as 250 and so meets a threshold of 250.
    int level;
    const char* name;
    const char* effect;
    const char* condition;  // "" when unlocked
};

void PrintTo(const SkillPage& s, std::ostream* out) {
    *out << "hero " << s.hero << " slot " << s.slot << " at " << s.level;
}

class LevelUpSkillPages : public LevelUp, public testing::WithParamInterface<SkillPage> {};

TEST_P(LevelUpSkillPages, ShowTheSkillOfTheSlot) {
    const SkillPage& s = GetParam();
    reach(s.hero, s.level);
    open();
    pressSkill(s.hero, s.slot);
    Node* skillPage = page("Panel_1");
    ASSERT_TRUE(dialog()->isVisible());
    EXPECT_TRUE(skillPage->isVisible());
    EXPECT_FALSE(page("Panel_2")->isVisible());
    EXPECT_EQ(textOf(skillPage, "Text_2"), s.name);
    EXPECT_EQ(textOf(skillPage, "Text_3"), s.effect);
    // A locked slot shows its condition in Text_4 and hides Button_3; an unlocked one does the
    // reverse.
    const bool locked = *s.condition != '\0';
    EXPECT_EQ(visible(skillPage, "Text_4"), locked);
    EXPECT_EQ(visible(skillPage, "Button_3"), !locked);
    if (locked) {
        EXPECT_EQ(textOf(skillPage, "Text_4"), s.condition);
    }
    EXPECT_EQ(GlobalVariable::getHeroLv(s.hero), s.level) << "a skill page buys nothing";
}

// The rows sit on both sides of the thresholds: hero 1 at stored level 9 already has the skill of
// level 10, while at 10 the breakthrough of level 300 is still locked.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelUpSkillPages,
    testing::Values(
        SkillPage{0, 0, 0, "集中火力", "每秒自动点击10次，持续30秒", "[剑士]达到10级开启"},
        SkillPage{0, 6, 249, "贪婪", "每次点击额外获得怪物10%的金币掉落，持续30秒", ""},
        SkillPage{1, 0, 9, "自身强化", "自身秒伤提高100%", ""},
        SkillPage{1, 6, 10, "突破", "突破后英雄自身秒伤大幅提升", "[炎法师]达到300级开启"},
        SkillPage{2, 3, 10, "献祭", "全体英雄秒伤的0.5%转化为点击伤害", "[弓箭手]达到100级开启"},
        SkillPage{3, 5, 199, "精准打击", "点击暴击率提高2%", ""},
        SkillPage{7, 2, 0, "自身强化", "自身秒伤提高600%", "[舞姬]达到50级开启"},
        // The first block decides: a level past 300 has every slot of its first block.
        SkillPage{4, 4, 320, "能量爆发", "暴击伤害提高5%", ""}));

// Each page has its own closing button. Either one closes the dialog alone and leaves the panel
// open.
TEST_F(LevelUp, DialogButtonsCloseTheirPage) {
    open();
    pressSkill(0, 0);
    tapOn(kt::findChild(page("Panel_1"), "Button_1"));
    EXPECT_FALSE(dialog()->isVisible());

    press(0, "x100");  // no gold
    ASSERT_TRUE(page("Panel_2")->isVisible());
    tapOn(kt::findChild(page("Panel_2"), "Button_24"));
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_TRUE(panel.isShowing());
}

// Only hiring counts. With hero 1 hired, 50 gold would pay for a level of hero 0, which costs 6,
// yet the answer is false until the 175 for hero 2 is there. Holding exactly the price is enough.
TEST_F(LevelUp, CanOperationWhenANewHeroIsAffordable) {
    EXPECT_FALSE(panel.canOperation());
    GlobalVariable::gold = 50;
    EXPECT_TRUE(panel.canOperation());
    setHeroLevel(1, 0);
    EXPECT_FALSE(panel.canOperation()) << "hero 2 costs 175";
    GlobalVariable::gold = 175;
    EXPECT_TRUE(panel.canOperation());
}

// gate is called on the class, so no panel or layout is needed.
TEST(LevelUpGate, Table) {
    struct Case {
        int hero, lv, gate;
    };
    // A gate is the level at which ordinary buying stops, and a hero standing on it gets that same
    // level back: 8 gives 8, and 9 gives 23. Hero 0 runs out of gates after 248. Companions go on
    // in blocks of 300: past 298 the next gate is 308, past 598 it is 608. A companion not yet
    // hired is held at -1, so the hire itself is a gate.
    const Case cases[] = {
        {0, 0, 8},
        {0, 8, 8},
        {0, 9, 23},
        {0, 200, 248},
        {0, 248, 248},
        {0, 249, MyLvUp::NO_GATE},
        {0, 900, MyLvUp::NO_GATE},
        {1, -1, -1},
        {1, 0, 8},
        {1, 8, 8},
        {1, 9, 23},
        {1, 198, 198},
        {1, 199, 298},
        {1, 297, 298},
        {1, 298, 298},
        {1, 299, 308},
        {1, 307, 308},
        {8, 598, 598},
        {8, 599, 608},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MyLvUp::gate(c.hero, c.lv), c.gate) << "hero " << c.hero << " lv " << c.lv;
    }
}

}  // namespace
