/*
 * Follows one monster from arming through landing, walking and being hurt to its death and its
 * next arming. reinit() arms it with a kind and hit points, or leaves it empty when given none.
 * Two clocks matter: frames() lets the engine play the timelines and effects, while run() moves
 * the monster's own state on by the time it is given. A change of state waits in nextState until
 * the next run() takes it, so several tests call run(0) just for that. The later tests compare a
 * reused monster with a new one or with a twin that was not hidden.
 */
#include <cstdlib>
#include <functional>
#include <variant>
#include <vector>

#include "battle/BattleFixture.h"
#include "engine/draw_list.h"
#include "engine/sprite.h"
#include "engine/ui/loading_bar.h"
#include "rules/GlobalVariable.h"
#include "support/nodes.h"
#include "toolkit/findChild.h"

namespace {

// One monster on the running screen, armed with 10 hit points; run() is driven by the test.
class MonsterTest : public BattleTest {
protected:
    MonsterTest() {
        monster = MyMonster::create();
        screen->addChild(monster.get(), 2, "monster");
        // Kind 0 with 10 hit points; the hit point sums in the tests below start from this 10.
        monster->reinit(0, 10);
    }

    // Lets the appear effect play out and the bounce end: the monster walks from now on.
    void settle() {
        // Expects a monster newly armed or still in its bounce. A failed assertion at the end
        // leaves just this helper, not the test that called it.
        frames(41);
        monster->run(0);     // takes the bounce
        // The bounce is over by 0.51 s, so 0.6 s passes its end in one step and queues the walk.
        monster->run(0.6f);  // ends it
        monster->run(0);     // takes the walk
        ASSERT_EQ(monster->state.state, MyMonster::WANDERING);
    }

