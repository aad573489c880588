// Spent coins, projectiles and effects come back from their factories: each must start its
// next life exactly as a new one would, and go on exactly as a new one does.
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/MyEffect.h"
#include "save/SaveData.h"
#include "support/nodes.h"

namespace {

// Changes a node in every way a user of it could, so a reset that misses one shows.
void scribbleOn(eng::Node& node) {
    node.setName("scribbled");
    node.setTag(77);
    node.setLocalZOrder(9);
    node.setAnchorPoint({0.3f, 0.7f});
    node.setIgnoreAnchorPointForPosition(true);
    node.setScale(2.5f, 0.5f);
    node.setRotation(33);
    node.setVisible(false);
    node.setColor({10, 20, 30});
    node.setOpacity(40);
    node.setCascadeColorEnabled(true);
    node.setCascadeOpacityEnabled(true);
    node.pause();
}

// Writes the coin's fields and node tree as text, so that two coins compare in one step and a
// mismatch shows where they differ. Links to its own parts are written as yes or no, since the
// addresses differ from coin to coin.
std::string coinFields(const MyGold& coin) {
    std::ostringstream out;
    out << "state " << coin.state.state << " next " << coin.state.nextState << " time "
        << coin.state.stateTime << " total " << coin.state.totalTime << " speed " << coin.velocityX
        << "," << coin.velocityY << " landing " << coin.landVelocityY << " value " << coin.value
        << " from " << coin.flyFrom.x << "," << coin.flyFrom.y << " type " << coin.type
        << " radius " << coin.size.radius << " image "
        << (coin.image.get() == coin.getChildByName("image")) << " landTimeline "
        << coin.landTimeline.isLoaded() << coin.landTimeline.isPlaying();
    return out.str() + "\n" + describeTree(&coin);
}

std::string bulletFields(const MyBullet& bullet) {
    std::ostringstream out;
    // The target is written as set or none, not which monster it is.
    out << "aim " << bullet.aim.x << "," << bullet.aim.y << " target "
        << (bullet.target ? "set" : "none") << " damage " << bullet.damage << " live "
        << bullet.isLive << " hit " << (bullet.hitNode == bullet.getChildByName("image1"))
        << bullet.hitTimeline.isLoaded() << bullet.hitTimeline.isPlaying() << " type "
        << bullet.type;
    return out.str() + "\n" + describeTree(&bullet);
}

std::string effectFields(const MyEffect& effect) {
    std::ostringstream out;
    // Needs an effect with at least one child, its picture node.
    out << "type " << effect.type << " node " << (effect.node.get() == effect.getChildren()[0])
        << " playing " << effect.timeline.isPlaying() << " frame "
        << effect.timeline.getCurrentFrame();
    return out.str() + "\n" + describeTree(&effect);
}

class PoolTest : public BattleTest {
protected:
    PoolTest() {
        // The stage has to be chosen before the battle starts.
        SaveData::_stageIndex = 5;
        startBattle();
        frames(40);
        for (MyMonster* slot : game->monsters) {
            // With several monsters alive, the last one found is taken.
            if (slot->hp > 0) monster = slot;
        }
        // Far more hit points than the test shots can use up, so the monster outlives them and
        // stays a target.
        monster->hp = monster->hpForecast = monster->maxHp = 1e12;
    }

    // Lets the frame's autorelease pool go, so a node nobody holds is held by its pool only.
    void drain() { frames(1); }

