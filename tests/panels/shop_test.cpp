// The shop: every order, what it costs and what it brings, and the orders it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "mainscreen/MyMainMenu.h"
#include "panels/MyMessage.h"
#include "panels/MyShop.h"
#include "panels/PanelFixture.h"
#include "panels/PriceButton.h"
#include "rules/GlobalVariable.h"
#include "save/SaveData.h"
#include "support/nodes.h"
#include "toolkit/findChild.h"

namespace {

using GV = GlobalVariable;

// A list shorter than the asked level counts as holding none, so a test can ask for level index 3
// even after the gems were cleared. The index starts at 0: index 3 is the gem the pop-up calls
// level 4.
int held(int color, int level) {
    const std::vector<int>& list = GV::gems[color];
    return level < static_cast<int>(list.size()) ? list[level] : 0;
}

// Sums over all colors and levels, which lets the tests count random gems without knowing which
// ones were drawn.
int heldTotal() {
    int total = 0;
    for (const auto& list : GV::gems) {
        for (int count : list) total += count;
    }
    return total;
}

class Shop : public PanelTest {
protected:
    // Both values are static and outlive a test, so they are reset here; otherwise an earlier
    // test's message or pop-ups would be counted in the next one.
    Shop() {
        MyMainMenu::_messageType = -1;
        GV::rewardDatas.clear();
    }
    // Two codes share a row, and the code's parity picks the button: code 4 is row 2 with
    // Button_1_0, code 5 is row 2 with Button_1_1. Row 0 has a single button under another name,
    // so it is handled first.
    eng::Node* goods(int code) const {
        const int row = code / 2;
        eng::Node* rowNode = kt::findChild(root, "Image_12_" + std::to_string(row));
        const char* name = row == 0 ? "Button_1" : code % 2 == 0 ? "Button_1_0" : "Button_1_1";
        return kt::findChild(rowNode, name);
    }
    std::string textIn(int row, const std::string& name) const {
        return textOf(kt::findChild(root, "Image_12_" + std::to_string(row)), name);
    }
    // The player scrolls the goods into view and taps the button; the next frame serves the
    // order.
    void order(int code) {
        auto* list = nodeOf<eng::ui::ScrollView>(root, "libao");
        // code / 2 is an integer division, giving rows 0 to 7, which are spread over 0 to 100
        // percent: code 15 is row 7 and scrolls to 100, code 4 is row 2 and scrolls to about 28.6.
        list->jumpToPercentVertical(code / 2 * 100.0f / 7);
        tapOn(goods(code));
        frame({&shop});
    }
    // The balance is set before show() and the frame, so that the panel draws it. The save flag is
    // cleared last: when a test later finds it raised, the order did it and not the opening.
    void open(int diamonds) {
        SaveData::_diamond = diamonds;
        SaveData::_totalDiamondConsume = 0;
        shop.show();
        frame({&shop});
        SaveData::_save = false;
    }

