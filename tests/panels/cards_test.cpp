// The card panel: the month and the lifelong card bought, paid daily, expiring, and purchases
// that cannot be paid.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/ui/button.h"
#include "mainscreen/MyMainMenu.h"
#include "panels/CardRules.h"
#include "panels/MyCard.h"
#include "panels/MyMessage.h"
#include "panels/PanelFixture.h"
#include "rules/GlobalVariable.h"
#include "save/SaveData.h"
#include "support/nodes.h"
#include "toolkit/LocalTime.h"
#include "toolkit/findChild.h"

namespace {

using eng::Node;
using GV = GlobalVariable;

// Seconds in a day. Divided into the local time it gives a day number, and multiplied by a count
// of days it moves the test clock.
constexpr int DAY = 86400;

// Takes one reward off the queue and flattens it into a single string, so a test compares icon,
// text and position at once. Each call uses up an entry, and an empty queue gives "none". The
// position is cut to whole numbers.
std::string nextPopUp() {
    GV::rewardData reward;
    if (!GV::getReward(reward)) return "none";
    return reward.icon + " " + reward.text + " @" +
           std::to_string(static_cast<int>(reward.position.x)) + "," +
           std::to_string(static_cast<int>(reward.position.y));
}

class Cards : public PanelTest {
protected:
    // The last day is set to today before each test, so the first reload counts just the days the
    // test itself lets pass.
    Cards() { SaveData::_lastDay = getLocalTime() / DAY; }

    // Moves the clock first and then runs the day change, which reads the new time. The panel is
    // not redrawn here, so callers show the page again before they look at it.
    void loadDaysLater(int days) {
        app.clock().advanceSeconds(static_cast<double>(days) * DAY);
        GV::reloadDailyData();
    }

    Node* page(int index) const {
        return kt::findChild(root, index == cards::MONTH ? "yueka" : "zhongshenka");
    }
    // Both pages use the same child names, such as Button_2, so the lookup starts at the page and
    // not at the root.
    Node* on(int index, const char* name) const { return kt::findChild(page(index), name); }
    bool shown(int index, const char* name) const { return visible(page(index), name); }
    bool enabled(int index, const char* name) const {
        return dynamic_cast<eng::ui::Widget*>(on(index, name))->isEnabled();
    }
    std::string daysLeft() const { return textOf(page(cards::MONTH), "Text_1"); }
    void press(int index, const char* name) { tapOn(on(index, name)); }

