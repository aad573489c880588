// The settings panel, the notice and the customer-service panel over the real main layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "host/bridge.h"
#include "mainscreen/MyMainMenu.h"
#include "panels/MyCustomerService.h"
#include "panels/MyMessage.h"
#include "panels/MyOption.h"
#include "panels/PanelFixture.h"
#include "save/SaveData.h"
#include "sound/sound.h"
#include "support/nodes.h"
#include "toolkit/findChild.h"

namespace {

using eng::Node;

// Replaces a host method of the activity by one that counts its calls and answers `result`.
void countHostCalls(const char* name, const char* signature, int& calls, host::Value result = {}) {
    // The counter is captured by reference and has to outlive any call the host method may still
    // get; the answer is copied. The default empty value suits methods with the signature "()V".
    host::addStaticMethod(host::kActivityClass, name, signature,
                          [&calls, result](const host::Args&) {
                              ++calls;
                              return result;
                          });
}

// --- the notice -------------------------------------------------------------------------------

class Notice : public PanelTest {
protected:
    Node* root = layoutNode("Ui_message");
    MyMessage notice{root};
};

TEST_F(Notice, EachKindShowsItsDialogAndText) {
    struct Case {
        int kind;
        const char* dialog;
        const char* text;
    };
    // One notice shows all kinds in turn, and the order matters: kind 3 has to follow kind 7,
    // whose text it keeps.
    const Case cases[] = {
        {0, "erji_0", "钻石不足"},
        {2, "erji", "道具不足"},
        {4, "erji", "昵称包含敏感词汇"},
        {5, "erji", "昵称不能为空"},
        {7, "erji", "请先完成第三关后\n再来领取哦~"},
        {3, "erji", "请先完成第三关后\n再来领取哦~"},  // no text of its own: the last one stays
        {8, "erji", "宝石已满，请先合成宝石\n再来领取哦~"},
    };
    for (const Case& c : cases) {
        notice.show(c.kind);
        EXPECT_TRUE(notice.isShowing()) << c.kind;
        EXPECT_TRUE(visible(root, c.dialog)) << c.kind;
        // Exactly one of the two dialogs may be visible. The name is wrapped in std::string
        // because == on two char pointers would compare addresses.
        EXPECT_FALSE(visible(root, std::string(c.dialog) == "erji" ? "erji_0" : "erji")) << c.kind;
        EXPECT_EQ(textOf(root, "Text_3"), c.text) << c.kind;
    }
}

TEST_F(Notice, ANewMessageTakesOverTheDialogOnShow) {
    notice.show(MyMessage::NOT_ENOUGH_ITEMS);
    // Shown without hiding the first message, so the notice itself has to swap the dialogs.
    notice.show(MyMessage::NOT_ENOUGH_DIAMONDS);
    EXPECT_TRUE(visible(root, "erji_0"));
    EXPECT_FALSE(visible(root, "erji"));
    EXPECT_EQ(textOf(root, "Text_3"), "钻石不足");
    EXPECT_TRUE(visible(root, "Text_3")) << "the text stands above both dialogs";
}

TEST_F(Notice, EitherButtonHidesIt) {
    notice.show(MyMessage::NICKNAME_EMPTY);
    frame();
    // Each dialog has its own button: Button_46 is tapped for the nickname notice, Button_24 below
    // for the diamonds notice, which uses erji_0.
    tapOn(kt::findChild(root, "Button_46"));
    EXPECT_FALSE(notice.isShowing());

    notice.show(MyMessage::NOT_ENOUGH_DIAMONDS);
    frame();
    tapOn(kt::findChild(root, "Button_24"));
    EXPECT_FALSE(notice.isShowing());
}

// --- settings ---------------------------------------------------------------------------------

class Settings : public PanelTest {
protected:
    // The panel as built at the main screen's creation, with the host's answer to isShowMore.
    MyOption& build(bool showMore) {
        // Has to come before the panel is built, because the constructor already asks the host and
        // lays out the buttons from the answer.
        countHostCalls("isShowMore", "()Z", showMoreCalls, showMore);
        option = std::make_unique<MyOption>(root);
        option->show();
        frame();
        return *option;
    }
    // The picture's name is how the tests read a switch: menu_button_38 and 40 mean on, 39 and 41
    // mean off.
    std::string switchPicture(const char* name) const {
        return nodeOf<eng::ui::Button>(root, name)->getNormalPicture().getName();
    }
    // The about page is a sibling of the settings layout, not its child, so it can stay when the
    // settings close. Gives nullptr while there is no page.
    Node* about() const { return root->getParent()->getChildByName("about"); }

