// The HUD: stage strip, wave counter, boss timer, monsters' health, gold and the hero row.
#include "battle/MyGame.h"
#include "battle/MyMonster.h"
#include "engine/layout/layout_loader.h"
#include "engine/layout/timeline.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/text.h"
#include "mainscreen/MainScreenFixture.h"
#include "rules/GlobalVariable.h"
#include "save/SaveData.h"
#include "toolkit/findChild.h"

namespace {

// `stage` and `wave` count from zero while the texts count from one: stage 7 is the "8" in the
// block 6 to 10, so `current` is 7 % 5 = 2, and wave 3 of ten reads "4/10".
struct StripCase {
    const char* name;
    int stage, wave;
    const char* numbers[5];
    int current;
    bool boss;
    const char* waveText;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StripCase; a failing case is then printed by its name.
void PrintTo(const StripCase& c, std::ostream* out) {
    *out << c.name;
}

class StripTest : public PlayedGameTest, public testing::WithParamInterface<StripCase> {};

TEST_P(StripTest, ShowsTheBlockOfFiveAroundTheStage) {
    const StripCase& c = GetParam();
    // Stage and wave go into the save before the screen is entered, so the first frame already
    // draws them.
    SaveData::_stageIndex = c.stage;
    SaveData::_waveIndex = c.wave;
    enterMainScreen();
    frames(1);
    for (int k = 0; k < 5; ++k) {
        eng::Node* mission = hudNode("mission_" + std::to_string(k));
        EXPECT_EQ(textOf(kt::findChild(mission, "Text_2")), c.numbers[k]) << k;
        EXPECT_FLOAT_EQ(mission->getScaleX(), k == c.current ? 1.0f : 0.7f) << k;
        // Marks are checked from position 1 on and belong to the stages after the current one:
        // with `current` 2, marks 3 and 4 show and 1 and 2 do not.
        if (k > 0) {
            EXPECT_EQ(shows(hudNode("Image_11_" + std::to_string(k))), k > c.current) << k;
        }
    }
    EXPECT_EQ(shows(hudNode("Button_2")), c.boss);
    EXPECT_EQ(shows(hudNode("Button_1")), !c.boss);
    for (const char* part : {"time_1", "time_2", "time_3", "time_4"}) {
        EXPECT_EQ(shows(hudNode(part)), c.boss) << part;
    }
    EXPECT_EQ(shows(hudNode("Text_stage")), !c.boss);
    // At a boss the timer takes the place of the wave counter, so the empty `waveText` of that
    // case is not compared.
    if (!c.boss) {
        EXPECT_EQ(hudText("Text_stage"), c.waveText);
    }
}

// The cases cover the last place of a block, which is a boss, stages of ten and of five waves, and
// the last wave, where index 9 must read "10/10" and not run past the total.
INSTANTIATE_TEST_SUITE_P(
    Stages, StripTest,
    testing::Values(StripCase{"FirstBoss", 4, 0, {"1", "2", "3", "4", "5"}, 4, true, ""},
                    StripCase{"LongStage", 7, 3, {"6", "7", "8", "9", "10"}, 2, false, "4/10"},
                    StripCase{"ShortStage", 2, 0, {"1", "2", "3", "4", "5"}, 2, false, "1/5"},
                    StripCase{
                        "LastWave", 11, 9, {"11", "12", "13", "14", "15"}, 1, false, "10/10"}),
    [](const testing::TestParamInfo<StripCase>& info) { return info.param.name; });

TEST_F(PlayedGameTest, TheBossTimerCountsDownFromThirtySeconds) {
    SaveData::_stageIndex = 4;
    enterMainScreen();
    frames(1);
    // One frame has already been taken off: 30 - 1/60 is about 29.98 and shows as 29. Ten seconds
    // later 19.98 shows as 19, and the bar stands near 66.6, within the tolerance of 1 around
    // 66.7.
    EXPECT_EQ(hudText("time_4"), "29S");
    seconds(10);
    EXPECT_EQ(hudText("time_4"), "19S");
    auto* bar = dynamic_cast<eng::ui::LoadingBar*>(hudNode("time_2"));
    EXPECT_NEAR(bar->getPercent(), 100.0f * 20 / 30, 1.0f);
}

TEST_F(PlayedGameTest, AfterLeavingTheBossTheChallengeButtonGlows) {
    // Index 9 is the fifth stage of the second block, so the screen opens on a boss and Button_2
    // is there to leave it.
    SaveData::_stageIndex = 9;
    enterMainScreen();
    frames(1);
    EXPECT_FALSE(shows(screen().bossButtonEffect));
    tapHud("Button_2");
    auto* challenge = dynamic_cast<eng::ui::Widget*>(hudNode("Button_1"));
    EXPECT_TRUE(shows(challenge));
    EXPECT_TRUE(challenge->isEnabled());
    EXPECT_TRUE(shows(screen().bossButtonEffect));
    for (int k = 1; k < 5; ++k) {
        EXPECT_FALSE(shows(hudNode("Image_11_" + std::to_string(k)))) << "no marks while farming";
    }
    EXPECT_EQ(hudText("Text_stage"), "10/10");
}

// While hidden the glow counts its frames unseen; shown, it shows the frame it reached, as the
// same glow built fresh shows that frame.
TEST_F(PlayedGameTest, TheHiddenGlowCountsItsFramesAndShowsTheFrameReached) {
    SaveData::_stageIndex = 9;
    enterMainScreen();
    frames(1);
    eng::Node* glow = kt::findChild(screen().bossButtonEffect, "glow");
    const float hiddenScale = glow->getScaleX();
    const int hiddenFrame = screen().bossButtonTimeline.getCurrentFrame();
    frames(37);
    EXPECT_EQ(glow->getScaleX(), hiddenScale) << "nothing set while hidden";
    // The timeline wraps after 60 frames: from frame 50, another 37 make 87, which is frame 27.
    EXPECT_EQ(screen().bossButtonTimeline.getCurrentFrame(), (hiddenFrame + 37) % 60);
    tapHud("Button_2");
    frames(1);
    ASSERT_TRUE(shows(screen().bossButtonEffect));
    // The first pass compares at the frame just shown, the second 11 frames later, so both the
    // jump to the reached frame and the normal run after it are checked.
    for (int more : {0, 11}) {
        frames(more);
        eng::RefPtr<eng::Node> fresh = eng::layout::createNode("Obj_Node_eff/Node_bossbutton.csb");
        eng::RefPtr<eng::Timeline> timeline =
            eng::layout::createTimeline("Obj_Node_eff/Node_bossbutton.csb");
        // The timeline is attached to the fresh node first, since gotoFrameAndPause sets the
        // values on the node it runs on.
        fresh->runAction(timeline.get());
        timeline->gotoFrameAndPause(screen().bossButtonTimeline.getCurrentFrame());
        const eng::Node* freshGlow = kt::findChild(fresh.get(), "glow");
        EXPECT_EQ(glow->getScaleX(), freshGlow->getScaleX());
        EXPECT_EQ(glow->getOpacity(), freshGlow->getOpacity());
    }
}

TEST_F(PlayedGameTest, MonsterHealthAddsTheLiveMonsters) {
    enterMainScreen();
    frames(1);
    // A hit landing after the text is drawn would leave it behind the monsters' health, so the
    // next automatic hit is put far beyond the test and one more frame redraws the HUD.
    screen().autoHitTimer = 1e9f;  // no hit after the HUD is drawn
    frames(1);
    MyGame& game = *screen().game;
    double sum = 0;
    // A monster can be hit below zero, so each is clamped: healths of 50 and -20 add up to 50, not
    // 30.
    for (MyMonster* monster : game.monsters) sum += std::max(0.0, monster->hp);
    EXPECT_EQ(hudText("Text_hp"), GlobalVariable::doubleToString(sum) + "/" +
                                      GlobalVariable::doubleToString(game.waveTotalHp));
    auto* bar = dynamic_cast<eng::ui::LoadingBar*>(hudNode("LoadingBar_2"));
    EXPECT_NEAR(bar->getPercent(), sum * 100 / game.waveTotalHp, 0.01);
}

TEST_F(PlayedGameTest, TheHeroRowShowsHiredHeroesOnly) {
    // Hero 2 appears in row name_1, one below its index, and the stored level 5 reads "Lv.6". Hero
    // 1 is not hired here, so its row name_0 stays hidden.
    setHeroLevel(2, 5);
    enterMainScreen();
    frames(1);
    EXPECT_TRUE(shows(hudNode("name_1")));
    EXPECT_EQ(textOf(kt::findChild(hudNode("name_1"), "Text_4_1")), "Lv.6");
    EXPECT_EQ(textOf(kt::findChild(hudNode("name_1"), "Text_4_0")), MyMainMenu::heroNames[2]);
    EXPECT_FALSE(shows(hudNode("name_0")));

    setHeroLevel(2, -1);
    frames(1);
    EXPECT_FALSE(shows(hudNode("name_1"))) << "hidden again once not bought";
}

TEST_F(PlayedGameTest, UnchangedGoldIsNotRewritten) {
    enterMainScreen();
    screen().autoHitTimer = 1e9f;
    frames(1);
    auto* gold = dynamic_cast<eng::ui::Text*>(hudNode("Text_gold"));
    // The marker text shows whether the HUD writes the label: it must survive a frame in which the
    // gold is unchanged and be replaced after the gold changes. Automatic hits are held off so
    // that they earn no gold in between.
    gold->setString("untouched");
    frames(1);
    EXPECT_EQ(gold->getString(), "untouched");
    GlobalVariable::setGoldOffset(1234);
    frames(1);
    EXPECT_EQ(gold->getString(), GlobalVariable::doubleToString(GlobalVariable::gold));
}

}  // namespace
