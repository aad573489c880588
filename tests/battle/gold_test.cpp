/*
 * Follows a coin through its states: in the air, landing, on the ground, flying and counted. The
 * fixture puts a coin on the screen and the tests run it by hand, since the screen runs just the
 * coins it has taken from a battle. A change of state is first noted in nextState and taken up by
 * a later run. The last test lets a battle drop coins and takes them itself.
 */
#include <cstdlib>

#include "battle/BattleFixture.h"
#include "engine/sprite.h"
#include "rules/GlobalVariable.h"

namespace {

class GoldTest : public BattleTest {
protected:
    // A coin on the running screen, driven by the test.
    MyGold* throwCoin(double value, eng::Vec2 at) {
        coin = MyGold::create(value, at);
        screen->addChild(coin.get(), 1, "effect");
        return coin.get();
    }

    // Runs the coin (and the screen's frames, which play its landing) until it lies on the
    // ground.
    void landCoin() {
        // The condition itself runs the coin, so coin and screen advance in turn by one frame
        // each.
        ASSERT_TRUE(runUntil([&] {
            coin->run(FRAME);
            return coin->state.state == MyGold::ON_GROUND;
        }));
    }

    eng::RefPtr<MyGold> coin;
};

TEST_F(GoldTest, ACoinDrawsItsLandingSpeedThenItsSidewaysSpeed) {
    srand48(99);
    // lrand48 gives 0 to 2^31 - 1, so u and v lie in [0, 1): a draw of 0.5 means a landing speed
    // of -600 and no sideways speed.
    const double u = lrand48() / 2147483648.0;
    const double v = lrand48() / 2147483648.0;
    srand48(99);
    throwCoin(7, {300, 500});
    EXPECT_FLOAT_EQ(coin->landVelocityY, static_cast<float>(-500 - 200 * u));
    EXPECT_FLOAT_EQ(coin->velocityX, static_cast<float>(240 * v - 120));
    EXPECT_FLOAT_EQ(coin->velocityY, 600);
    EXPECT_FLOAT_EQ(coin->getScale(), 1.5f);
    EXPECT_DOUBLE_EQ(coin->value, 7);
    eng::Node* image = coin->getChildByName("image");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image, coin->image.get());
    EXPECT_FALSE(dynamic_cast<eng::Sprite*>(image)->isPlaceholder());
}

TEST_F(GoldTest, ACoinRisesFallsAndLandsWithinAFrameOfItsDrawnSpeed) {
    throwCoin(1, {300, 500});
    int frame = 0;
    float highest = 500;
    while (coin->state.nextState != MyGold::LANDING && frame < 120) {
        coin->run(FRAME);
        highest = std::max(highest, coin->getPositionY());
        ++frame;
    }
    // The coin starts at 600 up and lands at -500 to -700. The bounds match a pull of 2000 a
    // second squared: 1100 / 2000 = 0.55 s and 1300 / 2000 = 0.65 s.
    EXPECT_GE(frame * FRAME, 0.55f - FRAME);
    EXPECT_LE(frame * FRAME, 0.65f + FRAME);
    EXPECT_GT(highest, 500 + 80);  // about 90 units up after 0.3 s
    EXPECT_EQ(coin->getChildByName("image"), nullptr);
    EXPECT_NE(coin->getChildByName("land"), nullptr);
    landCoin();
    EXPECT_NE(coin->getChildByName("image"), nullptr);
    EXPECT_EQ(coin->getChildByName("land"), nullptr);
}

TEST_F(GoldTest, ASweepOnlySendsACoinLyingOnTheGround) {
    throwCoin(1, {300, 500});
    coin->run(FRAME);
    EXPECT_FALSE(coin->hit(coin->getPosition()));  // in the air
    while (coin->state.state != MyGold::LANDING) coin->run(FRAME);
    EXPECT_FALSE(coin->hit(coin->getPosition()));  // landing
    landCoin();
    const eng::Vec2 at = coin->getPosition();
    // The reach is 31 units, and that distance itself still counts.
    EXPECT_FALSE(coin->hit(at + eng::Vec2(31.1f, 0)));
    EXPECT_TRUE(coin->hit(at + eng::Vec2(31, 0)));
    EXPECT_EQ(coin->state.nextState, MyGold::FLYING);
    EXPECT_EQ(coin->flyFrom, at);
}

TEST_F(GoldTest, AHitCoinReachesTheCounterInExactlyASixthOfASecondTimesThree) {
    throwCoin(42, {100, 400});
    landCoin();
    // Placed before the hit, because hit records where the flight starts.
    coin->setPosition(100, 400);
    coin->hit();
    const double gold = GlobalVariable::gold;
    coin->run(0);  // takes the flight
    EXPECT_EQ(coin->getPosition(), eng::Vec2(100, 400));
    // The flight lasts 0.6 s, so half of it leads to the midpoint between (100, 400) and (590,
    // 1160).
    coin->run(0.3f);
    EXPECT_EQ(coin->getPosition(), eng::Vec2(345, 780));  // half way
    coin->run(0.3f);
    EXPECT_EQ(coin->getPosition(), MyGold::FLY_GOAL);
    EXPECT_DOUBLE_EQ(GlobalVariable::gold, gold);
    // Arriving pays nothing yet; the run after it adds the value.
    coin->run(FRAME);
    EXPECT_DOUBLE_EQ(GlobalVariable::gold, gold + 42);
    EXPECT_EQ(coin->state.nextState, MyGold::COUNTED);
}

TEST_F(GoldTest, AFlyingOrCountedCoinIsNotSentAgain) {
    throwCoin(5, {300, 500});
    coin->hit();  // straight from the air, as at the end of a wave
    coin->run(0);
    coin->run(0.3f);
    const eng::Vec2 from = coin->flyFrom;
    coin->hit();
    EXPECT_EQ(coin->flyFrom, from);
    EXPECT_EQ(coin->state.nextState, coin->state.noneState);
    // 0.3 + 0.31 s goes past the flight's 0.6 s; the extra frame lets the coin take up the COUNTED
    // state.
    coin->run(0.31f);
    coin->run(FRAME);
    ASSERT_EQ(coin->state.state, MyGold::COUNTED);
    const double gold = GlobalVariable::gold;
    coin->hit();  // a counted coin never pays twice
    for (int i = 0; i < 60; ++i) coin->run(FRAME);
    EXPECT_EQ(coin->state.state, MyGold::COUNTED);
    EXPECT_DOUBLE_EQ(GlobalVariable::gold, gold);
}

TEST_F(GoldTest, TheBattleHandsOverOneFlyingCoinPerCall) {
    startBattle();
    screen->game = nullptr;  // the test takes the coins itself
    frames(30);
    for (MyMonster* slot : game->monsters) {
        if (slot->hp > 0) slot->setDamage(slot->hp);
    }
    frames(1);
    ASSERT_EQ(game->golds.size(), 2u);
    EXPECT_EQ(game->getGold(), nullptr);  // still in the air
    ASSERT_TRUE(runUntil([&] { return game->golds[0]->state.state == MyGold::FLYING; }, 60));
    ASSERT_EQ(game->golds[1]->state.state, MyGold::FLYING);  // the wave ended: both fly

    // The coin comes back without a parent, so the reference taken here keeps it alive.
    eng::RefPtr<MyGold> first = game->getGold();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(game->golds.size(), 1u);
    eng::RefPtr<MyGold> second = game->getGold();
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    // The null return is what ends the screen's loop over getGold.
    EXPECT_EQ(game->getGold(), nullptr);
    EXPECT_TRUE(game->golds.empty());
}

}  // namespace
