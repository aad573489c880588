// The tutorial overlays as the main screen uses them: fetched from the scene manager, added
// over the running screen as "help", dismissed the way a player would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/autorelease_pool.h"
#include "engine/layout/layout_loader.h"
#include "engine/ui/button.h"
#include "headless/headless_app.h"
#include "rules/GlobalVariable.h"
#include "scenes/MyHelp.h"
#include "scenes/StartupScenes.h"
#include "scenes/gamemenu.h"
#include "support/log_capture.h"
#include "toolkit/bindButton.h"
#include "toolkit/findChild.h"

namespace {

eng::headless::HeadlessOptions contentOptions() {
    eng::headless::HeadlessOptions options;
    options.contentRoot = SOLVARN_ASSETS_DIR;
    return options;
}

// A running screen standing in for the main screen, with the help sheet loaded.
class HelpOverlay : public ::testing::Test {
protected:
    HelpOverlay() {
        eng::layout::clearLayoutCache();
        startup::registerScenes();
        app.director().getSpriteFrameCache().addSpriteFramesWithFile("Img_UI/help.plist");
        screen = eng::createObject<kt::KtScene>();
        app.director().runWithScene(screen);
        app.step();
        GlobalVariable::gemEquip(-1, 0);
    }
    ~HelpOverlay() override {
        gamemenu::setSceneFactories({});
        eng::AutoreleasePool::current().drain();
    }

    // Opens help overlay `type` as the main screen does; null when there is none.
    MyHelp* open(int type) {
        kt::KtScene* overlay =
            gamemenu::getScene(static_cast<gamemenu::MenuType>(type), [this] { ++completions; });
        if (overlay) screen->addChild(overlay, 10, "help");
        return dynamic_cast<MyHelp*>(overlay);
    }
    bool helpShown() const { return screen->getChildByName("help") != nullptr; }

    LogCapture log;
    eng::headless::HeadlessApp app{contentOptions()};
    kt::KtScene* screen = nullptr;
    int completions = 0;
};

class ClosableOverlay : public HelpOverlay, public testing::WithParamInterface<int> {};

TEST_P(ClosableOverlay, PlaysItsIntroThenLoopsAndClosesOnItsButton) {
    MyHelp* help = open(GetParam());
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->layout->getParent(), help);
    app.step();
    ASSERT_TRUE(help->timeline.isLoaded());
    EXPECT_TRUE(help->timeline.isPlaying());
    EXPECT_EQ(help->timeline.get()->getStartFrame(), 0) << "the intro, animation0";

    app.advanceSeconds(1);
    ASSERT_TRUE(help->timeline.isPlaying());
    EXPECT_GT(help->timeline.get()->getStartFrame(), 0) << "the loop, animation1";
    const int loopStart = help->timeline.get()->getStartFrame();
    app.advanceSeconds(3);
    EXPECT_TRUE(help->timeline.isPlaying());
    EXPECT_EQ(help->timeline.get()->getStartFrame(), loopStart) << "still looping";

    ASSERT_TRUE(app.tapNode("Button_1"));
    EXPECT_EQ(completions, 0) << "closes on its next frame";
    app.step();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(helpShown());
    app.step(30);
    EXPECT_EQ(completions, 1);
}

INSTANTIATE_TEST_SUITE_P(Types, ClosableOverlay,
                         testing::Values(2, 3, 4, 5, 6, 8, 9, 11, 12, 13, 14, 15, 17, 18));

// The overlay sits over the main screen and keeps its touches from it.
TEST_F(HelpOverlay, PointingOverlayKeepsTouchesFromTheScreenBelow) {
    auto* below = eng::ui::Button::create("Img_Bg/button_start.png");
    int pressed = 0;
    kt::bindButton(below, [&] { ++pressed; });
    below->setPosition(360, 900);
    screen->addChild(below);
    ASSERT_NE(open(gamemenu::MENU_HELP_3), nullptr);
    app.step(30);
    app.tap({360, 900});
    app.step();
    EXPECT_EQ(pressed, 0);
    EXPECT_TRUE(helpShown());
}

