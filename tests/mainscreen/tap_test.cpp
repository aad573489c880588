// The road of a tap: the touch area, the hit, the floating number, the coin and the counter.
#include "battle/MyGame.h"
#include "battle/MyGold.h"
#include "battle/MyMonster.h"
#include "engine/ui/text_bmfont.h"
#include "mainscreen/MainScreenFixture.h"
#include "mainscreen/MyMainSecondMenu.h"
#include "rules/GlobalVariable.h"
#include "support/nodes.h"
#include "toolkit/findChild.h"

namespace {

// Enters the main screen with the automatic hits pushed far away, so a change of hitCount comes
// from what the test does. hitCount is a running total, so tests compare it with a value read
// beforehand.
class TapTest : public PlayedGameTest {
protected:
    void SetUp() override {
        enterMainScreen();
        screen().autoHitTimer = 1e9f;  // only the taps of the test hit
        frames(1);
    }

    // Takes the first monster in list order with hp left and gives null while none is alive, so
    // each test waits with runUntil before it uses the result.
    MyMonster* liveMonster() const {
        for (MyMonster* monster : screen().game->monsters) {
            if (monster->hp > 0) return monster;
        }
        return nullptr;
    }

    // Every live monster far too strong to die, so hits can be counted.
    void toughenMonsters() {
        for (MyMonster* monster : screen().game->monsters) {
            if (monster->hp > 0) monster->hp = monster->maxHp = monster->hpForecast = 1e12;
        }
    }

    // A number node may hold either label name, and a hidden label does not count, so the size is
    // how many labels show, not how many nodes hang under Node_fly_gold.
    std::vector<eng::ui::TextBMFont*> numbersShowing() const {
        std::vector<eng::ui::TextBMFont*> labels;
        for (eng::Node* number : hudNode("Node_fly_gold")->getChildren()) {
            for (const char* name : {"BitmapFontLabel_1", "BitmapFontLabel_4"}) {
                auto* label = nodeOf<eng::ui::TextBMFont>(number, name);
                if (label && label->isVisible()) labels.push_back(label);
            }
        }
        return labels;
    }
};

TEST_F(TapTest, ATapHitsDropsACoinThatFliesToTheGoldCounter) {
    ASSERT_TRUE(runUntil([&] { return liveMonster() && liveMonster()->state.state == 0; }));
    MyMonster* monster = liveMonster();
    const double hpBefore = monster->hp;
    const double hits = GlobalVariable::hitCount;

    tapField(monster->getPosition());
    EXPECT_EQ(GlobalVariable::hitCount, hits + 1);
    // The damage is read off the lost hp instead of being fixed here, so the test holds for
    // whatever a hit is worth; the floating label must then spell the same value.
    const double damage = hpBefore - monster->hp;
    EXPECT_GT(damage, 0);
    frames(1);
    const auto numbers = numbersShowing();
    ASSERT_EQ(numbers.size(), 1u) << "one floating number for the one hit";
    EXPECT_EQ(numbers[0]->getString(), GlobalVariable::doubleToString(damage));

    EXPECT_TRUE(runUntil([&] { return numbersShowing().empty(); }, 240))
        << "the number goes once its animation has played";

    // The monster dies; its coin falls, lands, and a finger sweeping over it sends it flying.
    monster->setDamage(monster->hp);
    MyGold* coin = nullptr;
    ASSERT_TRUE(runUntil([&] {
        for (const auto& gold : screen().game->golds) {
            if (gold->state.state == MyGold::ON_GROUND) coin = gold.get();
        }
        return coin != nullptr;
    }));
    // Value and gold are copied before the finger comes down: a counted coin leaves the list, and
    // the raw pointer taken from gold.get() does not keep it alive.
    const double value = coin->value;
    const double goldBefore = GlobalVariable::gold;
    app.press(coin->getPosition());
    frames(2);
    app.release(coin->getPosition());
    ASSERT_TRUE(runUntil([&] { return !screen().golds.empty(); }, 10))
        << "the main screen takes the flying coin over";
    ASSERT_TRUE(runUntil([&] { return GlobalVariable::gold > goldBefore; }, 120));
    EXPECT_DOUBLE_EQ(GlobalVariable::gold, goldBefore + value);
    frames(1);
    EXPECT_EQ(hudText("Text_gold"), GlobalVariable::doubleToString(GlobalVariable::gold));
    EXPECT_TRUE(screen().golds.empty()) << "a counted coin leaves the list";
}

TEST_F(TapTest, TwoTapsWithinAFrameHitOnce) {
    ASSERT_TRUE(runUntil([&] { return liveMonster() != nullptr; }));
    toughenMonsters();
    const double hits = GlobalVariable::hitCount;
    app.tap({300, 600});
    // No frame runs between the two taps. The limit under test is per frame, not per place, which
    // is why the points differ.
    app.tap({420, 500});
    frames(1);
    EXPECT_EQ(GlobalVariable::hitCount, hits + 1);
}

TEST_F(TapTest, ALongFrameOwesItsAutomaticHitsOnePerFrame) {
    ASSERT_TRUE(runUntil([&] { return liveMonster() != nullptr; }));
    toughenMonsters();
    // Undoes the long delay of SetUp, so the automatic hits run again.
    screen().autoHitTimer = 0;
    std::vector<double> hitsPerFrame;
    double hits = GlobalVariable::hitCount;
    screen().update(1.0f);  // one frame that took a whole second
    hitsPerFrame.push_back(GlobalVariable::hitCount - hits);
    for (int frame = 0; frame < 7; ++frame) {
        hits = GlobalVariable::hitCount;
        frames(1);
        hitsPerFrame.push_back(GlobalVariable::hitCount - hits);
    }
    // The first entry is the direct update, the other seven are normal frames. The long second
    // yields six hits in all, paid one at a time: 1 in the update, 1 in each of the next five
    // frames, 0 in the last two.
    EXPECT_EQ(hitsPerFrame, (std::vector<double>{1, 1, 1, 1, 1, 1, 0, 0}));
}

TEST_F(TapTest, TapsOnAnOpenPanelDoNotReachTheField) {
    ASSERT_TRUE(runUntil([&] { return liveMonster() != nullptr; }));
    toughenMonsters();
    screen().panels[2]->node->setVisible(true);
    frames(1);
    const double hits = GlobalVariable::hitCount;
    tapField({360, 640});
    frames(1);
    EXPECT_EQ(GlobalVariable::hitCount, hits);
}

}  // namespace