    // Must stay declared before shop, since members are initialised in this order and shop is
    // built from root.
    eng::Node* root = layoutNode("Ui_shop");
    MyShop shop{root};
};

TEST_F(Shop, ShowsTheItemPageWithTheOffers) {
    open(1234);
    EXPECT_TRUE(shop.isShowing());
    EXPECT_TRUE(kt::findChild(root, "libao")->isVisible());
    auto* tab = nodeOf<eng::ui::Widget>(kt::findChild(root, "Image_2"), "Button_1_0");
    EXPECT_FALSE(tab->isEnabled()) << "the current tab";
    EXPECT_EQ(textOf(root, "Text_1"), "1234");
    EXPECT_EQ(textIn(0, "font_1_0"), "（" + GV::doubleToString(500000) + "）");
    const int colors[] = {4, 3, 2, 1, 0};
    // Rows 3 to 7 offer the gems from color 4 down to color 0, all at level index 3: row 3 reads
    // colors[0], which is 4, and row 7 reads colors[4], which is 0.
    for (int row = 3; row < 8; ++row) {
        EXPECT_EQ(textIn(row, "font_1_0"), GV::getGemDescription(colors[row - 3], 3)) << row;
    }
}

// Code 0 is left to the gold test, because what it brings depends on the heroes. In this table the
// order for ten costs nine times the single one: 9 x 300 = 2700 and 9 x 2800 = 25200.
TEST_F(Shop, EveryOrderCostsItsPriceAndBringsItsGoods) {
    struct Case {
        int code;
        int price;
        int essence;       // gem essence it adds
        int color, level;  // the gem it adds (level index), -1 none or random
        int gems;          // gems it adds
        // Code 5 draws ten random gems and shows a pop-up for each, while ten gems of one kind
        // share a single pop-up.
        int popUps;
    };
    const Case cases[] = {
        {2, 300, 1, -1, -1, 0, 1},    {3, 2700, 10, -1, -1, 0, 1}, {4, 300, 0, -1, -1, 1, 1},
        {5, 2700, 0, -1, -1, 10, 10}, {6, 2800, 0, 4, 3, 1, 1},    {7, 25200, 0, 4, 3, 10, 1},
        {8, 2800, 0, 3, 3, 1, 1},     {9, 25200, 0, 3, 3, 10, 1},  {10, 2800, 0, 2, 3, 1, 1},
        {11, 25200, 0, 2, 3, 10, 1},  {12, 2800, 0, 1, 3, 1, 1},   {13, 25200, 0, 1, 3, 10, 1},
        {14, 2800, 0, 0, 3, 1, 1},    {15, 25200, 0, 0, 3, 10, 1},
    };
    for (const Case& c : cases) {
        // The shop and its static state serve every case in turn, so holdings, pop-ups and essence
        // start afresh each time.
        GV::gems = {};
        GV::rewardDatas.clear();
        SaveData::_gemCount = 5;
        // Seven diamonds more than the price, so that a wrong charge shows both in the balance and
        // in the label redrawn below.
        open(c.price + 7);
        order(c.code);
        EXPECT_EQ(SaveData::_diamond, 7) << c.code;
        EXPECT_EQ(SaveData::_totalDiamondConsume, c.price) << c.code;
        EXPECT_TRUE(SaveData::_save) << c.code;
        EXPECT_EQ(SaveData::_gemCount, 5 + c.essence) << c.code;
        EXPECT_EQ(heldTotal(), c.gems) << c.code;
        // For random gems only the total above can be checked.
        if (c.color >= 0) {
            EXPECT_EQ(held(c.color, c.level), c.gems) << c.code;
        }
        EXPECT_EQ(static_cast<int>(GV::rewardDatas.size()), c.popUps) << c.code;
        // Serving an order must also clear it, as the same shop goes on to the next case.
        EXPECT_EQ(shop.pendingOrder, MyShop::NO_ORDER);
        EXPECT_EQ(textOf(root, "Text_1"), "7") << "redrawn after the order";
    }
}

TEST_F(Shop, TenYellowGemsShowOnePopUp) {
    // Exactly the price: a balance equal to the cost is enough.
    open(25200);
    order(15);
    EXPECT_EQ(held(0, 3), 10);
    ASSERT_EQ(GV::rewardDatas.size(), 1u);
    EXPECT_EQ(GV::rewardDatas.front().icon, "gem_01_04.png");
    EXPECT_EQ(GV::rewardDatas.front().text, "4级黄宝石x10");
    EXPECT_EQ(GV::rewardDatas.front().position, eng::Vec2(195, 68));
}

TEST_F(Shop, RandomGemsAreOfLevelOneToThree) {
    // Pays for exactly five orders of ten gems, giving fifty draws to look at.
    open(2700 * 5);
    for (int k = 0; k < 5; ++k) order(5);
    EXPECT_EQ(heldTotal(), 50);
    // Index 3 would be the first level above the three allowed ones.
    for (int color = 0; color < 5; ++color) EXPECT_EQ(held(color, 3), 0);
}

TEST_F(Shop, GoldIsTwelveMinutesOfTheHeroesAtLeastHalfAMillion) {
    // Pays for two gold orders of 500 each, which the balance of 0 at the end confirms.
    open(1000);
    GV::gold = 0;
    SaveData::_dailyProgress_04 = 0;
    order(0);
    EXPECT_DOUBLE_EQ(GV::gold, 500000) << "a fresh game's heroes do little";
    EXPECT_EQ(SaveData::_dailyProgress_04, 1);
    ASSERT_EQ(GV::rewardDatas.size(), 1u);
    EXPECT_EQ(GV::rewardDatas.front().icon, "money.png");
    EXPECT_EQ(GV::rewardDatas.front().text, "金币x" + GV::doubleToString(500000));
    EXPECT_EQ(GV::rewardDatas.front().position, eng::Vec2(647, 1165));

    // Strong heroes, and the day's gold task already taken: the count stays taken.
    for (int hero = 1; hero < 9; ++hero) setHeroLevel(hero, 400);
    // Twelve minutes are 720 seconds of the heroes' total damage per second. The amount is
    // computed from the rules, so it follows their tables.
    const double offer = 720 * GV::getHeroTotalDps();
    // Without this the second order could fall back on the minimum again and prove nothing about
    // the heroes' share.
    ASSERT_GT(offer, 500000);
    // -1 marks the task's reward as taken; counting the order as usual would turn it into 0 and
    // reopen the task.
    SaveData::_dailyProgress_04 = -1;
    GV::gold = 0;
    order(0);
    EXPECT_DOUBLE_EQ(GV::gold, offer);
    EXPECT_EQ(SaveData::_dailyProgress_04, -1);
    EXPECT_EQ(SaveData::_diamond, 0);
}

TEST_F(Shop, TooFewDiamondsChangeNothing) {
    // One diamond short of the price of 500.
    open(499);
    GV::gold = 0;
    order(0);
    EXPECT_EQ(MyMainMenu::_messageType, MyMessage::NOT_ENOUGH_DIAMONDS);
    EXPECT_EQ(SaveData::_diamond, 499);
    EXPECT_DOUBLE_EQ(GV::gold, 0);
    EXPECT_EQ(SaveData::_dailyProgress_04, 0);
    EXPECT_TRUE(GV::rewardDatas.empty());
    EXPECT_FALSE(SaveData::_save);
}

// Diamonds go only for goods that all arrive: a stack that would pass 99 refuses the order.
TEST_F(Shop, AFullStackRefusesTheOrderBeforePaying) {
    struct Case {
        int code;
        int held;
        bool served;
    };
    // The limit is 99 per stack, tried from both sides: 90 + 10 = 100 is refused and 89 + 10 = 99
    // is served, just as 99 + 1 is refused and 98 + 1 is served.
    const Case cases[] = {{14, 99, false}, {15, 90, false}, {15, 89, true}, {14, 98, true}};
    for (const Case& c : cases) {
        GV::gems = {};
        // The list needs four entries before index 3 can be written.
        GV::gems[0].assign(4, 0);
        GV::gems[0][3] = c.held;
        GV::rewardDatas.clear();
        MyMainMenu::_messageType = -1;
        // Enough for either price, 2800 or 25200, so a refusal can only come from the stack.
        open(30000);
        order(c.code);
        const int price = MyShop::priceOf(c.code);
        EXPECT_EQ(SaveData::_diamond, c.served ? 30000 - price : 30000) << c.code << " " << c.held;
        const int added = c.served ? (c.code == 15 ? 10 : 1) : 0;
        EXPECT_EQ(held(0, 3), c.held + added) << c.code << " " << c.held;
        EXPECT_EQ(MyMainMenu::_messageType, c.served ? -1 : MyMessage::GEMS_FULL);
    }
}

TEST_F(Shop, TheLaterOfTwoReleasesInAFrameWins) {
    open(300);
    // Codes 2 and 4 lie in rows 1 and 2; both are tapped from this one position, with no scrolling
    // between the taps.
    nodeOf<eng::ui::ScrollView>(root, "libao")->jumpToTop();
    eng::Node* first = goods(2);
    eng::Node* second = goods(4);
    tapOn(first);
    tapOn(second);
    // No frame runs between the two taps, so the second overwrites the single pending order. Both
    // cost 300, and the balance alone could not tell which was served; the essence and gem counts
    // do.
    frame({&shop});
    EXPECT_EQ(SaveData::_gemCount, 0) << "the essence order was replaced";
    EXPECT_EQ(heldTotal(), 1);
    EXPECT_EQ(SaveData::_diamond, 0);
}

TEST_F(Shop, GoodsLabelsSinkWhilePressed) {
    open(0);
    eng::Node* button = goods(2);
    eng::Node* label = kt::findChild(button, "Text_4");
    pressOn(button);
    EXPECT_FLOAT_EQ(label->getPositionY(), panels::PRICE_PRESSED_Y);
    // Ends the touch without a release, so the label must come back up although the button was
    // never clicked.
    app.cancelTouches();
    EXPECT_FLOAT_EQ(label->getPositionY(), panels::PRICE_RESTING_Y);
    EXPECT_EQ(shop.pendingOrder, MyShop::NO_ORDER) << "a cancelled touch orders nothing";
}

}  // namespace