    MyMonster* monster = nullptr;
};

// How a coin's life can end before the coin is made again.
struct CoinEnding {
    const char* name;
    std::function<void(MyGold&)> play;
};

TEST_F(PoolTest, ASpentCoinStartsAndGoesOnAsANewCoin) {
    // Steps the coin and the engine together until the state is reached. The limit of 300 steps
    // keeps a stuck coin from hanging the test, but reaching it is not reported here.
    const auto runCoin = [this](MyGold& coin, MyGold::State until) {
        for (int i = 0; i < 300 && coin.state.state != until; ++i) {
            coin.run(FRAME);
            frames(1);
        }
    };
    const std::vector<CoinEnding> endings = {
        {"thrown and dropped at once", [](MyGold&) {}},
        {"dropped while landing", [&](MyGold& coin) { runCoin(coin, MyGold::LANDING); }},
        {"left on the ground", [&](MyGold& coin) { runCoin(coin, MyGold::ON_GROUND); }},
        {"counted",
         [&](MyGold& coin) {
             runCoin(coin, MyGold::ON_GROUND);
             // Sweeps up the lying coin, which then runs on until it is counted.
             coin.hit();
             runCoin(coin, MyGold::COUNTED);
         }},
    };
    for (const CoinEnding& ending : endings) {
        SCOPED_TRACE(ending.name);
        MyGold* spent = MyGold::create(5, {250, 450});
        screen->addChild(spent, 1, "effect");
        ending.play(*spent);
        // Scribbled on after its life has been played, so the changes are still there when the
        // coin goes back.
        scribbleOn(*spent);
        spent->removeFromParent();
        // The coin must be off the screen and out of the autorelease pool first; while anything
        // else holds it, create() would make another one.
        drain();

        srand48(1234);
        eng::RefPtr<MyGold> again = MyGold::create(8, {300, 500});
        // Seeded alike before each coin, so that both draw the same throw.
        srand48(1234);
        // createObject goes past the pool and builds a new coin to compare with.
        eng::RefPtr<MyGold> fresh = eng::createObject<MyGold>(8.0, eng::Vec2(300, 500));
        ASSERT_EQ(again.get(), spent) << "the spent coin was not taken again";
        EXPECT_EQ(coinFields(*again), coinFields(*fresh));

        // Side by side through a whole life: thrown, landed, swept, counted.
        screen->addChild(again.get(), 1, "effect");
        screen->addChild(fresh.get(), 1, "effect");
        for (int frame = 0; frame < 120; ++frame) {
            // Both are swept in the same frame, halfway through, so that the second half covers
            // the flight to the counter.
            if (frame == 60) {
                again->hit();
                fresh->hit();
            }
            again->run(FRAME);
            fresh->run(FRAME);
            frames(1);
            ASSERT_EQ(coinFields(*again), coinFields(*fresh)) << "frame " << frame;
        }
        // Shows that the 120 frames reached the end of the life, so the comparison covered it
        // whole.
        EXPECT_EQ(again->state.state, MyGold::COUNTED);
        again->removeFromParent();
        fresh->removeFromParent();
        drain();
    }
}

TEST_F(PoolTest, ACoinStillHeldOrShownIsNotTakenAgain) {
    const eng::RefPtr<MyGold> held = MyGold::create(1, {250, 450});  // off every parent
    MyGold* shown = MyGold::create(1, {250, 450});
    screen->addChild(shown);  // held by the screen only
    // After this each coin has a single holder, a reference or a parent, and that alone must keep
    // it from being taken.
    drain();
    MyGold* next = MyGold::create(1, {250, 450});
    EXPECT_NE(next, held.get());
    EXPECT_NE(next, shown);
}

TEST_F(PoolTest, ASpentProjectileFliesAndHitsAsANewOne) {
    for (int kind : {0, 5}) {
        SCOPED_TRACE(kind);
        // Damage and route are given after creation, so a projectile from the pool gets them anew
        // for each shot.
        const auto shoot = [&](MyBullet* bullet, eng::Vec2 from) {
            bullet->damage = 3;
            bullet->setRoute(from, monster);
        };
        eng::RefPtr<MyBullet> spent = MyBullet::create(static_cast<char>(kind));
        // Kept for comparing addresses after the reference is given up.
        MyBullet* spentAt = spent.get();
        shoot(spent.get(), {100, 120});
        game->addBullet(spent.get());
        scribbleOn(*spent);
        // From here the battle alone holds the projectile, and can give it back once its hit has
        // played.
        spent = nullptr;
        ASSERT_TRUE(runUntil([&] { return game->bullets.empty(); }, 600));
        drain();

        eng::RefPtr<MyBullet> again = MyBullet::create(static_cast<char>(kind));
        eng::RefPtr<MyBullet> fresh =
            eng::createObject<MyBullet>(kind, eng::Vec2::ZERO, kt::KtSize::ZERO);
        ASSERT_EQ(again.get(), spentAt) << "the spent projectile was not taken again";
        EXPECT_EQ(bulletFields(*again), bulletFields(*fresh));

        shoot(again.get(), {200, 150});
        shoot(fresh.get(), {200, 150});
        screen->addChild(again.get(), 100, "bullet");
        screen->addChild(fresh.get(), 100, "bullet");
        // Goes on while either one is live, so if one ends early the comparison fails instead of
        // the loop just stopping.
        for (int frame = 0; frame < 600 && (again->isLive || fresh->isLive); ++frame) {
            again->run(FRAME);
            fresh->run(FRAME);
            frames(1);
            ASSERT_EQ(bulletFields(*again), bulletFields(*fresh)) << "frame " << frame;
        }
        // Tells a finished flight from one that ran into the limit of 600 frames.
        EXPECT_FALSE(again->isLive);
        again->removeFromParent();
        fresh->removeFromParent();
        drain();
    }
}

TEST_F(PoolTest, ASpentEffectPlaysAsANewOne) {
    // 0 makes the touch effect and 4 the attack effect with index 3, as the new ones below are
    // built.
    for (int n : {0, 4}) {
        SCOPED_TRACE(n);
        MyEffect* spent = MyEffect::create(n);
        screen->addChild(spent, 3, "effect");
        // The effect takes itself off the screen when it has played; the pool still holds it, so
        // the raw pointer can be used afterwards.
        ASSERT_TRUE(runUntil([&] { return spent->getParent() == nullptr; }, 120));
        scribbleOn(*spent);
        drain();

        eng::RefPtr<MyEffect> again = MyEffect::create(n);
        eng::RefPtr<MyEffect> fresh;
        if (n == 0) {
            fresh = eng::createObject<TouchEffect>();
        } else {
            fresh = eng::createObject<AttackEffect>(n - 1);
        }
        ASSERT_EQ(again.get(), spent) << "the spent effect was not taken again";
        EXPECT_EQ(effectFields(*again), effectFields(*fresh));

        screen->addChild(again.get(), 3, "effect");
        screen->addChild(fresh.get(), 3, "effect");
        for (int frame = 0; frame < 120 && again->getParent(); ++frame) {
            // Frames alone drive an effect; there is no run() to call as with coins and
            // projectiles.
            frames(1);
            ASSERT_EQ(effectFields(*again), effectFields(*fresh)) << "frame " << frame;
            // The parent is the screen for both or null for both, so they have to leave in the
            // same frame.
            ASSERT_EQ(again->getParent(), fresh->getParent()) << "frame " << frame;
        }
        EXPECT_EQ(again->getParent(), nullptr);  // both took themselves off together
        drain();
    }
}

TEST_F(PoolTest, TheBattlesPoolsGoWithIt) {
    MyGold* spent = MyGold::create(1, {250, 450});
    screen->addChild(spent);
    // Puts a spent coin in the pool, so that there is something to go down with the battle.
    spent->removeFromParent();
    game->removeFromParent();
    // Both remaining references to the battle are cleared; either one would keep it, and its
    // pools, alive.
    screen->game = nullptr;
    game = nullptr;
    drain();  // the battle and every coin it kept are gone (the sanitizers see a stale one)
    EXPECT_EQ(BattlePools::current(), nullptr);
    // With no battle there is no pool to take from, and create() must still give a coin ready to
    // be thrown.
    const eng::RefPtr<MyGold> coin = MyGold::create(2, {250, 450});
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->state.nextState, MyGold::IN_AIR);
    EXPECT_EQ(coin->getChildrenCount(), 1u);
}

}  // namespace
