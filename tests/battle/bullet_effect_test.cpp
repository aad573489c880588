/*
 * Checks projectiles and effects against a battle on stage 5. The fixture picks one live monster
 * as the target; shoot sends a bullet at it and hands it to the battle, which runs it, while some
 * tests skip shoot and work on a missile of their own, with chosen time steps where it has to
 * move. Kind 0 is a missile that flies, and the other kinds strike from where the monster stands.
 */
#include "battle/BattleFixture.h"
#include "battle/MyEffect.h"
#include "rules/GlobalVariable.h"
#include "save/SaveData.h"

namespace {

class BulletTest : public BattleTest {
protected:
    BulletTest() {
        SaveData::_stageIndex = 5;  // 78 hit points a monster
        startBattle();
        frames(40);
        // Without a break, the last live slot is the one kept.
        for (MyMonster* slot : game->monsters) {
            if (slot->hp > 0) monster = slot;
        }
    }

    MyBullet* shoot(int kind, eng::Vec2 from, double damage) {
        MyBullet* bullet = MyBullet::create(static_cast<char>(kind));
        bullet->damage = damage;
        bullet->setRoute(from, monster);
        game->addBullet(bullet);
        return bullet;
    }

    MyMonster* monster = nullptr;
};

TEST_F(BulletTest, AnInvisibleProjectileDealsItsDamageTheFrameAfterItIsAdded) {
    // Seven kinds at 2 damage take 14 of the 78 hit points, so the monster lives through the loop.
    for (int kind = 1; kind < MyHero::COUNT; ++kind) {
        SCOPED_TRACE(kind);
        const double hp = monster->hp;
        const std::size_t sounds = app.audio().effects.size();
        // The reference keeps the bullet readable after the battle has dropped it.
        eng::RefPtr<MyBullet> bullet = shoot(kind, {100, 100}, 2);
        EXPECT_EQ(bullet->getPosition(), monster->getPosition());
        EXPECT_EQ(bullet->getParent(), game.get());
        EXPECT_EQ(bullet->getName(), "bullet");
        frames(1);
        EXPECT_DOUBLE_EQ(monster->hp, hp - 2);
        EXPECT_EQ(app.audio().effects.size(), sounds + 1);
        EXPECT_EQ(bullet->getChildByName("image"), nullptr);
        ASSERT_NE(bullet->getChildByName("image1"), nullptr);
        EXPECT_EQ(bullet->hitTimeline.get()->getFileName(), MyBullet::hitFile(kind));
        ASSERT_TRUE(runUntil([&] { return game->bullets.empty(); }, 60));
        EXPECT_FALSE(bullet->isLive);
        EXPECT_EQ(bullet->getParent(), nullptr);
        frames(7);  // the hit sound is sent at most once per 0.1 s
    }
    EXPECT_EQ(MyBullet::hitFile(0), "Obj_Node_eff/Node_sv_eff_01.csb");
    EXPECT_EQ(MyBullet::hitFile(7), "Obj_Node_eff/Node_sv_eff_08.csb");
}

TEST_F(BulletTest, AMissileStopsSixtyUnitsShortTurnedTowardsItsAim) {
    struct Case {
        eng::Vec2 offset;  // of the monster from the start
        eng::Vec2 aim;     // from the start
        float rotation;
    };
    // The aim lies 60 short of the monster along the line to it: 100 away gives 40, and (30, 40)
    // is 50 away, giving -10 along (0.6, 0.8), or (-6, -8). Rotation is clockwise in degrees, so
    // straight up is -90.
    const Case cases[] = {
        {{100, 0}, {40, 0}, 0},    {{0, 100}, {0, 40}, -90},        {{-100, 0}, {-40, 0}, 180},
        {{0, -100}, {0, -40}, 90}, {{30, 40}, {-6, -8}, 126.8699f},  // 50 away: the aim lies behind
                                                                     // the start
    };
    for (const Case& c : cases) {
        const eng::Vec2 start = monster->getPosition() - c.offset;
        eng::RefPtr<MyBullet> missile = MyBullet::create(0);
        missile->setRoute(start, monster);
        EXPECT_EQ(missile->getPosition(), start);
        EXPECT_NEAR(missile->aim.x - start.x, c.aim.x, 1e-3);
        EXPECT_NEAR(missile->aim.y - start.y, c.aim.y, 1e-3);
        EXPECT_NEAR(missile->getRotation(), c.rotation, 1e-3);
        ASSERT_NE(missile->getChildByName("image"), nullptr);
    }
}

TEST_F(BulletTest, AMissileExactlyOneStepAwayArrivesOnTheFrameAfter) {
    monster->setPosition(400, 500);
    const double hp = monster->hp;
    eng::RefPtr<MyBullet> missile = MyBullet::create(0);
    missile->damage = 4;
    // The aim is x 340 and the start 277.5; with a step of 0.125 s the values are exact in binary,
    // so the comparison needs no tolerance.
    missile->setRoute({400 - 60 - 62.5f, 500}, monster);  // 500 * 0.125 = 62.5 from its aim
    // Reaching the aim ends the first step without a hit; the next step moves the missile onto the
    // monster and deals the damage.
    missile->run(0.125f);
    EXPECT_EQ(missile->getPosition(), eng::Vec2(340, 500));
    EXPECT_DOUBLE_EQ(monster->hp, hp);
    EXPECT_EQ(missile->hitNode, nullptr);
    missile->run(0.125f);
    EXPECT_DOUBLE_EQ(monster->hp, hp - 4);
    EXPECT_EQ(missile->getPosition(), monster->getPosition());
    EXPECT_NE(missile->hitNode, nullptr);
}

TEST_F(BulletTest, AProjectileWhoseMonsterDiedStillHitsButDealsNothing) {
    monster->setPosition(400, 500);
    eng::RefPtr<MyBullet> missile = shoot(0, {100, 500}, 5);
    // The aim was fixed at launch at x 340, 240 units away: at 500 a second that takes 0.48 s,
    // about 29 frames of the 60 allowed.
    monster->setDamage(monster->hp);
    const double kills = GlobalVariable::killCount;
    const double hp = monster->hp;
    const std::size_t sounds = app.audio().effects.size();
    ASSERT_TRUE(runUntil([&] { return missile->hitNode != nullptr; }, 60));
    EXPECT_DOUBLE_EQ(monster->hp, hp);
    EXPECT_EQ(GlobalVariable::killCount, kills);
    EXPECT_EQ(app.audio().effects.size(), sounds + 1);
}

class EffectTest : public BattleTest {};

TEST_F(EffectTest, OnlyTheTapSparkAndTheFiveAttackMovesExist) {
    EXPECT_EQ(MyEffect::create(-1), nullptr);
    EXPECT_EQ(MyEffect::create(6), nullptr);
    MyEffect* spark = MyEffect::create(0);
    ASSERT_NE(dynamic_cast<TouchEffect*>(spark), nullptr);
    EXPECT_EQ(spark->type, 0);
    EXPECT_EQ(spark->timeline.get()->getFileName(), "Obj_Node_eff/Node_hit.csb");
    for (int n = 1; n <= 5; ++n) {
        // create(0) and create(1) both give type 0, so the class tells the spark from the first
        // attack move.
        MyEffect* move = MyEffect::create(n);
        ASSERT_NE(dynamic_cast<AttackEffect*>(move), nullptr);
        EXPECT_EQ(move->type, n - 1);
        EXPECT_EQ(move->timeline.get()->getFileName(),
                  "Obj_Node_eff/Skeleton_sv_eff_00_0" + std::to_string(n - 1) + ".csb");
    }
}

TEST_F(EffectTest, AnEffectTakesItselfOffOncePlayed) {
    // Held here so that it can still be asked for its parent after it has left the screen.
    eng::RefPtr<MyEffect> spark = MyEffect::create(0);
    screen->addChild(spark.get(), 3, "effect");
    frames(5);
    EXPECT_EQ(spark->getParent(), screen.get());
    EXPECT_TRUE(spark->timeline.isPlaying());
    ASSERT_TRUE(runUntil([&] { return spark->getParent() == nullptr; }, 60));
    EXPECT_FALSE(spark->timeline.isPlaying());
}

}  // namespace