    eng::RefPtr<MyMonster> monster;
};

TEST_F(MonsterTest, ArmingLoadsThePictureOfItsKindAndKeepsItForTheSameKind) {
    // Kinds count from 0 and the files from 1, with two digits: kind 9 gives gs_10.
    EXPECT_EQ(MyMonster::pictureFile(0), "Obj_Kaijyuu_csd/gs_01.csb");
    EXPECT_EQ(MyMonster::pictureFile(9), "Obj_Kaijyuu_csd/gs_10.csb");
    EXPECT_EQ(MyMonster::pictureFile(29), "Obj_Kaijyuu_csd/gs_30.csb");
    eng::Node* first = monster->image.get();
    ASSERT_EQ(first->getParent(), monster.get());
    EXPECT_FLOAT_EQ(first->getScale(), 0.6f);
    EXPECT_EQ(monster->imageTimeline.get()->getFileName(), "Obj_Kaijyuu_csd/gs_01.csb");
    EXPECT_TRUE(monster->imageTimeline.isPlaying());
    EXPECT_DOUBLE_EQ(monster->maxHp, 10);
    EXPECT_DOUBLE_EQ(monster->hpForecast, 10);
    EXPECT_EQ(monster->state.nextState, MyMonster::LANDING);
    EXPECT_TRUE(monster->appearTimeline.isPlaying());
    const eng::Vec2 at = monster->getPosition();
    // The place is drawn as 180 plus a part of 360 across and 340 plus a part of 600 up.
    EXPECT_GE(at.x, 180);
    EXPECT_LT(at.x, 540);
    EXPECT_GE(at.y, 340);
    EXPECT_LT(at.y, 940);

    // The same kind with other hit points keeps the very same picture node.
    monster->reinit(0, 20);
    EXPECT_EQ(monster->image.get(), first);
    monster->reinit(5, 20);
    EXPECT_NE(monster->image.get(), first);
    // Taken off the monster but still alive, because the slot keeps the trees it has built;
    // reading through this raw pointer depends on that.
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(monster->imageTimeline.get()->getFileName(), "Obj_Kaijyuu_csd/gs_06.csb");
    EXPECT_EQ(monster->type, 5);
}

// How the picture of a kind can be left when its slot goes on to another kind.
struct PictureLeft {
    const char* name;
    std::function<void()> play;
};

// A slot that meets a kind again shows the tree it built for that kind before: the tree must
// look and go on as the tree of a slot meeting the kind for the first time, however the slot
// left it.
TEST_F(MonsterTest, AKindMetAgainShowsItsTreeAsASlotMeetingItFirstShowsIt) {
    // Each way starts from a monster newly armed as kind 0 and leaves its picture with something
    // changed that the next arming has to undo: shape, facing, offset, paused breath or
    // visibility.
    const std::vector<PictureLeft> ways = {
        {"landing, squashed",
         [&] {
             monster->run(0);
             monster->run(0.1f);
         }},
        {"walking, facing left",
         [&] {
             settle();
             // A goal 50 units to the left makes the walk mirror the picture.
             monster->target = monster->getPosition() - eng::Vec2(50, 0);
             monster->run(0.1f);
         }},
        {"hurt, swinging with its breath paused",
         [&] {
             settle();
             ASSERT_TRUE(monster->hit(monster->getPosition(), 1));
             // One short step into the hurt pause: the picture is 10 units off its place and its
             // timeline stands.
             monster->run(0.04f);
         }},
        {"killed while hurt, hidden",
         [&] {
             settle();
             ASSERT_TRUE(monster->hit(monster->getPosition(), 1));
             monster->setDamage(1000);
             // Longer than the 40 frames of the death effect, so the monster is no longer
             // displayed.
             frames(50);
         }},
        {"left empty, hidden", [&] { monster->reinit(0, 0); }},
    };
    for (const PictureLeft& way : ways) {
        SCOPED_TRACE(way.name);
        monster->reinit(0, 10);
        way.play();
        const eng::Node* shown = monster->image.get();
        // Another kind in between takes the first tree off, and three frames pass while it lies
        // aside.
        monster->reinit(5, 10);
        frames(3);
        monster->reinit(0, 10);
        ASSERT_EQ(monster->image.get(), shown) << "the tree built before is shown again";

        eng::RefPtr<MyMonster> fresh = MyMonster::create();
        screen->addChild(fresh.get(), 2, "fresh");
        fresh->reinit(0, 10);
        // Arming draws place and goal at random, so both are copied; otherwise the two could face
        // different ways and their trees would differ for no fault of the reuse.
        fresh->setPosition(monster->getPosition());
        fresh->target = monster->target;
        const auto same = [&] {
            EXPECT_EQ(describeTree(monster->image.get()), describeTree(fresh->image.get()));
            EXPECT_EQ(monster->imageTimeline.getCurrentFrame(),
                      fresh->imageTimeline.getCurrentFrame());
            EXPECT_EQ(monster->imageTimeline.isPlaying(), fresh->imageTimeline.isPlaying());
        };
        same();
        // 70 frames are about 1.17 s: roughly 0.5 s of bounce and the rest walking.
        for (int i = 0; i < 70; ++i) {  // the bounce, then walking and breathing
            frames(1);
            monster->run(FRAME);
            fresh->run(FRAME);
            same();
        }
        // Taken off the screen so that it does not stay there through the next way.
        fresh->removeFromParent();
    }
}

TEST_F(MonsterTest, ArmingDrawsItsPlaceThenItsFirstGoalFromThe48BitGenerator) {
    srand48(5);
    double u[4];
    // lrand48() gives 0 to 2^31 - 1, so dividing by 2^31 yields a draw from 0 up to but not
    // including 1.
    for (double& draw : u) draw = lrand48() / 2147483648.0;
    // The same seed again makes reinit() meet the draws just recorded. Their order is part of the
    // check: x and y of the place, then x and y of the goal.
    srand48(5);
    monster->reinit(2, 10);
    EXPECT_EQ(monster->getPosition(), eng::Vec2(static_cast<float>(180 + u[0] * 360),
                                                static_cast<float>(340 + u[1] * 600)));
    EXPECT_EQ(monster->target, eng::Vec2(static_cast<float>(180 + u[2] * 360),
                                         static_cast<float>(340 + u[3] * 600)));
}

TEST_F(MonsterTest, ASlotLeftEmptyIsAtOnceNotDisplayedAndPlaysNoEffect) {
    // A new monster is needed, since the fixture's was armed and its appear effect is already
    // playing.
    monster = MyMonster::create();
    monster->reinit(3, 0);
    EXPECT_FALSE(monster->isDisplay());
    EXPECT_FALSE(monster->image->isVisible());
    EXPECT_FALSE(monster->hpBar->isVisible());
    EXPECT_FALSE(monster->dieTimeline.isPlaying());
    EXPECT_FALSE(monster->appearTimeline.isPlaying());
    EXPECT_EQ(monster->state.nextState, MyMonster::DEAD);
    // There was no kill, so there is no gold to give.
    EXPECT_FALSE(monster->addGold());
}

TEST_F(MonsterTest, LandsWithASquashAndStretchBounce) {
    struct Step {
        float dt;  // to the next time in the bounce
        float y;
        float scaleX;
        float scaleY;
    };
    // The scales include the picture's resting 0.6: 0.48 is 0.8 times it and 0.72 is 1.2 times it.
    // The steps build on one another, 0 + 0.1 + 0.15 + 0.1 + 0.1 = 0.45 s, so their order cannot
    // be changed.
    const Step steps[] = {
        {0, -25, 0.48f, 0.72f},        // t = 0
        {0.1f, 0, 0.48f, 0.72f},       // 0.1
        {0.15f, 12.5f, 0.48f, 0.72f},  // 0.25: up again, unchanged shape
        {0.1f, 0, 0.69f, 0.6f},        // 0.35
        {0.1f, 0, 0.75f, 0.54f},       // 0.45
    };
    for (const Step& step : steps) {
        // The first step of 0 s takes the queued LANDING, so that the bounce is seen at its time
        // 0.
        monster->run(step.dt);
        SCOPED_TRACE(monster->state.stateTime);
        EXPECT_EQ(monster->state.state, MyMonster::LANDING);
        EXPECT_NEAR(monster->image->getPositionY(), step.y, 1e-4);
        EXPECT_NEAR(monster->image->getScaleX(), step.scaleX, 1e-5);
        EXPECT_NEAR(monster->image->getScaleY(), step.scaleY, 1e-5);
        // noneState means that no change is queued: the bounce is still going on.
        EXPECT_EQ(monster->state.nextState, monster->state.noneState);
    }
    monster->run(0.06f);  // 0.51 s
    EXPECT_FLOAT_EQ(monster->image->getScaleX(), 0.6f);
    EXPECT_FLOAT_EQ(monster->image->getScaleY(), 0.6f);
    EXPECT_EQ(monster->state.nextState, MyMonster::WANDERING);
}

TEST_F(MonsterTest, WalksTwentyUnitsASecondFacingTheWayItGoes) {
    settle();
    monster->setPosition(300, 500);
    monster->target = {400, 500};
    monster->run(0.5f);
    // 0.5 s * 20 = 10 units, from 300 to 310; the next step goes the same way back.
    EXPECT_FLOAT_EQ(monster->getPositionX(), 310);
    EXPECT_GT(monster->image->getScaleX(), 0);
    monster->target = {200, 500};
    monster->run(0.5f);
    EXPECT_FLOAT_EQ(monster->getPositionX(), 300);
    EXPECT_LT(monster->image->getScaleX(), 0);
    // Arriving within a step puts it on its target and picks the next one.
    monster->target = {305, 500};
    // The goal is 5 units away and the step is 10, so the monster must stop on it instead of
    // passing it.
    monster->run(0.5f);
    EXPECT_EQ(monster->getPosition(), eng::Vec2(305, 500));
    EXPECT_NE(monster->target, eng::Vec2(305, 500));
}

TEST_F(MonsterTest, AHitStopsItHalfASecondSwingingForTheFirstQuarter) {
    settle();
    monster->setPosition(300, 500);
    monster->target = {400, 500};
    ASSERT_TRUE(monster->hit({300, 500}, 1));
    EXPECT_DOUBLE_EQ(monster->hp, 9);
    EXPECT_FLOAT_EQ(monster->shakeTime, 0.5f);
    EXPECT_FALSE(monster->imageTimeline.isPlaying());

    std::vector<float> swings;
    for (int i = 0; i < 6; ++i) {  // 0.24 s
        monster->run(0.04f);
        swings.push_back(monster->image->getPositionX());
    }
    // The picture changes sides every second step of 0.04 s.
    EXPECT_EQ(swings, (std::vector<float>{-10, -10, 10, 10, -10, -10}));
    monster->run(0.04f);  // still swinging at 0.26 s left
    // These runs end 0.32 s to 0.48 s after the hit: the picture is back in its place, but the
    // breath stays paused until the half second is over.
    for (int i = 0; i < 5; ++i) {
        monster->run(0.04f);
        EXPECT_FLOAT_EQ(monster->image->getPositionX(), 0);
        EXPECT_FALSE(monster->imageTimeline.isPlaying());
    }
    EXPECT_EQ(monster->getPosition(), eng::Vec2(300, 500));  // it stood still
    monster->run(0.04f);                                     // 0.52 s: over
    EXPECT_TRUE(monster->imageTimeline.isPlaying());
    // The full 10 units come from this run, so the run that ended the pause did not walk.
    monster->run(0.5f);
    EXPECT_FLOAT_EQ(monster->getPositionX(), 310);
}

TEST_F(MonsterTest, ATapCountsWithinFiftyOneUnits) {
    settle();
    monster->setPosition(300, 500);
    // Exactly 51 units still counts, across or down; 51.1 does not. No run() comes in between, so
    // the monster stays at (300, 500) for the four taps.
    EXPECT_TRUE(monster->hit({351, 500}, 1));
    EXPECT_TRUE(monster->hit({300, 449}, 1));
    EXPECT_FALSE(monster->hit({351.1f, 500}, 1));
    EXPECT_FALSE(monster->hit({300, 551.1f}, 1));
    // Two taps landed for 1 each; the two misses took nothing.
    EXPECT_DOUBLE_EQ(monster->hp, 8);
}

TEST_F(MonsterTest, ATapWithNoDamageLandsButNeitherShakesNorHurts) {
    settle();
    // The result tells whether the tap landed, not whether it did damage.
    EXPECT_TRUE(monster->hit(monster->getPosition(), 0));
    EXPECT_DOUBLE_EQ(monster->hp, 10);
    // A shakeTime below zero means that no hurt pause is running.
    EXPECT_LT(monster->shakeTime, 0);
    EXPECT_TRUE(monster->imageTimeline.isPlaying());
}

// The effects' pictures in the last frame drawn: the appear ring and glow, the death puff and bits.
int effectPicturesDrawn(const eng::headless::HeadlessApp& app) {
    int drawn = 0;
    for (const eng::DrawCommand& command : app.lastDrawList().commands) {
        // get_if gives null for other kinds of command, so those are passed over.
        const auto* image = std::get_if<eng::DrawImage>(&command);
        // Both effects draw from this one picture file, so the count does not tell them apart; the
        // tests rely on knowing which effect is playing.
        if (image && image->image.str() == "Img_Effect/eff_monster.png") ++drawn;
    }
    return drawn;
}

TEST_F(MonsterTest, ParkedEffectsDrawNothingAndTheDeathDrawsItsPuffAndBits) {
    settle();
    frames(1);
    EXPECT_EQ(effectPicturesDrawn(app), 0);
    ASSERT_TRUE(monster->hit(monster->getPosition(), 25));
    frames(1);
    // The seven are the puff and the bits of the death effect; the appear effect has long played
    // out.
    EXPECT_EQ(effectPicturesDrawn(app), 7);
    frames(40);
    EXPECT_EQ(effectPicturesDrawn(app), 0);
}

// A slot that is not displayed draws nothing, so it is hidden whole; armed again, it shows at once.
TEST_F(MonsterTest, ASlotNotDisplayedIsHiddenWholeUntilArmedAgain) {
    // The second pass starts from the monster that the first one armed again at its end.
    for (const char* ending : {"killed", "left empty"}) {
        SCOPED_TRACE(ending);
        settle();
        if (ending[0] == 'k') {
            monster->setDamage(1000);
            // This run takes the death but must not hide the slot yet, or the effect would be
            // lost.
            monster->run(FRAME);
            EXPECT_TRUE(monster->isVisible()) << "its death effect plays";
            frames(40);
        } else {
            monster->reinit(0, 0);
        }
        monster->run(FRAME);
        ASSERT_FALSE(monster->isDisplay());
        EXPECT_FALSE(monster->isVisible());
        monster->reinit(0, 10);
        EXPECT_TRUE(monster->isVisible());
        // No run() comes before this frame: arming itself has to show the slot, or the first
        // picture of the appear effect would be missing.
        frames(1);
        EXPECT_EQ(effectPicturesDrawn(app), 2) << "the appear effect's ring and glow";
        monster->run(FRAME);
        EXPECT_TRUE(monster->isVisible());
    }
}

// A hidden monster's breathing goes on unseen: armed again with its kind, its body shows what
// the body of a twin that never hid shows.
TEST_F(MonsterTest, AHiddenMonsterBreathesUnseenAndShowsItsTwinsBreathWhenArmedAgain) {
    eng::RefPtr<MyMonster> twin = MyMonster::create();
    screen->addChild(twin.get(), 2, "monster");
    // Armed before any frame has passed since the fixture armed its monster, so both breaths start
    // together.
    twin->reinit(0, 10);
    const auto body = [](MyMonster& m) {
        return static_cast<eng::Sprite*>(kt::findChild(m.image.get(), "body"));
    };
    const auto sameBreath = [&] {
        EXPECT_EQ(monster->imageTimeline.getCurrentFrame(), twin->imageTimeline.getCurrentFrame());
        EXPECT_EQ(body(*monster)->getScaleX(), body(*twin)->getScaleX());
        EXPECT_EQ(body(*monster)->getScaleY(), body(*twin)->getScaleY());
        EXPECT_EQ(body(*monster)->getTextureRect(), body(*twin)->getTextureRect());
    };
    frames(5);
    for (const char* hiding : {"killed", "left empty"}) {
        SCOPED_TRACE(hiding);
        if (hiding[0] == 'k') {
            monster->setDamage(1000);  // a hero's shot: no hurt pause
        } else {
            monster->reinit(0, 0);
        }
        ASSERT_FALSE(monster->image->isVisible());
        // The hidden body must keep this scale while its timeline moves on without it.
        const float scale = body(*monster)->getScaleX();
        frames(47);  // past the blink, and round the loop
        EXPECT_EQ(body(*monster)->getScaleX(), scale) << "nothing set while hidden";
        // Armed with the same kind, the breath is not restarted: it has to stand at the twin's
        // frame, as if it had been visible throughout.
        monster->reinit(0, 10);
        sameBreath();
        frames(13);
        sameBreath();
    }
}

TEST_F(MonsterTest, DamageBeyondItsHitPointsKillsAtOnceAndTheDeadTakeNoMore) {
    settle();
    // The kill count is global, so the test compares with what it was before.
    const double kills = GlobalVariable::killCount;
    ASSERT_TRUE(monster->hit(monster->getPosition(), 25));
    EXPECT_LE(monster->hp, 0);
    EXPECT_EQ(GlobalVariable::killCount, kills + 1);
    EXPECT_FALSE(monster->image->isVisible());
    EXPECT_FALSE(monster->hpBar->isVisible());
    EXPECT_TRUE(monster->dieTimeline.isPlaying());
    EXPECT_EQ(monster->state.nextState, MyMonster::DEAD);

    EXPECT_FALSE(monster->hit(monster->getPosition(), 5));
    monster->setDamage(5);
    // 10 - 25 = -15: hp is not cut off at zero, and the later hit and damage leave it there.
    EXPECT_DOUBLE_EQ(monster->hp, -15);
    EXPECT_EQ(GlobalVariable::killCount, kills + 1);

    // A kill gives its gold once; the second call is refused.
    EXPECT_TRUE(monster->addGold());
    EXPECT_FALSE(monster->addGold());
    // Displayed until its death effect has played.
    EXPECT_TRUE(monster->isDisplay());
    // The effect takes 40 frames, so after 39 the monster is still displayed and one more ends it.
    frames(39);
    EXPECT_TRUE(monster->isDisplay());
    frames(1);
    EXPECT_FALSE(monster->isDisplay());
}

TEST_F(MonsterTest, TheBarShowsWhatIsLeft) {
    monster->setDamage(2.5);
    // 10 - 2.5 = 7.5 of 10 hit points, shown as a percentage.
    EXPECT_FLOAT_EQ(monster->hpBar->getPercent(), 75);
}

TEST_F(MonsterTest, TheForecastOnlyFollowsForecastsAndStopsAtZero) {
    monster->setDamageForecast(6);
    EXPECT_DOUBLE_EQ(monster->hpForecast, 4);
    // Real damage leaves the forecast alone, because the aim that led to it has already been
    // booked.
    monster->setDamage(3);
    EXPECT_DOUBLE_EQ(monster->hpForecast, 4);
    monster->setDamageForecast(6);
    // 4 - 6 = -2: the forecast that uses up the rest is booked in full, and those after it are
    // ignored.
    EXPECT_DOUBLE_EQ(monster->hpForecast, -2);
    monster->setDamageForecast(6);
    EXPECT_DOUBLE_EQ(monster->hpForecast, -2);
}

}  // namespace
