// The daily-task panel: which rows can be taken, what the day change does to them, the reward
// paid once, and the shortcuts of unfinished rows.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "mainscreen/MyMainMenu.h"
#include "panels/MyCard.h"
#include "panels/MyDaily.h"
#include "panels/MyGetReward.h"
#include "panels/PanelFixture.h"
#include "rules/GlobalVariable.h"
#include "save/SaveData.h"
#include "support/nodes.h"
#include "toolkit/LocalTime.h"
#include "toolkit/findChild.h"

namespace {

using State = MyDaily::RowState;
using States = std::array<State, MyDaily::ROW_COUNT>;
// One-letter names keep the expected rows in the table below readable as one line per case.
constexpr State T = State::TAKEN, U = State::UNFINISHED, F = State::FINISHED;

// Takes progress by row and stores it by task number, which is not the same thing: row 2 is task
// 3, for example. The TASKS table does the translation.
void setProgress(std::array<int, MyDaily::ROW_COUNT> progress) {
    for (int row = 0; row < MyDaily::ROW_COUNT; ++row) {
        GlobalVariable::setDailyProgress(progress[row], MyDaily::TASKS[row].task);
    }
}

States rowStates() {
    States states{};
    for (int row = 0; row < MyDaily::ROW_COUNT; ++row) states[row] = MyDaily::getRowState(row);
    return states;
}

class DailyRules : public NewGameTest {};

TEST_F(DailyRules, RowsFollowTheCardsAndTheCounts) {
    struct Case {
        const char* what;
        bool lifelong;
        int monthDays;
        std::array<int, MyDaily::ROW_COUNT> progress;
        States expected;
    };
    // Progress -1 marks a taken row and wins over everything else. Rows 0 and 1 finish when their
    // card is held, whatever their count; row 2 needs 10 skills, so 9 is still unfinished; row 3
    // needs 1 purchase.
    const Case cases[] = {
        {"no cards, nothing done", false, 0, {0, 0, 0, 0}, {U, U, U, U}},
        {"both cards", true, 12, {0, 0, 9, 0}, {F, F, U, U}},
        {"a month card run out", false, -3, {0, 0, 0, 0}, {U, U, U, U}},
        {"ten and twelve skills, gold bought", false, 0, {0, 0, 10, 1}, {U, U, F, F}},
        {"twelve skills", false, 0, {0, 0, 12, 2}, {U, U, F, F}},
        {"everything taken", true, 5, {-1, -1, -1, -1}, {T, T, T, T}},
    };
    for (const Case& c : cases) {
        SaveData::_isLifelongCardBuy = c.lifelong;
        SaveData::_monthCardDay = c.monthDays;
        setProgress(c.progress);
        EXPECT_EQ(rowStates(), c.expected) << c.what;
        // The panel as a whole has something to give as soon as one row is finished, so the
        // expected answer is worked out from the same four states.
        const bool finished =
            c.expected[0] == F || c.expected[1] == F || c.expected[2] == F || c.expected[3] == F;
        EXPECT_EQ(MyDaily::canGetReward(), finished) << c.what;
    }
    EXPECT_EQ(MyDaily::getMaxProgress(2), 10);
    EXPECT_EQ(MyDaily::getMaxProgress(3), 1);
    // Rows on either side of the valid range 0 to 3 give -1 instead of reading past the table.
    EXPECT_EQ(MyDaily::getMaxProgress(-1), -1);
    EXPECT_EQ(MyDaily::getMaxProgress(4), -1);
    EXPECT_EQ(MyDaily::getRowState(4), T) << "a row that is not there is never paid";
    EXPECT_FALSE(MyDaily::payReward(4));
}

TEST_F(DailyRules, SkillCountShowsAtMostTen) {
    // Counts above ten are capped, and -1 also reads 10/10, because a taken task has been
    // completed.
    const std::pair<int, const char*> cases[] = {{0, "使用技能10次（0/10）"},
                                                 {7, "使用技能10次（7/10）"},
                                                 {10, "使用技能10次（10/10）"},
                                                 {12, "使用技能10次（10/10）"},
                                                 {-1, "使用技能10次（10/10）"}};
    for (const auto& [progress, text] : cases) {
        EXPECT_EQ(MyDaily::skillTaskText(progress), text) << progress;
    }
}

// The rows start afresh at the first load of a new day; the panel itself never looks at the
// date, so a midnight passed while the game runs changes nothing until then.
TEST_F(DailyRules, ADayChangeAtLoadStartsTheRowsAfresh) {
    // The day is kept from before the clock moves, since it is needed again for the simulated
    // restart.
    const int today = getLocalTime() / 86400;
    SaveData::_lastDay = today;
    SaveData::_isLifelongCardBuy = true;
    SaveData::_monthCardDay = 1;
    setProgress({-1, -1, -1, -1});
    // Only the clock moves here. Without a reload the rows must stay taken.
    app.clock().advanceSeconds(86400);
    EXPECT_EQ(rowStates(), (States{T, T, T, T})) << "a day passed while running";

    // Puts the stored day one behind the clock, so the reload sees exactly one day passed: the
    // month card goes from 1 to 0 days. Row 0 is then finished again through the lifelong card,
    // while row 1 has no card left to finish it.
    SaveData::_lastDay = today;
    GlobalVariable::reloadDailyData();  // the next start
    EXPECT_EQ(SaveData::_monthCardDay, 0) << "the month card's last day has gone";
    EXPECT_EQ(rowStates(), (States{F, U, U, U}));
    EXPECT_TRUE(MyDaily::canGetReward());

    // A start later the same day keeps what was taken.
    ASSERT_TRUE(MyDaily::payReward(0));
    GlobalVariable::reloadDailyData();
    EXPECT_EQ(rowStates(), (States{T, U, U, U}));
}

class DailyPanel : public MainScreenPanelTest {
protected:
    // A fatal failure here keeps the test body from running, so the tests can use menu and daily
    // without checking them. The menu keeps ownership; daily is just a typed view of its panel.
    void SetUp() override {
        ASSERT_NE(menu, nullptr) << "the main screen was not built";
        daily = dynamic_cast<MyDaily*>(menu->dailyMenu.get());
        ASSERT_NE(daily, nullptr) << "the main screen builds the daily panel";
    }
    // Each row has its own box with a Button_1 inside, so the box is found first by its row
    // number.
    eng::ui::Button* rowButton(int row) const {
        return nodeOf<eng::ui::Button>(
            kt::findChild(daily->node, "Image_14_" + std::to_string(row)), "Button_1");
    }
    // Goes through the HUD button as a player does; the frames afterwards let the main screen act
    // on the tap.
    void open() {
        tapOn(kt::findChild(layoutNode("Ui_main"), "Button_5_4"));
        frames();
    }