    Node* root = layoutNode("Ui_setting");
    int showMoreCalls = 0;
    // Held by pointer so that a test can first prepare the host and the save, and only then build
    // the panel.
    std::unique_ptr<MyOption> option;
};

TEST_F(Settings, MusicSwitch) {
    build(true);
    // Music has to be running first, or the silence after the tap would prove nothing.
    sound::playBGM(sound::BGM_NORMAL);
    EXPECT_EQ(switchPicture("kaiguan_0"), "menu_button_38.png");
    // Cleared after building, so that the tap alone can raise it.
    SaveData::_save = false;

    tapOn(kt::findChild(root, "kaiguan_0"));
    EXPECT_FALSE(SaveData::_isBGM);
    EXPECT_TRUE(SaveData::_save);
    EXPECT_FALSE(app.audio().playing);
    EXPECT_EQ(switchPicture("kaiguan_0"), "menu_button_39.png");

    tapOn(kt::findChild(root, "kaiguan_0"));
    EXPECT_TRUE(SaveData::_isBGM);
    // Nobody calls playBGM again here: turning the switch on has to restart the music by itself.
    EXPECT_TRUE(app.audio().playing);
    EXPECT_EQ(app.audio().musicFile, "sound/bgm_song.ogg");
    EXPECT_EQ(switchPicture("kaiguan_0"), "menu_button_38.png");
    EXPECT_TRUE(option->isShowing());
}

TEST_F(Settings, EffectsSwitchSilencesTheClicks) {
    build(true);
    EXPECT_EQ(switchPicture("kaiguan_1"), "menu_button_40.png");
    tapOn(kt::findChild(root, "kaiguan_1"));
    EXPECT_FALSE(SaveData::_isSE);
    EXPECT_TRUE(SaveData::_save);
    EXPECT_EQ(switchPicture("kaiguan_1"), "menu_button_41.png");

    // Counted once effects are off, so the sounds of the taps before do not matter.
    const size_t effects = app.audio().effects.size();
    app.advanceSeconds(0.5);
    // Two taps on the music switch bring the music back to where it was; only the missing click
    // sounds are of interest.
    tapOn(kt::findChild(root, "kaiguan_0"));
    tapOn(kt::findChild(root, "kaiguan_0"));
    EXPECT_EQ(app.audio().effects.size(), effects) << "no click while effects are off";

    tapOn(kt::findChild(root, "kaiguan_1"));
    EXPECT_TRUE(SaveData::_isSE);
    EXPECT_EQ(switchPicture("kaiguan_1"), "menu_button_40.png");
    // The flag has to be set before the click is played. In the other order the tap that turns
    // effects on would stay silent.
    EXPECT_EQ(app.audio().effects.size(), effects + 1) << "the switch clicks once it is on";
}

TEST_F(Settings, TheSwitchesFollowTheSaveWhenOpened) {
    // Set before building, so the pictures must come from the save and not from the layout's
    // defaults.
    SaveData::_isBGM = false;
    SaveData::_isSE = false;
    build(true);
    EXPECT_EQ(switchPicture("kaiguan_0"), "menu_button_39.png");
    EXPECT_EQ(switchPicture("kaiguan_1"), "menu_button_41.png");
}

TEST_F(Settings, CloseAndTheWayToTheNickname) {
    build(true);
    tapOn(kt::findChild(root, "Button_1"));
    EXPECT_FALSE(option->isShowing());
    EXPECT_FALSE(MyMainMenu::setNickname);

    // The first button closed the panel, so it is shown again to try the second way out.
    option->show();
    frame();
    tapOn(kt::findChild(root, "Button_5"));
    EXPECT_FALSE(option->isShowing());
    // The panel only raises a flag and closes.
    EXPECT_TRUE(MyMainMenu::setNickname) << "the main screen opens the nickname panel";
}

TEST_F(Settings, MoreGamesShownWhenTheHostOffersThem) {
    build(true);
    // Building and showing the panel together ask the host just once.
    EXPECT_EQ(showMoreCalls, 1);
    Node* moreGames = kt::findChild(root, "Button_6_1");
    EXPECT_TRUE(moreGames->isVisible());
    // With both buttons present this one stands to the side at x = 141; without the other it moves
    // to 251.56, as the next test checks.
    EXPECT_FLOAT_EQ(kt::findChild(root, "Button_6_0")->getPositionX(), 141);
    int moreGameCalls = 0;
    countHostCalls("moreGame", "()V", moreGameCalls);
    tapOn(moreGames);
    EXPECT_EQ(moreGameCalls, 1);
}

TEST_F(Settings, WithoutMoreGamesTheAboutButtonTakesTheMiddle) {
    build(false);
    EXPECT_FALSE(visible(root, "Button_6_1"));
    EXPECT_FLOAT_EQ(kt::findChild(root, "Button_6_0")->getPositionX(), 251.56f);
}

TEST_F(Settings, AHostWithoutIsShowMoreCountsAsNoMoreGames) {
    // build() is avoided here because it would register the method again. Constructing the panel
    // is enough, as the question is asked there.
    host::removeStaticMethod(host::kActivityClass, "isShowMore", "()Z");
    option = std::make_unique<MyOption>(root);
    EXPECT_FALSE(visible(root, "Button_6_1"));
    EXPECT_TRUE(log.contains("isShowMore调用失败"));
}

TEST_F(Settings, TheAboutPageStandsAboveEveryPanelUntilItsOwnButton) {
    // Registered before the tap, which is when the page is made and its text fetched.
    host::addStaticMethod(host::kActivityClass, "getAboutString", "()Ljava/lang/String;",
                          [](const host::Args&) { return host::Value(std::string("关于本游戏")); });
    build(false);
    tapOn(kt::findChild(root, "Button_6_0"));
    EXPECT_FALSE(option->isShowing());
    Node* page = about();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getLocalZOrder(), MyOption::ABOUT_Z_ORDER);
    // The order among the siblings is checked as well as the z order: the page has to be the last
    // child of its parent.
    EXPECT_EQ(page->getParent()->getChildren().back(), page) << "drawn above every panel";
    EXPECT_EQ(textOf(page, "Text_3"), "关于本游戏");

