// The tutorial, played as a new player would, and resumed after a restart.
#include "battle/MyGame.h"
#include "mainscreen/MainScreenFixture.h"
#include "mainscreen/MyMainSecondMenu.h"
#include "panels/MyGetReward.h"
#include "rules/GlobalVariable.h"
#include "save/SaveData.h"
#include "scenes/gamemenu.h"
#include "toolkit/findChild.h"

namespace {

// The helpers assert inside void methods, and a fatal gtest failure only returns from the method
// it happens in. Callers therefore wrap them in ASSERT_NO_FATAL_FAILURE, or the story would play
// on after a step that did not come.
class TutorialTest : public MainScreenTest {
protected:
    // A finger pressed on the centre of a node, moved in steps and lifted at a design point.
    void dragNode(eng::Node* from, eng::Vec2 to) {
        ASSERT_NE(from, nullptr);
        const eng::Size size = from->getContentSize();
        const eng::Vec2 start = from->convertToWorldSpace({size.width / 2, size.height / 2});
        app.press(start);
        // Five moves, each a fifth of the way, so the drag passes points between its ends: from x
        // 100 to 200 it visits 120, 140, 160, 180 and 200. The divisor has to be a float, as step
        // / 5 in integers would be 0 until the last step.
        for (int step = 1; step <= 5; ++step) app.move(start + (to - start) * (step / 5.0f));
        app.release(to);
        frames(1);
    }
    // Frames until the overlay of that menu type is up.
    void expectOverlay(int type, int frameLimit = 60 * 60) {
        const bool up = runUntil([&] { return helpType() == type; }, frameLimit);
        ASSERT_TRUE(up) << "waited for overlay type " << type << ", saw " << helpType();
    }
    // After the dismissal only this type must be gone; the next overlay of the sequence may
    // already be up, so the check is not for an empty screen.
    void expectAndDismiss(int type) {
        expectOverlay(type);
        dismissHelp();
        ASSERT_NE(helpType(), type) << "dismissed";
    }
    // The reward pop-up, tapped away as soon as it shows.
    void collectReward(const std::string& icon) {
        MyGetReward& popUp = *screen().getRewardMenu;
        ASSERT_TRUE(runUntil([&] { return popUp.isShowing(); }, 600)) << "no reward " << icon;
        EXPECT_EQ(popUp.icon, icon);
        tapNode(kt::findChild(popUp.node, "Button_1"));
        ASSERT_TRUE(runUntil([&] { return !popUp.isShowing(); }, 120));
    }
    void reachFirstBoss() {
        SaveData::_stageIndex = 4;
        screen().bossRequest = 0;  // the challenge the boss button's request
        frames(1);
    }
};

// One continuous story: each step starts from the state the step before it left, so the blocks
// cannot be reordered or run alone. Flags are checked next to the action that should set them.
TEST_F(TutorialTest, FromTheFirstTapToTheFirstHiredHero) {
    enterMainScreen();
    frames(1);

    // Tap the monster.
    ASSERT_NO_FATAL_FAILURE(expectAndDismiss(gamemenu::MENU_HELP_2));
    EXPECT_FALSE(SaveData::_isHelpClean_00) << "done by the tap, not by the overlay";
    tapField({360, 640});
    EXPECT_TRUE(SaveData::_isHelpClean_00);

    // After the first wave: the level-up panel, the main hero's level, the panel closed.
    ASSERT_NO_FATAL_FAILURE(expectOverlay(gamemenu::MENU_HELP_3));
    EXPECT_GE(SaveData::_waveIndex, 1);
    // Dismissing this hint also performs the step it points at: panel 0 is open afterwards without
    // a tap of its own. The gem panel opens the same way, and both panels are closed by dismissing
    // a later hint.
    ASSERT_NO_FATAL_FAILURE(dismissHelp());
    EXPECT_TRUE(screen().panels[0]->isShowing());
    const int mainHeroLevel = GlobalVariable::getHeroLv(0);
    ASSERT_NO_FATAL_FAILURE(expectAndDismiss(gamemenu::MENU_HELP_4));
    EXPECT_TRUE(SaveData::_isHelpClean_02);
    EXPECT_GE(GlobalVariable::getHeroLv(0), mainHeroLevel);
    ASSERT_NO_FATAL_FAILURE(expectAndDismiss(gamemenu::MENU_HELP_5));
    frames(1);
    EXPECT_FALSE(screen().panels[0]->isShowing());
    EXPECT_TRUE(SaveData::_isHelpClean_03);

    // After the second wave, the first gem, then the gem panel and the gem hint.
    ASSERT_NO_FATAL_FAILURE(collectReward(GlobalVariable::gemIconName(3, 0)));
    EXPECT_TRUE(SaveData::_isHelpGemGet);
    ASSERT_NO_FATAL_FAILURE(expectAndDismiss(gamemenu::MENU_HELP_6));
    EXPECT_TRUE(screen().panels[1]->isShowing()) << "the gem panel";
    ASSERT_NO_FATAL_FAILURE(expectOverlay(gamemenu::MENU_HELP_7));
    // Thirty idle frames show that the hint does not leave by itself.
    frames(30);
    ASSERT_EQ(helpType(), gamemenu::MENU_HELP_7) << "the gem hint waits for the gem in slot 0";
    // Under the hint, the first gem dragged from the first cell of the panel onto slot 0.
    eng::Node* gemPanel = node("Ui_gem");
    ASSERT_NO_FATAL_FAILURE(
        dragNode(kt::findChild(kt::findChild(gemPanel, "gem_0_0"), "Button_4"), {255, 853}));
    // An equipped gem is one number, its kind plus 16 times its level index, so kind 3 at index 0
    // is 3. The count for the same pair drops to 0 because the only such gem moved into the slot.
    EXPECT_EQ(GlobalVariable::getEquipGem(0), 3) << "the level-1 blue gem";
    EXPECT_EQ(GlobalVariable::gems[3][0], 0);
    EXPECT_EQ(textOf(kt::findChild(kt::findChild(gemPanel, "gem_0"), "Text_7")), "1级蓝宝石");
    ASSERT_NO_FATAL_FAILURE(expectOverlay(gamemenu::MENU_HELP_8));
    ASSERT_NO_FATAL_FAILURE(dismissHelp());
    ASSERT_NE(helpType(), gamemenu::MENU_HELP_8) << "dismissed";
    EXPECT_FALSE(screen().panels[1]->isShowing()) << "closed again";
    ASSERT_NO_FATAL_FAILURE(expectAndDismiss(gamemenu::MENU_HELP_9));
    EXPECT_TRUE(SaveData::_isHelpClean_07);
    frames(120);
    EXPECT_EQ(helpOverlay(), nullptr) << "nothing more before the first boss";

    // The first boss: its hint pauses the battle; five hits later a free scroll, and its use.
    ASSERT_NO_FATAL_FAILURE(reachFirstBoss());
    ASSERT_NO_FATAL_FAILURE(expectOverlay(gamemenu::MENU_HELP_17));
    EXPECT_TRUE(screen().game->isPause);
    ASSERT_NO_FATAL_FAILURE(dismissHelp());
    EXPECT_FALSE(screen().game->isPause);
    ASSERT_NO_FATAL_FAILURE(collectReward("iteam_04.png"));
    EXPECT_EQ(SaveData::_itemCount_03, 1);
    EXPECT_TRUE(SaveData::_isHelpClean_08);
    // The battle is paused again once the scroll is collected, for the hints that explain it; it
    // has to run on after MENU_HELP_13 is dismissed, which the end of this block checks.
    EXPECT_TRUE(screen().game->isPause);
    ASSERT_NO_FATAL_FAILURE(expectAndDismiss(gamemenu::MENU_HELP_11));
    EXPECT_TRUE(shows(dialog("erji"))) << "the scroll's dialog, ask-first being on";
    EXPECT_EQ(textOf(kt::findChild(dialog("erji"), "Text_2")), "魔力卷轴x1");
    ASSERT_NO_FATAL_FAILURE(expectAndDismiss(gamemenu::MENU_HELP_12));
    EXPECT_EQ(SaveData::_itemCount_03, 0);
    EXPECT_TRUE(GlobalVariable::itemTouchDpsAdding);
    EXPECT_FALSE(shows(node("Ui_main_second")));
    ASSERT_NO_FATAL_FAILURE(expectAndDismiss(gamemenu::MENU_HELP_13));
    EXPECT_TRUE(SaveData::_isHelpClean_11);
    EXPECT_FALSE(screen().game->isPause);

    // With 50 gold: the level-up panel once more, and hero 1 hired.
    ASSERT_LT(GlobalVariable::getHeroLv(1), 0);
    GlobalVariable::setGoldOffset(100);
    ASSERT_NO_FATAL_FAILURE(expectAndDismiss(gamemenu::MENU_HELP_14));
    EXPECT_TRUE(screen().panels[0]->isShowing());
    ASSERT_NO_FATAL_FAILURE(expectAndDismiss(gamemenu::MENU_HELP_15));
    EXPECT_EQ(GlobalVariable::getHeroLv(1), 0) << "hero 1 hired";
    EXPECT_FALSE(screen().panels[0]->isShowing());
    EXPECT_TRUE(shows(screen().appearedEffect));
    ASSERT_TRUE(runUntil([&] { return screen().isAllSecondClose(); }, 600)) << "the banner ends";
    // _isHelpClean_14 is missing from the list because in this order of play it stays false, as
    // checked after the loop.
    for (bool flag :
         {SaveData::_isHelpClean_00, SaveData::_isHelpClean_01, SaveData::_isHelpClean_02,
          SaveData::_isHelpClean_03, SaveData::_isHelpClean_04, SaveData::_isHelpClean_05,
          SaveData::_isHelpClean_06, SaveData::_isHelpClean_07, SaveData::_isHelpClean_08,
          SaveData::_isHelpClean_09, SaveData::_isHelpClean_10, SaveData::_isHelpClean_11,
          SaveData::_isHelpClean_12, SaveData::_isHelpClean_13, SaveData::_isHelpClean_15}) {
        EXPECT_TRUE(flag);
    }
    // With the scroll's steps done before the hire, the rules have stopped: the last hint,
    // which follows a hire made before the first boss, does not come.
    frames(60);
    EXPECT_EQ(helpOverlay(), nullptr);
    EXPECT_FALSE(SaveData::_isHelpClean_14);
}

TEST_F(TutorialTest, AHeroHiredBeforeTheFirstBossIsFollowedByTheLastHint) {
    // Pointers, because the loop has to write the static flags; a list of bools would only change
    // copies. The flags stand for a player done with the gem steps but not with the boss steps 08
    // to 11.
    for (bool* flag :
         {&SaveData::_isHelpClean_00, &SaveData::_isHelpClean_01, &SaveData::_isHelpClean_02,
          &SaveData::_isHelpClean_03, &SaveData::_isHelpGemGet, &SaveData::_isHelpClean_04,
          &SaveData::_isHelpClean_05, &SaveData::_isHelpClean_06, &SaveData::_isHelpClean_07}) {
        *flag = true;
    }
    SaveData::_stageIndex = 2;
    enterMainScreen();
    frames(1);
    // Nothing shows yet, as the hire hint waits for gold; the 60 given next is above the 50 it
    // asks for.
    EXPECT_EQ(helpOverlay(), nullptr);
    GlobalVariable::setGoldOffset(60);
    ASSERT_NO_FATAL_FAILURE(expectAndDismiss(gamemenu::MENU_HELP_14));
    ASSERT_NO_FATAL_FAILURE(expectAndDismiss(gamemenu::MENU_HELP_15));
    EXPECT_EQ(GlobalVariable::getHeroLv(1), 0);
    ASSERT_NO_FATAL_FAILURE(expectAndDismiss(gamemenu::MENU_HELP_16));
    EXPECT_TRUE(SaveData::_isHelpClean_14);
    EXPECT_FALSE(screen().game->isPause);
}

TEST_F(TutorialTest, TheTapHintComesBackAfterFiveSecondsWithoutATap) {
    enterMainScreen();
    frames(1);
    ASSERT_NO_FATAL_FAILURE(expectAndDismiss(gamemenu::MENU_HELP_2));
    // The first 4.5 seconds must stay quiet, then 60 more frames may bring the hint, so it has to
    // come between 4.5 and 5.5 seconds after the dismissal.
    seconds(4.5);
    EXPECT_EQ(helpOverlay(), nullptr);
    ASSERT_NO_FATAL_FAILURE(expectOverlay(gamemenu::MENU_HELP_2, 60));
}

TEST_F(TutorialTest, ALostBossFightShowsItsHintEveryTime) {
    finishTutorial();
    SaveData::_stageIndex = 4;
    enterMainScreen();
    // Two rounds, as showing the hint once must not use it up. The first fight follows from
    // entering at stage index 4; the request at the end of the round starts the next one.
    for (int fight = 0; fight < 2; ++fight) {
        expectOverlay(gamemenu::MENU_HELP_18, 40 * 60);
        EXPECT_TRUE(screen().game->isBossBack);
        dismissHelp();
        screen().bossRequest = 0;
        frames(1);
    }
}

TEST_F(TutorialTest, AStepAskedForWhileAnOverlayIsUpWaitsForIt) {
    finishTutorial();
    enterMainScreen();
    frames(1);
    screen().helpStep = 14;
    frames(1);
    ASSERT_EQ(helpType(), gamemenu::MENU_HELP_16);
    screen().helpStep = MyGame::LOST_BOSS_HELP_STEP;  // as the battle writes it
    frames(2);
    int overlays = 0;
    // Each comparison adds 1 when true, so this counts the children named help; 2 would mean the
    // waiting step was drawn over the first.
    for (eng::Node* child : screen().getChildren()) overlays += child->getName() == "help";
    EXPECT_EQ(overlays, 1) << "never one overlay over another";
    ASSERT_NO_FATAL_FAILURE(dismissHelp());
    ASSERT_NO_FATAL_FAILURE(expectOverlay(gamemenu::MENU_HELP_18, 5));
}

// A restart in the middle of a sequence: the loading screen's repair sends it back to its start.
struct ResumeCase {
    const char* name;
    // Pointers to the save's flags, so a case can list what was finished before the restart and
    // the test can set it.
    std::vector<bool*> done;
    int stage, wave;
    double gold;
    int overlay;  // the menu type that comes up first after the restart
};

// gtest finds this by argument-dependent lookup and uses it in failure messages; without it a case
// would be printed as raw bytes.
void PrintTo(const ResumeCase& c, std::ostream* out) {
    *out << c.name;
}

class ResumeTest : public TutorialTest, public testing::WithParamInterface<ResumeCase> {};

TEST_P(ResumeTest, ARestartResumesWhereTheRulesSay) {
    const ResumeCase& c = GetParam();
    // Flags, stage and wave go in before the screen is entered, the gold after; one frame later
    // comes the restart. What counts is the first overlay that follows it.
    for (bool* flag : c.done) *flag = true;
    SaveData::_stageIndex = c.stage;
    SaveData::_waveIndex = c.wave;
    enterMainScreen();
    GlobalVariable::setGoldOffset(c.gold);
    frames(1);
    restartGame(30);
    frames(1);
    ASSERT_NO_FATAL_FAILURE(expectOverlay(c.overlay, 60 * 60));
}

using S = SaveData;
// Each case stops between two flags of a sequence. In the first, 01 is set and 02 is not, so
// MENU_HELP_3 comes again instead of MENU_HELP_4, whose target lies in a panel the player must
// open first. In the third, 06 is set, so the gem steps are not repeated and MENU_HELP_9 comes
// next. The names become test names, which gtest limits to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    HalfWay, ResumeTest,
    testing::Values(ResumeCase{"LevelUpPanelOpenedButHeroNotLevelled",
                               {&S::_isHelpClean_00, &S::_isHelpClean_01},
                               0,
                               1,
                               0,
                               gamemenu::MENU_HELP_3},
                    ResumeCase{"GemPanelOpenedButHintNotDone",
                               {&S::_isHelpClean_00, &S::_isHelpClean_01, &S::_isHelpClean_02,
                                &S::_isHelpClean_03, &S::_isHelpGemGet, &S::_isHelpClean_04},
                               0,
                               2,
                               0,
                               gamemenu::MENU_HELP_6},
                    ResumeCase{"GemSequenceDoneWaitsForTheLastHint",
                               {&S::_isHelpClean_00, &S::_isHelpClean_01, &S::_isHelpClean_02,
                                &S::_isHelpClean_03, &S::_isHelpGemGet, &S::_isHelpClean_04,
                                &S::_isHelpClean_05, &S::_isHelpClean_06},
                               0,
                               2,
                               0,
                               gamemenu::MENU_HELP_9},
                    ResumeCase{"HireStartedButHeroNotHired",
                               {&S::_isHelpClean_00, &S::_isHelpClean_01, &S::_isHelpClean_02,
                                &S::_isHelpClean_03, &S::_isHelpGemGet, &S::_isHelpClean_04,
                                &S::_isHelpClean_05, &S::_isHelpClean_06, &S::_isHelpClean_07,
                                &S::_isHelpClean_12},
                               2,
                               0,
                               80,
                               gamemenu::MENU_HELP_14}),
    [](const testing::TestParamInfo<ResumeCase>& info) { return info.param.name; });

}  // namespace