    MyDaily* daily = nullptr;
};

TEST_F(DailyPanel, EachRowShowsWhetherItIsTakenFinishedOrToDo) {
    SaveData::_monthCardDay = 3;
    // Row 1 is taken although the month card still has 3 days, so it must show as taken and not as
    // finished.
    setProgress({0, -1, 4, 1});
    open();
    ASSERT_TRUE(daily->isShowing());
    // Picture 64 is the shortcut of an unfinished row, 62 the reward of a finished one and 66 a
    // taken row, the one state whose button is disabled.
    const struct {
        bool enabled;
        const char* shown;
    } expected[] = {{true, "menu_button_64.png"},
                    {false, "menu_button_66.png"},
                    {true, "menu_button_64.png"},
                    {true, "menu_button_62.png"}};
    for (int row = 0; row < MyDaily::ROW_COUNT; ++row) {
        eng::ui::Button* button = rowButton(row);
        ASSERT_NE(button, nullptr) << row;
        EXPECT_EQ(button->isEnabled(), expected[row].enabled) << row;
        EXPECT_EQ(button->getShownPicture().getName(), expected[row].shown) << row;
    }
    EXPECT_EQ(rowButton(0)->getPressedPicture().getName(), "menu_button_65.png");
    EXPECT_EQ(rowButton(3)->getPressedPicture().getName(), "menu_button_63.png");
    auto* count = nodeOf<eng::ui::Text>(daily->node, "Text_58");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "使用技能10次（4/10）");

    // Skills used while the panel is open show within a second.
    SaveData::_dailyProgress_03 = 11;
    // The panel redraws once a second. After 30 frames the old text must still stand, and after 65
    // in total the new one must be there.
    frames(30);
    EXPECT_EQ(count->getString(), "使用技能10次（4/10）");
    frames(35);
    EXPECT_EQ(count->getString(), "使用技能10次（10/10）");
    EXPECT_EQ(rowButton(2)->getShownPicture().getName(), "menu_button_62.png");
}

