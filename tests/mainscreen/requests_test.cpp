// The request slots and flags: what buttons and panels write is served on the next frame.
#include "battle/MyGame.h"
#include "mainscreen/MainScreenFixture.h"
#include "mainscreen/MyMainSecondMenu.h"
#include "rules/GlobalVariable.h"
#include "save/SaveData.h"
#include "toolkit/findChild.h"

namespace {

using RequestTest = PlayedGameTest;

// Each slot holds one number, so the second write of a pair simply replaces the first. Both pairs
// are written with no frame between them; a frame in between would serve the first request.
TEST_F(RequestTest, TheLastOfTwoWritesBeforeAFrameIsServed) {
    SaveData::_stageIndex = 9;
    enterMainScreen();
    frames(1);

    screen().bossRequest = 1;
    screen().bossRequest = 0;
    // Skills and scrolls share this slot: scroll k is written as ITEM_REQUEST_BASE + k, and the
    // opened page shows which k was served.
    screen().skillItemRequest = MyMainMenu::ITEM_REQUEST_BASE + 0;
    screen().skillItemRequest = MyMainMenu::ITEM_REQUEST_BASE + 3;
    frames(1);

    EXPECT_FALSE(screen().game->isBossBack) << "the leave request was overwritten";
    EXPECT_EQ(screen().game->stageIndex, 9);
    EXPECT_EQ(textOf(kt::findChild(dialog("erji"), "Text_2")), "魔力卷轴x0");
    // Serving a request must also empty its slot, or the same request would run again on the
    // following frame.
    EXPECT_EQ(screen().bossRequest, MyMainMenu::NO_REQUEST);
    EXPECT_EQ(screen().skillItemRequest, MyMainMenu::NO_REQUEST);
}

// Leaving the boss of stage 9 drops stageIndex to 8 and sets isBossBack; challenging undoes both.
TEST_F(RequestTest, BossButtonsLeaveAndChallengeTheBoss) {
    SaveData::_stageIndex = 9;
    enterMainScreen();
    frames(1);
    ASSERT_TRUE(shows(hudNode("Button_2")));

    tapHud("Button_2");
    EXPECT_TRUE(screen().game->isBossBack);
    EXPECT_EQ(screen().game->stageIndex, 8);
    EXPECT_TRUE(shows(hudNode("Button_1")));

    tapHud("Button_1");
    EXPECT_FALSE(screen().game->isBossBack);
    EXPECT_EQ(screen().game->stageIndex, 9);
}

TEST_F(RequestTest, AMenuRequestClosesTheOtherBigPanels) {
    enterMainScreen();
    frames(1);
    // The nodes are shown directly because a menu request closes the other panels, so taps could
    // not leave three of them open together.
    for (int k : {0, 2, 5}) screen().panels[k]->node->setVisible(true);
    frames(1);
    EXPECT_FALSE(shows(screen().game)) << "an open panel hides the battle";
    EXPECT_FALSE(shows(hudNode("touch_attack")));

    tapHud("menu_button_4");
    // The loop covers the whole range, so it checks that 0, 2 and 5 closed as well as that 4
    // opened.
    for (int k = 0; k < MyMainMenu::BIG_PANEL_COUNT; ++k) {
        EXPECT_EQ(screen().panels[k]->isShowing(), k == 4) << "panel " << k;
    }
    tapHud("menu_button_4");
    EXPECT_FALSE(screen().panels[4]->isShowing()) << "the same button closes its panel again";
    frames(1);
    EXPECT_TRUE(shows(screen().game));
    EXPECT_TRUE(shows(hudNode("touch_attack")));
}

TEST_F(RequestTest, TheBattleRunsOnBehindAnOpenPanel) {
    enterMainScreen();
    frames(1);
    screen().panels[3]->node->setVisible(true);
    // The counter is global and keeps running, so the test compares with a reading taken once the
    // panel is up.
    const double hits = GlobalVariable::hitCount;
    seconds(1);
    EXPECT_FALSE(screen().game->isVisible());
    EXPECT_GT(GlobalVariable::hitCount, hits) << "automatic hits go on while the battle is hidden";
}

}  // namespace

namespace {

TEST_F(RequestTest, MenuButtonZeroOpensThenClosesTheLevelUpPanel) {
    enterMainScreen();
    frames(1);
    MyMainSecondMenu& levelUp = *screen().panels[0];
    tapHud("menu_button_0");
    EXPECT_TRUE(levelUp.isShowing());
    EXPECT_TRUE(shows(node("Ui_lv_up")));
    EXPECT_FALSE(screen().isAllSecondClose());
    frames(1);
    EXPECT_FALSE(shows(screen().game)) << "the panel hides the battle";

    tapHud("menu_button_0");
    EXPECT_FALSE(levelUp.isShowing());
    frames(1);
    EXPECT_TRUE(shows(screen().game));
    EXPECT_TRUE(screen().isAllSecondClose());
}

}  // namespace

namespace {

// 7 and base + 4 are the first numbers past the last skill and the last scroll; the two 15s lie
// further out. A dropped number must still clear the slot and must open no page.
TEST_F(RequestTest, ANumberThatNamesNoSkillOrScrollIsDropped) {
    enterMainScreen();
    frames(1);
    for (int request :
         {7, 15, MyMainMenu::ITEM_REQUEST_BASE + 4, MyMainMenu::ITEM_REQUEST_BASE + 15}) {
        screen().skillItemRequest = request;
        frames(1);
        EXPECT_EQ(screen().skillItemRequest, MyMainMenu::NO_REQUEST) << request;
        EXPECT_FALSE(shows(node("Ui_main_second"))) << request;
    }
}

TEST_F(RequestTest, ANewerMessageReplacesTheOneShowing) {
    enterMainScreen();
    frames(1);
    MyMainMenu::showMessage(2);
    frames(1);
    // The first message has to be up before the second is sent, otherwise this would only test
    // overwriting the slot.
    ASSERT_EQ(textOf(kt::findChild(node("Ui_message"), "Text_3")), "道具不足");
    MyMainMenu::showMessage(5);
    frames(1);
    EXPECT_TRUE(shows(node("Ui_message")));
    EXPECT_EQ(textOf(kt::findChild(node("Ui_message"), "Text_3")), "昵称不能为空");
}

}  // namespace