    // Taps elsewhere, even on a panel's button under it, do not reach past the page.
    layoutNode("Ui_message")->setVisible(true);
    frame();
    tapOn(kt::findChild(layoutNode("Ui_message"), "Button_46"));
    EXPECT_TRUE(layoutNode("Ui_message")->isVisible());
    EXPECT_NE(about(), nullptr);

    // This takes the page out of the tree, so page must not be used afterwards; about() looks it
    // up anew.
    tapOn(kt::findChild(page, "Button_1"));
    EXPECT_EQ(about(), nullptr);
    frame();
}

TEST_F(Settings, OpeningTheAboutPageAgainLeavesOnePage) {
    build(false);
    tapOn(kt::findChild(root, "Button_6_0"));
    // Were the page to let a touch through, the settings could be opened under it again.
    about()->setVisible(false);
    option->show();
    frame();
    tapOn(kt::findChild(root, "Button_6_0"));
    int pages = 0;
    // Each comparison adds 0 or 1, so a second page of the same name would show up in the sum.
    for (Node* child : root->getParent()->getChildren()) pages += child->getName() == "about";
    EXPECT_EQ(pages, 1);
    tapOn(kt::findChild(about(), "Button_1"));
    EXPECT_EQ(about(), nullptr);
}

TEST_F(Settings, AboutTextFailureGivesAnEmptyPage) {
    // A failing host call must not keep the page from opening: it appears with an empty text and
    // the failure goes to the log.
    host::removeStaticMethod(host::kActivityClass, "getAboutString", "()Ljava/lang/String;");
    build(false);
    tapOn(kt::findChild(root, "Button_6_0"));
    ASSERT_NE(about(), nullptr);
    EXPECT_EQ(textOf(about(), "Text_3"), "");
    EXPECT_TRUE(log.contains("getAboutString调用失败"));
}