TEST_F(HelpOverlay, StillOverlayHasNoAnimationAndClosesOnItsButton) {
    MyHelp* help = open(MyHelp::kStillHint);
    ASSERT_NE(help, nullptr);
    app.step(90);
    EXPECT_FALSE(help->timeline.isLoaded());
    EXPECT_EQ(help->layout->getNumberOfRunningActions(), 0u);
    ASSERT_TRUE(app.tapNode("Button_1"));
    app.step();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(helpShown());
}

// The gem hint points at the gem panel beneath and lets the player drag there; it closes
// once a gem sits in slot 0, and not before.
TEST_F(HelpOverlay, GemHintLetsTouchesThroughAndClosesOnceSlotZeroHoldsAGem) {
    auto* gemPanelButton = eng::ui::Button::create("Img_Bg/button_start.png");
    int pressed = 0;
    kt::bindButton(gemPanelButton, [&] { ++pressed; });
    gemPanelButton->setPosition(150, 420);
    screen->addChild(gemPanelButton);

    MyHelp* help = open(MyHelp::kGemHint);
    ASSERT_NE(help, nullptr);
    app.step(90);
    EXPECT_TRUE(help->timeline.isPlaying());
    EXPECT_EQ(app.findTopmostVisible("Button_1"), nullptr);
    app.tap({150, 420});
    app.tap({360, 640});
    app.step(60);
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(helpShown());
    EXPECT_EQ(completions, 0);

    GlobalVariable::gemEquip(-2, 0);  // a locked slot is no gem either
    app.step(10);
    EXPECT_TRUE(helpShown());

    GlobalVariable::gemEquip(3, 0);
    app.step();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(helpShown());
}

// The main screen's completions open the next step under the same name at once.
TEST_F(HelpOverlay, CompletionMayOpenTheNextOverlay) {
    kt::KtScene* next = nullptr;
    eng::RefPtr<kt::KtScene> first = gamemenu::getScene(gamemenu::MENU_HELP_3, [&] {
        next = gamemenu::getScene(gamemenu::MENU_HELP_4, {});
        screen->addChild(next, 10, "help");
    });
    ASSERT_TRUE(first);
    screen->addChild(first.get(), 10, "help");
    app.step(30);
    ASSERT_TRUE(app.tapNode("Button_1"));
    app.step();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(screen->getChildByName("help"), next);
    EXPECT_EQ(screen->getChildrenCount(), 1u);
}

TEST_F(HelpOverlay, WithoutACallbackItJustCloses) {
    kt::KtScene* help = gamemenu::getScene(gamemenu::MENU_HELP_2, {});
    ASSERT_NE(help, nullptr);
    screen->addChild(help, 10, "help");
    app.step(30);
    ASSERT_TRUE(app.tapNode("Button_1"));
    app.step();
    EXPECT_FALSE(helpShown());
}

TEST_F(HelpOverlay, TypesWithoutAnOverlayGiveNoneAndSaySo) {
    EXPECT_EQ(open(gamemenu::MENU_HELP_10), nullptr);
    EXPECT_TRUE(log.contains("ktGame: help: there is no help overlay 10"));
    EXPECT_EQ(MyHelp::create(1, {}), nullptr);
    EXPECT_EQ(MyHelp::create(19, {}), nullptr);
    EXPECT_FALSE(helpShown());
}

// Damaged content: an overlay whose file is missing is not made, and the log says which file.
TEST_F(HelpOverlay, MissingLayoutGivesNoOverlay) {
    eng::headless::HeadlessOptions empty;
    empty.contentRoot = "/nonexistent-content";
    eng::headless::HeadlessApp bare(empty);
    eng::layout::clearLayoutCache();
    EXPECT_EQ(MyHelp::create(gamemenu::MENU_HELP_2, {}), nullptr);
    bool named = false;
    for (const std::string& line : log.lines())
        named = named || line.find("Obj_help_csd/Layer_help_00.csb") != std::string::npos;
    EXPECT_TRUE(named);
}

}  // namespace
