// The boss chest: it lands, ignores taps until it has landed, opens on a tap and gives a gem.
#include <vector>

#include "battle/MyGame.h"
#include "battle/MyMonster.h"
#include "engine/layout/timeline.h"
#include "mainscreen/MainScreenFixture.h"
#include "rules/GlobalVariable.h"
#include "save/SaveData.h"
#include "toolkit/findChild.h"

namespace {

// Adds up the counts of all gem entries, so a test can notice a gain without knowing which gem was
// given.
int gemsHeld() {
    std::vector<GlobalVariable::GemCountData> gems;
    GlobalVariable::getGemCount(gems);
    int count = 0;
    for (const auto& gem : gems) count += gem.count;
    return count;
}

class ChestTest : public PlayedGameTest {
protected:
    // The stage is chosen before the screen is built, and the boss is then beaten, so each test
    // starts with the chest just shown and still landing.
    void SetUp() override {
        SaveData::_stageIndex = 4;  // the first boss
        enterMainScreen();
        frames(1);
        chest = node("Node_chest");
        ASSERT_FALSE(shows(chest));
        // Each live monster takes exactly the health it has left; those at zero or below are
        // skipped.
        for (MyMonster* monster : screen().game->monsters) {
            if (monster->hp > 0) monster->setDamage(monster->hp);
        }
        ASSERT_TRUE(runUntil([&] { return shows(chest); })) << "a beaten boss leaves a chest";
        EXPECT_EQ(screen().game->chestState, 0);
    }

    eng::Node* chest = nullptr;
};

TEST_F(ChestTest, TapsWhileItLandsAreIgnoredAndATapAfterOpensIt) {
    const int gems = gemsHeld();
    frames(25);
    ASSERT_TRUE(screen().chestTimeline.isPlaying()) << "still landing";
    tapNode(kt::findChild(chest, "Button_1"));
    ASSERT_TRUE(runUntil([&] { return !screen().chestTimeline.isPlaying(); }, 60));
    // Two more seconds give an early tap that was merely delayed time to show itself. Frame 40
    // divides the two parts of the timeline: it rests there or earlier after landing, and opening
    // takes it beyond.
    frames(120);
    EXPECT_LE(screen().chestTimeline.getCurrentFrame(), 40) << "the early tap did not open it";
    EXPECT_TRUE(shows(chest));
    EXPECT_FALSE(screen().isAllSecondClose());

    tapNode(kt::findChild(chest, "Button_1"));
    frames(1);
    EXPECT_TRUE(screen().chestTimeline.isPlaying());
    EXPECT_GT(screen().chestTimeline.getCurrentFrame(), 40) << "opening";
    EXPECT_EQ(gemsHeld(), gems) << "the gem comes when the chest has opened";

    // The gem is counted once the chest is hidden again, so the total is compared twice: unchanged
    // during the opening, one higher here.
    ASSERT_TRUE(runUntil([&] { return !shows(chest); }, 240));
    EXPECT_EQ(gemsHeld(), gems + 1);
    frames(1);
    EXPECT_TRUE(shows(node("Ui_get"))) << "the gem's reward pop-up";
    ASSERT_TRUE(runUntil([&] { return screen().game->stageIndex == 5; }))
        << "the battle goes on to the next stage";
}

TEST_F(ChestTest, TheBattleWaitsForTheChest) {
    const int stage = screen().game->stageIndex;
    // No tap is made, so ten seconds pass with the chest as the one thing holding the stage back.
    seconds(10);
    EXPECT_EQ(screen().game->stageIndex, stage);
    EXPECT_TRUE(shows(chest));
}

}  // namespace