// --- customer service -------------------------------------------------------------------------

class CustomerService : public PanelTest {
protected:
    Node* root = layoutNode("Ui_customer_service");
    MyCustomerService panel{root};
};

// Two states are told apart here: isOpen() turns false with the tap, while isShowing() stays true
// until the closing animation has run out.
TEST_F(CustomerService, OpensAnimatedAndClosesWhenTheAnimationEnds) {
    panel.show();
    EXPECT_TRUE(panel.isShowing());
    EXPECT_TRUE(panel.isOpen());
    Node* frameNode = kt::findChild(root, "deco_frame");
    // The panel is handed to the frames so that it is updated in each one; its animation moves on
    // only there.
    frames(60, {&panel});
    EXPECT_FLOAT_EQ(frameNode->getScaleX(), 1.0f) << "the opening has played";

    tapOn(kt::findChild(root, "Button_2"));
    EXPECT_FALSE(panel.isOpen());
    // A single frame is too short for the closing animation; the thirty after it are enough.
    frame({&panel});
    EXPECT_TRUE(panel.isShowing()) << "still closing";
    frames(30, {&panel});
    EXPECT_FALSE(panel.isShowing());
}

TEST_F(CustomerService, ClosesAtOnceWhenAsked) {
    panel.show();
    frame({&panel});
    // true skips the animation, so both states are already false with no frame in between.
    panel.close(true);
    EXPECT_FALSE(panel.isShowing());
    EXPECT_FALSE(panel.isOpen());
}

TEST_F(CustomerService, ReopenedWhileClosingStaysOpen) {
    panel.show();
    frames(30, {&panel});
    panel.close(false);
    // Three frames leave the panel in the middle of closing.
    frames(3, {&panel});
    panel.show();
    // Longer than the closing would have needed, so an end of the old animation that still hid the
    // panel would be caught.
    frames(60, {&panel});
    EXPECT_TRUE(panel.isShowing());
    EXPECT_FLOAT_EQ(kt::findChild(root, "deco_frame")->getScaleX(), 1.0f);
}

TEST_F(CustomerService, TheButtonCallsTheHost) {
    int calls = 0;
    countHostCalls("showCustomerService", "()V", calls);
    panel.show();
    frames(30, {&panel});
    tapOn(kt::findChild(root, "Button_1"));
    EXPECT_EQ(calls, 1);
    // Calling the host does not close the panel.
    EXPECT_TRUE(panel.isShowing());
}

TEST_F(CustomerService, AHostWithoutTheServiceOnlyLogs) {
    // Same rule as for the other host calls: a missing method is logged and the panel stays
    // usable.
    host::removeStaticMethod(host::kActivityClass, "showCustomerService", "()V");
    panel.show();
    frames(30, {&panel});
    tapOn(kt::findChild(root, "Button_1"));
    EXPECT_TRUE(log.contains("showCustomerService调用失败"));
    EXPECT_TRUE(panel.isShowing());
    EXPECT_TRUE(panel.isOpen());
}

}  // namespace
