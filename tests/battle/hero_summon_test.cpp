/*
 * Drives heroes and a summoned figure through a running battle and checks when they aim, shoot,
 * walk and strike. The hero tests set the stage and levels, start the battle, place the heroes and
 * then let frames pass; one hires its hero midway. Damage shows up in two steps: a monster's
 * hpForecast drops when a hero aims, its hp when the projectile lands. The summon tests either
 * call run() by hand with long steps or move the summon to the screen, whose frames then drive it.
 */
#include <tuple>

#include "battle/BattleFixture.h"
#include "engine/layout/layout_loader.h"
#include "rules/GlobalVariable.h"
#include "save/SaveData.h"
#include "toolkit/findChild.h"

namespace {

TEST_F(BattleTest, AHiredHeroAimsFiresAtFrameTwentyAndItsProjectileLands) {
    SaveData::_stageIndex = 5;  // 78 hit points a monster: one shot does not kill
    // Hero numbers start at 1 and game->heroes at 0, so hero 1 is heroes[0].
    setHeroLevel(1, 0);
    startBattle();
    placeHeroes({{100, 300}});
    MyHero& hero = *game->heroes[0];
    frames(1);
    EXPECT_EQ(hero.state.state, MyHero::READY);
    EXPECT_EQ(hero.timeline.getCurrentFrame(), MyHero::READY_FRAME);
    EXPECT_FALSE(hero.timeline.isPlaying());

    int waited = 0;
    // The comma expression counts a check that found no target and yields false, so waited ends as
    // the number of checks before the aim.
    ASSERT_TRUE(runUntil([&] { return hero.target != nullptr || (++waited, false); }));
    EXPECT_NEAR(waited, 60, 1);  // its first interval of 1 s
    // Kept apart, because the hero drops its target when the shot leaves.
    MyMonster* target = hero.target;
    const double damage = GlobalVariable::getHeroDamage(1);
    EXPECT_DOUBLE_EQ(damage, 3);
    // Aiming has already booked the shot, 78 - 3 = 75, while hp stays whole until the projectile
    // lands.
    EXPECT_DOUBLE_EQ(target->hpForecast, 78 - damage);
    EXPECT_DOUBLE_EQ(target->hp, 78);

    int aimed = 0;
    ASSERT_TRUE(runUntil([&] { return !game->bullets.empty() || (++aimed, false); }));
    EXPECT_EQ(aimed, MyHero::SHOT_FRAME);
    EXPECT_EQ(hero.timeline.getCurrentFrame(), MyHero::SHOT_FRAME);
    EXPECT_EQ(hero.target, nullptr);
    ASSERT_EQ(game->bullets.size(), 1u);
    MyBullet& bullet = *game->bullets[0];
    EXPECT_EQ(bullet.type, 0);
    EXPECT_EQ(bullet.target.get(), target);
    EXPECT_DOUBLE_EQ(bullet.damage, damage);
    // The hero stands at (100, 300), hence 100 + 42 and 300 + 74.
    EXPECT_EQ(bullet.getPosition(), eng::Vec2(142, 374));  // 42 beside and 74 above the figure
    EXPECT_EQ(bullet.getParent(), game.get());
    EXPECT_EQ(bullet.getLocalZOrder(), 100);

    // Counted before the landing, so the difference is the sound of this one hit.
    const std::size_t sounds = app.audio().effects.size();
    ASSERT_TRUE(runUntil([&] { return target->hp < 78; }, 120));
    EXPECT_DOUBLE_EQ(target->hp, 78 - damage);
    EXPECT_EQ(app.audio().effects.size(), sounds + 1);
    ASSERT_TRUE(runUntil([&] { return game->bullets.empty(); }, 60));  // its hit played

    // The next aim follows one interval after the first.
    const float first = hero.lastAttackTime;
    ASSERT_TRUE(runUntil([&] { return hero.lastAttackTime > first; }, 60));
    // Time advances in whole frames, so the aim may come a little over a frame away from the exact
    // interval.
    EXPECT_NEAR(hero.lastAttackTime - first, MyHero::ATTACK_INTERVALS[0], 1.5 * FRAME);
}

TEST_F(BattleTest, AHeroNotYetHiredNeverAimsAndIsReadyTheFrameAfterItIsHired) {
    startBattle();
    placeHeroes({});
    MyHero& hero = *game->heroes[2];
    seconds(3);
    EXPECT_EQ(hero.state.state, MyHero::NOT_RECRUITED);
    EXPECT_TRUE(game->bullets.empty());
    setHeroLevel(3, 0);
    frames(1);  // it notices the level and shows its ready pose
    // The change is queued in nextState here and taken into state in the next frame, which is why
    // the aim comes a frame later.
    EXPECT_EQ(hero.state.nextState, MyHero::READY);
    EXPECT_EQ(hero.timeline.getCurrentFrame(), MyHero::READY_FRAME);
    EXPECT_EQ(hero.target, nullptr);
    frames(1);  // ready, and its interval long over: it aims at once
    EXPECT_EQ(hero.state.state, MyHero::READY);
    EXPECT_NE(hero.target, nullptr);
}

// Hero 1's aim brings the near monster's forecast to 0, so hero 2 must pass it over for the far
// one, although it stands much closer to the near one.
TEST_F(BattleTest, TwoHeroesDoNotBothAimAtAMonsterAlreadyDoomed) {
    setHeroLevel(1, 0);  // 3 damage
    setHeroLevel(2, 0);  // 8 damage
    startBattle();
    placeHeroes({{300, 450}, {310, 450}});
    // Stops short of hero 1's first interval of about 60 frames, so the monsters can be rearranged
    // before it aims.
    frames(55);
    std::vector<MyMonster*> wave;
    for (MyMonster* slot : game->monsters) {
        // Slots without hit points are empty and do not count as part of the wave.
        if (slot->hp > 0) wave.push_back(slot);
    }
    ASSERT_EQ(wave.size(), 2u);
    MyMonster& near = *wave[0];
    MyMonster& far = *wave[1];
    near.setPosition(300, 500);
    far.setPosition(520, 900);
    // Both are set because the forecast is a value of its own and does not follow hp.
    near.hp = near.hpForecast = 3;  // hero 1's next shot dooms it

    MyHero& first = *game->heroes[0];
    MyHero& second = *game->heroes[1];
    ASSERT_TRUE(runUntil([&] { return second.target != nullptr; }, 30));
    EXPECT_EQ(first.target, &near);
    EXPECT_EQ(second.target, &far);
    EXPECT_DOUBLE_EQ(near.hpForecast, 0);
    // The far monster has 5 hit points and hero 2 deals 8: a forecast may go below zero.
    EXPECT_DOUBLE_EQ(far.hpForecast, 5 - 8);
}

class SummonTest : public BattleTest {
protected:
    SummonTest() {
        SaveData::_stageIndex = 4;  // one monster on the field
        startBattle();
        frames(40);
        boss = game->monsters[0]->hp > 0 ? game->monsters[0] : nullptr;
        for (MyMonster* slot : game->monsters) {
            // The monster can stand in any slot; boss stays null if no slot is armed.
            if (slot->hp > 0) boss = slot;
        }
        figure = eng::layout::createNode("Obj_Node_eff/Node_sishen.csb");
        screen->addChild(figure.get(), 2, "Node_sishen_01");
        summon = std::make_unique<MySummon>(figure.get());
    }