TEST_F(DailyPanel, AFinishedTaskPaysItsEssenceOnce) {
    // The row pays 2 on top of these 7, so 9 is expected, and it must still be 9 after the second
    // try.
    SaveData::_gemCount = 7;
    setProgress({0, 0, 12, 0});
    open();
    SaveData::_save = false;
    tapOn(rowButton(2));
    frames(2);  // paid in the first frame, its pop-up up in the next
    EXPECT_EQ(SaveData::_gemCount, 9);
    EXPECT_EQ(GlobalVariable::getDailyProgress(3), -1);
    EXPECT_TRUE(SaveData::_save);
    EXPECT_TRUE(daily->isShowing()) << "a reward keeps the panel open";
    EXPECT_FALSE(rowButton(2)->isEnabled());
    EXPECT_EQ(rowButton(2)->getShownPicture().getName(), "menu_button_66.png");
    EXPECT_EQ(nodeOf<eng::ui::Text>(daily->node, "Text_58")->getString(), "使用技能10次（10/10）");

    // The pop-up comes from the main screen's reward queue.
    ASSERT_TRUE(menu->getRewardMenu->isShowing());
    EXPECT_EQ(menu->getRewardMenu->icon, "boll_01.png");
    EXPECT_EQ(menu->getRewardMenu->caption, "宝石精华x2");
    EXPECT_EQ(menu->getRewardMenu->target, (eng::Vec2{195, 68}));

    ASSERT_TRUE(runUntil([this] { return !menu->getRewardMenu->isShowing(); }));
    tapOn(rowButton(2));
    frames();
    EXPECT_EQ(SaveData::_gemCount, 9) << "a taken task's button takes no press";
    // The disabled button has been tried; this asks the rule directly, which must refuse as well.
    EXPECT_FALSE(MyDaily::payReward(2));
    EXPECT_EQ(SaveData::_gemCount, 9);
}

// The button of an unfinished row leads where the task is done and closes the panel; the
// main screen serves the request on its next frame.
TEST_F(DailyPanel, UnfinishedRowsAreShortcuts) {
    // The cards lead to their page and the gold row to the shop. Row 2 has nowhere to lead, so it
    // closes the panel and leaves both requests unset.
    const struct {
        int row;
        int cardRequest;
        int menuRequest;
    } cases[] = {{0, MyDaily::LIFELONG_CARD_PAGE, MyMainMenu::NO_REQUEST},
                 {1, MyDaily::MONTH_CARD_PAGE, MyMainMenu::NO_REQUEST},
                 {2, MyMainMenu::NO_REQUEST, MyMainMenu::NO_REQUEST},
                 {3, MyMainMenu::NO_REQUEST, MyDaily::SHOP_MENU}};
    for (const auto& c : cases) {
        open();
        ASSERT_TRUE(daily->isShowing()) << c.row;
        tapOn(rowButton(c.row));
        // The tap merely records the row. The panel acts on it when it next runs.
        ASSERT_EQ(daily->pressedRow, c.row);
        // Running the panel alone leaves its request in place to be checked; a whole frame of the
        // main screen would serve and clear it first.
        daily->run(FRAME);  // as the main screen's frame runs it
        EXPECT_FALSE(daily->isShowing()) << c.row;
        EXPECT_EQ(menu->cardRequest, c.cardRequest) << c.row;
        EXPECT_EQ(menu->menuRequest, c.menuRequest) << c.row;
        frames();
        EXPECT_EQ(menu->cardRequest, MyMainMenu::NO_REQUEST) << "served";
        EXPECT_EQ(menu->menuRequest, MyMainMenu::NO_REQUEST) << "served";
        const bool cardPage = c.cardRequest != MyMainMenu::NO_REQUEST;
        EXPECT_EQ(menu->cardMenu->isShowing(), cardPage) << c.row;
        if (cardPage) {
            EXPECT_EQ(menu->cardMenu->page, c.cardRequest) << c.row;
        }
        EXPECT_EQ(menu->panels[MyDaily::SHOP_MENU]->isShowing(),
                  c.menuRequest == MyDaily::SHOP_MENU)
            << c.row;
        // Both targets are closed so that the next round starts with neither showing.
        menu->panels[MyDaily::SHOP_MENU]->close();
        menu->cardMenu->close();
    }
    EXPECT_EQ(SaveData::_gemCount, 0) << "a shortcut pays nothing";
    for (int task : {0, 1, 3, 4}) EXPECT_EQ(GlobalVariable::getDailyProgress(task), 0);
}

// Buying the lifelong card today finishes its row at once.
TEST_F(DailyPanel, ACardBoughtTodayCanBeTakenTheSameDay) {
    open();
    EXPECT_EQ(rowButton(0)->getShownPicture().getName(), "menu_button_64.png");
    SaveData::_isLifelongCardBuy = true;
    // Just over a second of frames, enough for the periodic redraw to notice the card.
    frames(61);
    EXPECT_EQ(rowButton(0)->getShownPicture().getName(), "menu_button_62.png");
    tapOn(rowButton(0));
    frames();
    EXPECT_EQ(SaveData::_gemCount, 6);
    EXPECT_EQ(GlobalVariable::getDailyProgress(0), -1);
}

}  // namespace
