// Creation and re-entry of the main screen, the hero banner, messages and the information page.
#include <filesystem>
#include <fstream>
#include <set>

#include <unistd.h>

#include "engine/layout/layout_loader.h"
#include "engine/ui/image_view.h"
#include "engine/ui/list_view.h"
#include "mainscreen/MainScreenFixture.h"
#include "mainscreen/MyMainSecondMenu.h"
#include "panels/RankNames.h"
#include "rules/GlobalVariable.h"
#include "save/SaveData.h"
#include "support/nodes.h"
#include "toolkit/findChild.h"

namespace {

using ScreenTest = PlayedGameTest;

// The test does not fix which name is picked, only that it comes from RANK_NAME_NORMAL and that
// _save is set with it.
TEST_F(ScreenTest, AGuestIsGivenALeaderboardNameOnEntry) {
    SaveData::_nickname = "游客";
    enterMainScreen();
    EXPECT_NE(SaveData::_nickname, "游客");
    EXPECT_NE(std::find(rank::RANK_NAME_NORMAL.begin(), rank::RANK_NAME_NORMAL.end(),
                        SaveData::_nickname),
              rank::RANK_NAME_NORMAL.end());
    EXPECT_TRUE(SaveData::_save);
    // The name label is filled by a frame, so it is read only after one has run.
    frames(1);
    EXPECT_EQ(hudText("Text_1"), SaveData::_nickname);
}

TEST_F(ScreenTest, AChosenNicknameStays) {
    SaveData::_nickname = "小明";
    // Head index 3 shows menu_head_12.png: the number in the picture's name is not the index
    // itself.
    SaveData::_headIndex = 3;
    enterMainScreen();
    frames(1);
    EXPECT_EQ(SaveData::_nickname, "小明");
    EXPECT_EQ(hudText("Text_1"), "小明");
    auto* head = dynamic_cast<eng::ui::ImageView*>(hudNode("Image_1"));
    EXPECT_EQ(head->getPicture().getName(), "menu_head_12.png");
}

TEST_F(ScreenTest, RankNamesAreDistinctAndNoneIsTheGuest) {
    std::set<std::string> names(rank::RANK_NAME_NORMAL.begin(), rank::RANK_NAME_NORMAL.end());
    // A set drops duplicates, so this one check catches both a repeated name and a changed list
    // length: two equal names among 454 would give 453.
    EXPECT_EQ(names.size(), 454u);
    EXPECT_EQ(names.count("游客"), 0u);
    EXPECT_EQ(names.count(""), 0u);
}

TEST_F(ScreenTest, TheHeroBannerFollowsTheAppearEffectAndBothKeepTheScreenBusy) {
    enterMainScreen();
    frames(1);
    EXPECT_TRUE(screen().isAllSecondClose());
    MyMainMenu::showAppearedAnimation(3);
    frames(1);
    EXPECT_FALSE(screen().isAllSecondClose()) << "the appear effect plays";
    // heroNameNode also serves as the banner's state: it is set while a banner is up and null once
    // the banner has gone. The limit of 300 makes a banner that does not come fail the test
    // instead of hanging it.
    ASSERT_TRUE(runUntil([&] { return screen().heroNameNode != nullptr; }, 300));
    EXPECT_FALSE(shows(screen().appearedEffect));
    EXPECT_FALSE(screen().isAllSecondClose()) << "the banner is up";
    EXPECT_EQ(textOf(kt::findChild(screen().heroNameNode, "name")), MyMainMenu::heroNames[3]);
    ASSERT_TRUE(runUntil([&] { return screen().heroNameNode == nullptr; }, 300));
    EXPECT_TRUE(screen().isAllSecondClose());
    int banners = 0;
    // The banner and the appear effect share the name "appearedEffect", so a banner left behind
    // would make this count 2.
    for (eng::Node* child : screen().getChildren()) banners += child->getName() == "appearedEffect";
    EXPECT_EQ(banners, 1) << "only the appear effect itself is left";
}

TEST_F(ScreenTest, ANewBannerReplacesOneStillShowing) {
    enterMainScreen();
    frames(1);
    MyMainMenu::showAppearedAnimation(1);
    ASSERT_TRUE(runUntil([&] { return screen().heroNameNode != nullptr; }, 300));
    MyMainMenu::showAppearedAnimation(2);
    // heroNameNode is still set from the first banner, so it cannot tell when the second one
    // arrives; the end of the appear effect is awaited instead.
    ASSERT_TRUE(runUntil([&] { return !shows(screen().appearedEffect); }, 300));
    frames(1);
    int banners = 0;
    for (eng::Node* child : screen().getChildren()) {
        // The effect node has the same name as the banners and stays a child of the screen, so it
        // is left out by its address.
        banners += child->getName() == "appearedEffect" && child != screen().appearedEffect;
    }
    EXPECT_EQ(banners, 1);
    EXPECT_EQ(textOf(kt::findChild(screen().heroNameNode, "name")), MyMainMenu::heroNames[2]);
    ASSERT_TRUE(runUntil([&] { return screen().heroNameNode == nullptr; }, 300));
    for (eng::Node* child : screen().getChildren()) {
        EXPECT_TRUE(child->getName() != "appearedEffect" || child == screen().appearedEffect)
            << "no banner left behind";
    }
}

TEST_F(ScreenTest, TheLoginGiftWaitsForTheThirdStage) {
    // Stage index 2 is still too low for the gift, so the button sends a message instead of
    // opening the gift menu. The text is the one showMessage(7) gives.
    SaveData::_stageIndex = 2;
    enterMainScreen();
    frames(1);
    tapHud("Button_5_7");
    frames(1);
    EXPECT_TRUE(shows(node("Ui_message")));
    EXPECT_EQ(textOf(kt::findChild(node("Ui_message"), "Text_3")), "请先完成第三关后\n再来领取哦~");
    EXPECT_FALSE(screen().loginGiftMenu->isShowing());
}

TEST_F(ScreenTest, OfTwoMessagesInOneFrameTheLastIsShown) {
    enterMainScreen();
    frames(1);
    // Both calls write _messageType, so 7 replaces 2 before the frame reads it, and the frame then
    // sets it back to NO_REQUEST.
    MyMainMenu::showMessage(2);
    MyMainMenu::showMessage(7);
    frames(1);
    EXPECT_EQ(textOf(kt::findChild(node("Ui_message"), "Text_3")), "请先完成第三关后\n再来领取哦~");
    EXPECT_EQ(MyMainMenu::_messageType, MyMainMenu::NO_REQUEST);
}

TEST_F(ScreenTest, TheInformationPageOpensAtItsTop) {
    enterMainScreen();
    frames(1);
    auto* list = nodeOf<eng::ui::ListView>(dialog("erji_3"), "ListView_1");
    // The list is scrolled away first; otherwise a page that merely kept its old position would
    // pass too.
    list->jumpToBottom();
    tapHud("Button_3");
    EXPECT_TRUE(shows(dialog("erji_3")));
    for (const char* other : {"erji", "erji_0", "erji_1", "erji_2"}) {
        EXPECT_FALSE(shows(dialog(other))) << other;
    }
    // In a node's own space y grows upwards, so {0, height} is its top left corner. The top edges
    // of the first item and of the list are compared in world space, to within one unit.
    const eng::Node* first = list->getItem(0);
    EXPECT_NEAR(first->convertToWorldSpace({0, first->getContentSize().height}).y,
                list->convertToWorldSpace({0, list->getContentSize().height}).y, 1.0f);
    tapDialogButton("erji_3", "Button_1");
    EXPECT_FALSE(shows(node("Ui_main_second")));
}

TEST_F(ScreenTest, ReEntryStopsSkillsAndScrollsAndClosesEveryPanel) {
    setHeroLevel(0, 99);
    setItemCount(3, 1);
    // With both confirmations off, a tap uses the skill or the scroll at once instead of opening a
    // dialog.
    SaveData::_isSkillConfirm = false;
    SaveData::_isUseItemConfirm = false;
    enterMainScreen();
    frames(1);
    tapHud("skill_3");
    tapHud("iteam_3");
    screen().panels[2]->node->setVisible(true);
    // No frame runs between this and the re-entry, so the message is still waiting in its slot and
    // has to be thrown away there.
    MyMainMenu::showMessage(2);
    // A timer of zero or more means the effect is running and a negative one means it is stopped.
    // Without this check the expectations below could pass with a skill that had not started.
    ASSERT_GE(screen().critTime, 0);

    enterMainScreen();  // the scene manager shows the main screen again
    EXPECT_LT(screen().critTime, 0);
    EXPECT_LT(screen().touchItemTime, 0);
    EXPECT_FALSE(shows(node("Node_kuangbao")));
    EXPECT_FALSE(screen().panels[2]->isShowing());
    EXPECT_EQ(MyMainMenu::_messageType, MyMainMenu::NO_REQUEST);
    EXPECT_TRUE(GlobalVariable::skillCritAdding) << "the shared flags are not the screen's";
    EXPECT_EQ(SaveData::_itemCount_03, 0) << "a stopped scroll is not given back";
}

// A layout without the nodes the screen needs: a clear line naming them, no screen, no crash.
class BrokenLayoutTest : public testing::Test {
protected:
    // The process id in the folder name keeps test processes that run side by side apart. The
    // cache is cleared so that a Scene_main.csb loaded by an earlier test is not used in place of
    // the broken one.
    BrokenLayoutTest() {
        folder = std::filesystem::temp_directory_path() /
                 ("mainscreen-broken-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        eng::layout::clearLayoutCache();
    }
    // Clearing again keeps the broken layout from reaching the tests that follow in the same
    // process.
    ~BrokenLayoutTest() override {
        eng::layout::clearLayoutCache();
        std::filesystem::remove_all(folder);
    }
    // The stream is a temporary, so the file is flushed and closed by the end of the statement,
    // before a test loads it.
    void write(const std::string& text) { std::ofstream(folder / "Scene_main.csb") << text; }

    std::filesystem::path folder;
    LogCapture log;
};

TEST_F(BrokenLayoutTest, MissingNodesAreNamed) {
    // This layout parses well and has a root; it only lacks nodes, which separates this case from
    // the unreadable one below.
    write(R"({"root": {"kind": "Node", "children": [
        {"kind": "Node", "name": "Ui_main"}, {"kind": "Node", "name": "sv_00"}]}})");
    // The app looks for files in the test's folder. It is local to the test body, so it is gone
    // before the fixture's destructor removes that folder.
    eng::headless::HeadlessApp app{{folder.string()}};
    EXPECT_EQ(MyMainMenu::create(), nullptr);
    // A failed creation must not leave the static pointer set, since other code reaches the screen
    // through it.
    EXPECT_EQ(MyMainMenu::instance, nullptr);
    bool named = false;
    for (const std::string& line : log.lines()) {
        // All three names must be on the same line: one message lists the file with its missing
        // nodes, rather than a message for each node.
        named |= line.find("Scene_main.csb") != std::string::npos &&
                 line.find("\"Text_gold\"") != std::string::npos &&
                 line.find("\"Node_game\"") != std::string::npos;
    }
    EXPECT_TRUE(named);
}

TEST_F(BrokenLayoutTest, AnUnreadableLayoutIsReported) {
    write("{ not json");
    eng::headless::HeadlessApp app{{folder.string()}};
    EXPECT_EQ(MyMainMenu::create(), nullptr);
    EXPECT_TRUE(log.contains("main screen: \"Scene_main.csb\" could not be built"));
}

}  // namespace