    // Must stay declared above card: members are initialised in declaration order, and card is
    // built from root.
    Node* root = layoutNode("Ui_cards");
    MyCard card{root};
};

// Follows one balance through: 2500 - 2000 for the card = 500, then + 120 for the first day = 620.
TEST_F(Cards, AMonthCardBoughtPaysDailyAndRunsOut) {
    SaveData::_diamond = 2500;
    card.show(cards::MONTH);
    ASSERT_TRUE(card.isShowing());
    EXPECT_TRUE(page(cards::MONTH)->isVisible());
    EXPECT_FALSE(page(cards::LIFELONG)->isVisible());
    EXPECT_TRUE(shown(cards::MONTH, "Button_2"));
    EXPECT_FALSE(shown(cards::MONTH, "Button_2_0"));
    EXPECT_FALSE(shown(cards::MONTH, "Text_1"));

    // Cleared first, so that finding it true afterwards shows that the purchase asked for a save.
    SaveData::_save = false;
    press(cards::MONTH, "Button_2");
    EXPECT_EQ(SaveData::_diamond, 500);
    EXPECT_EQ(SaveData::_totalDiamondConsume, 2000);
    EXPECT_EQ(SaveData::_monthCardDay, 30);
    EXPECT_TRUE(SaveData::_save);
    EXPECT_EQ(nextPopUp(), "jifei_tb_05.png 月卡 @90,1224");
    EXPECT_EQ(daysLeft(), "剩余30天");
    EXPECT_FALSE(shown(cards::MONTH, "Button_2"));
    ASSERT_TRUE(shown(cards::MONTH, "Button_2_0"));
    EXPECT_TRUE(enabled(cards::MONTH, "Button_2_0")) << "the first 120 the same day";

    press(cards::MONTH, "Button_2_0");
    EXPECT_EQ(SaveData::_diamond, 620);
    EXPECT_TRUE(SaveData::_isMonthCardGet);
    EXPECT_EQ(nextPopUp(), "diamond.png 钻石x120 @90,1224");
    EXPECT_FALSE(enabled(cards::MONTH, "Button_2_0"));
    // Calls the rule directly, past the disabled button, to show that the rule itself refuses a
    // second payment on the same day.
    EXPECT_FALSE(cards::takeDailyDiamonds(cards::MONTH)) << "nothing more today";
    EXPECT_EQ(SaveData::_diamond, 620);
    EXPECT_EQ(nextPopUp(), "none");

    // 30 - 5 leaves 25 days, and the day change also clears the taken flag, so the button works
    // again.
    loadDaysLater(5);
    card.show(cards::MONTH);
    EXPECT_EQ(daysLeft(), "剩余25天");
    EXPECT_TRUE(enabled(cards::MONTH, "Button_2_0"));
    EXPECT_TRUE(MyCard::canGetReward(cards::MONTH));

    // 40 more days pass the 25 that are left. The count may end below zero, so the check accepts 0
    // or less.
    loadDaysLater(40);
    card.show(cards::MONTH);
    EXPECT_LE(SaveData::_monthCardDay, 0);
    EXPECT_FALSE(MyCard::canGetReward(cards::MONTH)) << "an expired card pays nothing";
    EXPECT_TRUE(shown(cards::MONTH, "Button_2"));
    EXPECT_FALSE(shown(cards::MONTH, "Button_2_0"));
    EXPECT_FALSE(shown(cards::MONTH, "Text_1"));
}

TEST_F(Cards, ALifelongCardPaysOnceADayForEver) {
    // Exactly the price, so the balance drops to 0 and the loop below can expect 150 * (day + 1).
    SaveData::_diamond = 8000;
    // A total that is not zero shows that the price is added to it: 300 + 8000 = 8300.
    SaveData::_totalDiamondConsume = 300;
    card.show(cards::LIFELONG);
    EXPECT_FALSE(page(cards::MONTH)->isVisible());
    EXPECT_TRUE(page(cards::LIFELONG)->isVisible());
    EXPECT_TRUE(shown(cards::LIFELONG, "Button_2"));
    EXPECT_FALSE(shown(cards::LIFELONG, "Button_2_0"));

    press(cards::LIFELONG, "Button_2");
    EXPECT_EQ(SaveData::_diamond, 0);
    EXPECT_EQ(SaveData::_totalDiamondConsume, 8300);
    EXPECT_TRUE(SaveData::_isLifelongCardBuy);
    EXPECT_EQ(nextPopUp(), "jifei_tb_06.png 终身卡 @90,1224");
    EXPECT_FALSE(shown(cards::LIFELONG, "Button_2"));

    for (int day = 0; day < 3; ++day) {
        SCOPED_TRACE("day " + std::to_string(day));
        ASSERT_TRUE(enabled(cards::LIFELONG, "Button_2_0"));
        press(cards::LIFELONG, "Button_2_0");
        EXPECT_EQ(SaveData::_diamond, 150 * (day + 1));
        EXPECT_EQ(nextPopUp(), "diamond.png 钻石x150 @90,1224");
        EXPECT_FALSE(enabled(cards::LIFELONG, "Button_2_0")) << "until the next day change";
        // Showing the page again on the same day must not bring the button back.
        card.show(cards::LIFELONG);
        EXPECT_FALSE(enabled(cards::LIFELONG, "Button_2_0"));
        // After the second payment 400 days pass in one go. The third still pays a single 150, for
        // 450 in all, so missed days are not paid later.
        loadDaysLater(day == 1 ? 400 : 1);
        card.show(cards::LIFELONG);
    }
    EXPECT_EQ(SaveData::_totalDiamondConsume, 8300) << "taking diamonds spends nothing";
}

TEST_F(Cards, APurchaseThatCannotBePaidPostsTheNoticeAndClosesThePanel) {
    struct Case {
        int page;
        int diamonds;
    };
    // Each balance is one diamond short of its price, 2000 and 8000, which pins the limit exactly.
    for (const Case& c : {Case{cards::MONTH, 1999}, Case{cards::LIFELONG, 7999}}) {
        SCOPED_TRACE("page " + std::to_string(c.page));
        SaveData::_diamond = c.diamonds;
        // Reset in each round, or the notice left by the first card would let the second one pass.
        MyMainMenu::_messageType = MyMainMenu::NO_REQUEST;
        card.show(c.page);
        press(c.page, "Button_2");
        EXPECT_EQ(MyMainMenu::_messageType, MyMessage::NOT_ENOUGH_DIAMONDS);
        EXPECT_FALSE(card.isShowing());
        EXPECT_EQ(SaveData::_diamond, c.diamonds);
        EXPECT_EQ(SaveData::_totalDiamondConsume, 0);
        EXPECT_EQ(SaveData::_monthCardDay, 0);
        EXPECT_FALSE(SaveData::_isLifelongCardBuy);
        EXPECT_EQ(nextPopUp(), "none");
    }
}

TEST_F(Cards, AHeldCardIsNeverBoughtTwiceAndTheSpentTotalDoesNotWrap) {
    // Enough for either card, so the refusals below come from ownership and not from the balance.
    SaveData::_diamond = 20000;
    SaveData::_monthCardDay = 3;
    SaveData::_isLifelongCardBuy = true;
    for (int page : {cards::MONTH, cards::LIFELONG}) {
        EXPECT_EQ(cards::buy(page), cards::BuyResult::ALREADY_OWNED) << page;
    }
    EXPECT_EQ(cards::buy(2), cards::BuyResult::NO_CARD);
    EXPECT_EQ(SaveData::_diamond, 20000);
    EXPECT_EQ(SaveData::_monthCardDay, 3) << "a running card is not extended";

    SaveData::_monthCardDay = 0;
    // Adding the price of 2000 would go past the largest int, so the total has to stop at INT_MAX.
    SaveData::_totalDiamondConsume = INT_MAX - 100;
    EXPECT_EQ(cards::buy(cards::MONTH), cards::BuyResult::BOUGHT);
    EXPECT_EQ(SaveData::_totalDiamondConsume, INT_MAX);
}

TEST_F(Cards, CanGetRewardByPage) {
    struct Case {
        int monthDays;
        bool monthTaken;
        bool lifelong;
        bool lifelongTaken;
        bool month;
        bool life;
    };
    // The month page pays with at least one day left and nothing taken today, so -4 days counts as
    // no card. The lifelong page looks at its own two flags, and neither page affects the other.
    const Case cases[] = {
        {0, false, false, false, false, false}, {1, false, false, false, true, false},
        {30, true, false, false, false, false}, {-4, false, true, false, false, true},
        {0, false, true, true, false, false},
    };
    for (const Case& c : cases) {
        SaveData::_monthCardDay = c.monthDays;
        SaveData::_isMonthCardGet = c.monthTaken;
        SaveData::_isLifelongCardBuy = c.lifelong;
        SaveData::_isLifelongCardGet = c.lifelongTaken;
        EXPECT_EQ(MyCard::canGetReward(cards::MONTH), c.month) << c.monthDays;
        EXPECT_EQ(MyCard::canGetReward(cards::LIFELONG), c.life) << c.monthDays;
        EXPECT_FALSE(MyCard::canGetReward(2));
        EXPECT_FALSE(MyCard::canGetReward(-1));
    }
}

// Through the main screen: the HUD buttons and the card request open the page they name.
class CardsOnTheMainScreen : public MainScreenPanelTest {};

TEST_F(CardsOnTheMainScreen, HudButtonsAndTheCardRequestOpenTheirPage) {
    ASSERT_NE(menu, nullptr);
    Node* hud = layoutNode("Ui_main");
    Node* panel = layoutNode("Ui_cards");
    struct Case {
        const char* button;  // or null: the card request
        int page;
    };
    for (const Case& c :
         {Case{"Button_5_1", 1}, Case{"Button_5_2", 0}, Case{nullptr, 1}, Case{nullptr, 0}}) {
        // A null button stands for the second way in, where the request is written straight into
        // the menu.
        if (c.button) {
            tapOn(kt::findChild(hud, c.button));
        } else {
            menu->cardRequest = c.page;
        }
        frames();
        ASSERT_TRUE(menu->cardMenu->isShowing()) << (c.button ? c.button : "request");
        EXPECT_EQ(menu->cardMenu->page, c.page);
        EXPECT_EQ(kt::findChild(panel, "yueka")->isVisible(), c.page == 0);
        EXPECT_EQ(kt::findChild(panel, "zhongshenka")->isVisible(), c.page == 1);
        // The request has to be reset once served, or a later frame would find it again.
        EXPECT_EQ(menu->cardRequest, MyMainMenu::NO_REQUEST);
        tapOn(
            kt::findChild(kt::findChild(panel, c.page == 0 ? "yueka" : "zhongshenka"), "Button_1"));
        frames();
        EXPECT_FALSE(menu->cardMenu->isShowing());
    }
}

}  // namespace
