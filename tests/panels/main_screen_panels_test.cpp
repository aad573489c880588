// The panels inside the real main screen: its frame loop runs them, serves what they ask for and
// feeds the reward pop-up one reward at a time.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "battle/MyGame.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "mainscreen/MyLvUp.h"
#include "mainscreen/MyMainMenu.h"
#include "panels/MyCustomerService.h"
#include "panels/MyGetReward.h"
#include "panels/MyMessage.h"
#include "panels/MyOption.h"
#include "panels/PanelFixture.h"
#include "rules/GlobalVariable.h"
#include "scenes/gamemenu.h"
#include "support/nodes.h"
#include "toolkit/findChild.h"

namespace {

using eng::Node;

// Unlike the single-panel fixtures, these tests let the main screen's own frame loop run the
// panels. A tap leaves a request or flag, and the next frame serves it, which is why some tests
// look at the state between the two.
class MainScreenPanels : public MainScreenPanelTest {
protected:
    // A fatal failure in SetUp makes googletest skip the test body, so the tests can use the menu
    // pointer without checking it again.
    void SetUp() override { ASSERT_NE(menu, nullptr) << "the main screen was not built"; }

    Node* hud(const std::string& name) const { return kt::findChild(layoutNode("Ui_main"), name); }
    // Taps a node and runs the frame that serves the tap.
    void tapAndFrame(const Node* node) {
        tapOn(node);
        frames();
    }
    // The cast gives null when the first slot is empty or holds another type of panel, so callers
    // check the result before they use it.
    MyLvUp* levelUp() const { return dynamic_cast<MyLvUp*>(menu->panels[0].get()); }
    Node* heroRow(int hero) const {
        return kt::findChild(layoutNode("Ui_lv_up"), "hero_" + std::to_string(hero));
    }
};

TEST_F(MainScreenPanels, TenRewardsPopUpOneAtATimeInOrder) {
    std::vector<std::pair<std::string, eng::Vec2>> queued;
    auto queue = [&queued](int k) {
        const eng::Vec2 target = k % 2 ? eng::Vec2{90, 1224} : eng::Vec2{195, 68};
        // Neighbouring rewards get different targets, so a caption paired with the wrong target
        // shows up in the comparison at the end.
        queued.emplace_back("reward " + std::to_string(k), target);
        GlobalVariable::setReward("iteam_0" + std::to_string(1 + k % 4) + ".png",
                                  queued.back().first, target);
    };
    // Six rewards wait before the first frame runs; the other four join while the second one is on
    // screen.
    for (int k = 0; k < 6; ++k) queue(k);

    MyGetReward& popUp = *menu->getRewardMenu;
    std::vector<std::pair<std::string, eng::Vec2>> shown;
    bool wasShowing = false;
    // The limit of 3600 frames, a minute of play, ends the test if a pop-up gets stuck.
    for (int frame = 0; frame < 60 * 60 && shown.size() < 10; ++frame) {
        frames();
        const bool showing = popUp.isShowing();
        // A reward is recorded when the pop-up goes from hidden to showing. This relies on at
        // least one hidden frame between two rewards; without it the second would go unrecorded.
        if (showing && !wasShowing) shown.emplace_back(popUp.caption, popUp.target);
        // Half a frame is a tolerance for the float timer: the value is below it just in the frame
        // where the reward came up.
        if (showing && popUp.elapsed < FRAME / 2) {
            // A new reward came up: the caption on screen is the one taken from the queue.
            auto* caption = nodeOf<eng::ui::Text>(popUp.node, "Text_1");
            EXPECT_EQ(caption->getString(), popUp.caption);
        }
        // Rewards that arrive while one is up wait in the queue.
        if (shown.size() == 2 && queued.size() < 10) {
            // The bound on queued.size() lets this run once, although the second reward stays up
            // for many frames.
            for (int k = 6; k < 10; ++k) queue(k);
        }
        wasShowing = showing;
        // Every second reward is tapped away; the others leave after three seconds.
        if (showing && shown.size() % 2 == 0 && popUp.flightStart == MyGetReward::WAITING) {
            tapOn(kt::findChild(popUp.node, "Button_1"));
        }
    }
    // The loop ends as soon as the tenth reward appears, so it still has to leave. The five frames
    // after that would bring up an eleventh if the queue held one too many.
    ASSERT_TRUE(runUntil([&popUp] { return !popUp.isShowing(); }));
    frames(5);
    // Fatal on a mismatch, because the loop below indexes both lists by the same position.
    ASSERT_EQ(shown.size(), 10u);
    for (size_t k = 0; k < shown.size(); ++k) {
        EXPECT_EQ(shown[k].first, queued[k].first);
        EXPECT_EQ(shown[k].second, queued[k].second);
    }
    EXPECT_FALSE(GlobalVariable::getRewardNum());
    EXPECT_FALSE(popUp.isShowing());
}

TEST_F(MainScreenPanels, ALatePostedMessageReplacesTheOneOfTheSameFrame) {
    // Both messages are posted before any frame runs, so the second overwrites the first and the
    // notice shows the text about diamonds.
    MyMainMenu::showMessage(MyMessage::NOT_ENOUGH_ITEMS);
    MyMainMenu::showMessage(MyMessage::NOT_ENOUGH_DIAMONDS);
    frames();
    Node* notice = layoutNode("Ui_message");
    ASSERT_TRUE(menu->messageMenu->isShowing());
    EXPECT_TRUE(kt::findChild(notice, "erji_0")->isVisible());
    EXPECT_EQ(nodeOf<eng::ui::Text>(notice, "Text_3")->getString(), "钻石不足");
    tapAndFrame(kt::findChild(notice, "Button_24"));
    EXPECT_FALSE(menu->messageMenu->isShowing());
}

TEST_F(MainScreenPanels, TheLevelUpTabOpensAndClosesThePanel) {
    ASSERT_NE(levelUp(), nullptr) << "the main screen builds the level-up panel";
    tapAndFrame(hud("menu_button_0"));
    frames();
    EXPECT_TRUE(levelUp()->isShowing());
    EXPECT_FALSE(menu->game->isVisible()) << "the big panel hides the battle";
    // The same tab button works as a toggle: the second tap closes what the first one opened.
    tapAndFrame(hud("menu_button_0"));
    frames();
    EXPECT_FALSE(levelUp()->isShowing());
}

TEST_F(MainScreenPanels, HiringAHeroClosesThePanelAndAnnouncesTheHero) {
    ASSERT_NE(levelUp(), nullptr) << "the main screen builds the level-up panel";
    // Level 0 means hired but not yet raised, as the check on hero 3 after the tap shows. Heroes 1
    // and 2 are set so before hero 3 is hired.
    setHeroLevel(1, 0);
    setHeroLevel(2, 0);
    GlobalVariable::gold = 1500;
    tapAndFrame(hud("menu_button_0"));
    auto* list = nodeOf<eng::ui::ListView>(layoutNode("Ui_lv_up"), "hero_di");
    // The list has to be laid out before it can jump to an item, and row 3 has to be scrolled into
    // view before a tap can reach its button.
    list->doLayout();
    list->jumpToItem(3);
    tapAndFrame(kt::findChild(heroRow(3), "levelup_02"));
    EXPECT_EQ(GlobalVariable::getHeroLv(3), 0);
    EXPECT_FALSE(levelUp()->isShowing());
    EXPECT_TRUE(menu->appearedEffect->isVisible());
    EXPECT_EQ(MyMainMenu::showHeroAppearedIndex, 3);
    EXPECT_FALSE(menu->isAllSecondClose());
    // The name node appears some frames after the effect starts. Waiting for it first proves that
    // the announcement really played before everything counts as closed again.
    ASSERT_TRUE(runUntil([this] { return menu->heroNameNode != nullptr; }));
    EXPECT_TRUE(runUntil([this] { return menu->isAllSecondClose(); }));
}

TEST_F(MainScreenPanels, WithoutGoldThePanelLeadsToTheShop) {
    ASSERT_NE(levelUp(), nullptr) << "the main screen builds the level-up panel";
    GlobalVariable::gold = 0;
    tapAndFrame(hud("menu_button_0"));
    tapAndFrame(kt::findChild(heroRow(0), "x10"));
    Node* goldPage = kt::findChild(layoutNode("Ui_lv_up"), "Panel_2");
    ASSERT_TRUE(goldPage->isVisible());
    // Tapped without a frame, so that the request can be seen before the main screen serves and
    // clears it.
    tapOn(kt::findChild(goldPage, "Button_3"));
    EXPECT_EQ(menu->menuRequest, 5);
    frames();
    EXPECT_EQ(menu->menuRequest, MyMainMenu::NO_REQUEST);
    EXPECT_FALSE(levelUp()->isShowing()) << "the shop's menu request closes the other panels";
    EXPECT_EQ(GlobalVariable::getHeroLv(0), 0);
}

TEST_F(MainScreenPanels, SettingsLeadToTheNicknamePanel) {
    auto* option = dynamic_cast<MyOption*>(menu->optionMenu.get());
    ASSERT_NE(option, nullptr) << "the main screen builds the settings panel";
    tapAndFrame(hud("Button_5"));
    ASSERT_TRUE(option->isShowing());
    // No frame runs here either: the flag must be set by the tap and cleared by the frame that
    // follows.
    tapOn(kt::findChild(option->node, "Button_5"));
    EXPECT_TRUE(MyMainMenu::setNickname);
    frames();
    EXPECT_FALSE(MyMainMenu::setNickname) << "served on the next frame";
    EXPECT_FALSE(option->isShowing());
}

TEST_F(MainScreenPanels, CustomerServiceOpensFromTheHudAndClosesAnimated) {
    MyCustomerService& service = *menu->customerServiceMenu;
    tapAndFrame(hud("Button_5_0"));
    ASSERT_TRUE(service.isShowing());
    frames(30);
    tapAndFrame(kt::findChild(service.node, "Button_2"));
    EXPECT_TRUE(service.isShowing()) << "the closing animation plays first";
    // The closing animation gets at most 120 frames, two seconds, to finish.
    EXPECT_TRUE(runUntil([&service] { return !service.isShowing(); }, 120));
}

TEST_F(MainScreenPanels, EnteringTheScreenAgainClosesThePanels) {
    menu->customerServiceMenu->show();
    menu->messageMenu->show(MyMessage::NICKNAME_EMPTY);
    GlobalVariable::setReward("iteam_01.png", "x1", {90, 1224});
    // The queued reward reaches the pop-up through the frame loop, so one frame must run before it
    // can be showing.
    frames();
    ASSERT_TRUE(menu->getRewardMenu->isShowing());
    // This test also covers a screen without the level-up panel, so the pointer is checked instead
    // of asserted.
    if (levelUp()) {
        levelUp()->show();
    }
    // No frame runs between this call and the checks, so every panel must be closed by the call
    // itself. A closing animation would still be showing at that point.
    menu->reinit(gamemenu::MENU_MAIN, nullptr);
    EXPECT_FALSE(menu->customerServiceMenu->isShowing()) << "closed at once, not animated";
    EXPECT_FALSE(menu->customerServiceMenu->isOpen());
    EXPECT_FALSE(menu->messageMenu->isShowing());
    EXPECT_FALSE(menu->getRewardMenu->isShowing());
    if (levelUp()) {
        EXPECT_FALSE(levelUp()->isShowing());
    }
}

}  // namespace