    MyMonster* boss = nullptr;
    // Declared before summon: members are destroyed in reverse order, so the summon goes before
    // this reference to its figure.
    eng::RefPtr<eng::Node> figure;
    std::unique_ptr<MySummon> summon;
};

// A step is 0.5 s * 40 = 20 units, cut short at 59 units from the monster. From 70 it would end at
// 50, so it moves 11; from 80 it takes the full 20 and ends at 60.
TEST_F(SummonTest, WalksUpToFiftyNineUnitsAtFortyUnitsASecond) {
    for (const auto& [start, moved] : {std::pair{70.0f, 11.0f}, std::pair{80.0f, 20.0f}}) {
        SCOPED_TRACE(start);
        summon->setPlay(true);
        EXPECT_TRUE(figure->isVisible());
        const eng::Vec2 at = boss->getPosition();
        figure->setPosition(at - eng::Vec2(start, 0));
        figure->setScaleX(1);
        summon->run(0.5f, game.get());  // step 20
        EXPECT_EQ(summon->target, boss);
        EXPECT_NEAR(figure->getPosition().distance(at), start - moved, 1e-3);
        EXPECT_LT(figure->getScaleX(), 0);  // faces the monster on its right
        summon->setPlay(false);
        EXPECT_FALSE(figure->isVisible());
        EXPECT_EQ(summon->target, nullptr);
    }
}

// Hidden between summons, its parts rest; summoned again, they move as on the first summon.
TEST_F(SummonTest, AHiddenSummonRestsAndMovesAsNewWhenSummonedAgain) {
    eng::Node* body = kt::findChild(figure.get(), "body");
    eng::Node* scythe = kt::findChild(figure.get(), "scythe");
    // Position and rotation are compared exactly, so a walk resumed from another frame shows.
    const auto parts = [&] { return std::tuple{body->getPosition(), scythe->getRotation()}; };
    summon->setPlay(true);
    frames(10);
    const auto firstTen = parts();
    summon->timeline.play("animation0", true);  // the walk loops after a strike
    frames(7);
    summon->setPlay(false);
    EXPECT_FALSE(summon->timeline.isPlaying());
    const auto hidden = parts();
    frames(25);
    EXPECT_EQ(parts(), hidden);
    summon->setPlay(true);
    frames(10);
    EXPECT_EQ(parts(), firstTen);
}

TEST_F(SummonTest, StrikesOnceInReachWithTheMainHerosDamageWithoutSkillsOrItems) {
    GlobalVariable::skillTouchDpsAdding = true;
    GlobalVariable::itemTouchDpsAdding = true;
    // Read with both boosts on: getHeroDamage(0) is 8 but getHeroDps(0) stays 1, so a strike that
    // used the boosted value would take off 8.
    const double strike = GlobalVariable::getHeroDps(0);
    ASSERT_DOUBLE_EQ(strike, 1);
    ASSERT_DOUBLE_EQ(GlobalVariable::getHeroDamage(0), 8);
    summon->setPlay(true);
    figure->setPosition(boss->getPosition() + eng::Vec2(70, 0));
    const double hp = boss->hp;
    summon->run(0.5f, game.get());  // walks to 59 units
    EXPECT_DOUBLE_EQ(boss->hp, hp);
    summon->run(0.5f, game.get());  // in reach: strikes
    EXPECT_EQ(summon->state.nextState, MySummon::STRIKING);
    EXPECT_DOUBLE_EQ(boss->hp, hp - strike);
    // This step takes up the queued STRIKING state and must not deal the damage again.
    summon->run(0.5f, game.get());  // striking, not walking
    EXPECT_DOUBLE_EQ(boss->hp, hp - strike);
}

TEST_F(SummonTest, OnTheFieldASummonKeepsStrikingItsMonsterUntilItDies) {
    boss->hp = 3;
    summon->setPlay(true);
    // The move leaves the fixture's summon null, so the test goes on through walker.
    screen->summons.push_back(std::move(summon));
    MySummon& walker = *screen->summons[0];
    int strikes = 0;
    double lastHp = boss->hp;
    ASSERT_TRUE(runUntil([&] {
        if (boss->hp < lastHp) {
            ++strikes;
            EXPECT_DOUBLE_EQ(lastHp - boss->hp, 1);
            // 3600 is 60 squared, the reach; a walk that stops at 59 ends inside it.
            EXPECT_LE(walker.node->getPosition().distanceSquared(boss->getPosition()), 3600);
            lastHp = boss->hp;
        }
        return boss->hp <= 0;
    }));
    EXPECT_EQ(strikes, 3);
    // Gives the summon a frame to notice the death and let go of its monster.
    frames(1);
    EXPECT_EQ(walker.target, nullptr);
}

}  // namespace
