/*
 * Checks the battle's rules: which monsters a stage fields, which one a hit reaches, what a coin
 * is worth, and how shake, pause and damaged saves behave. A test stores stage and wave, starts
 * the battle, then calls into it directly or steps frames. Slots are sorted by height as frames
 * run, so tests that compare hit points or kinds by slot index do so with no frame in between.
 */
#include <climits>
#include <set>

#include "battle/BattleFixture.h"
#include "engine/random.h"
#include "rules/GlobalVariable.h"
#include "save/SaveData.h"

namespace {

// Three live slots (0, 1, 2) at chosen points, the other seven dead.
void placeThree(MyGame& game, eng::Vec2 a, eng::Vec2 b, eng::Vec2 c) {
    // Slots 0 to 2 are moved but not revived, so the stage must already field three live monsters;
    // the tests use stage 20, which has ten.
    const eng::Vec2 points[] = {a, b, c};
    for (int i = 0; i < MyGame::SLOT_COUNT; ++i) {
        MyMonster& slot = *game.monsters[i];
        if (i < 3) {
            slot.setPosition(points[i]);
        } else {
            slot.hp = 0;
        }
    }
}

std::vector<double> hitPoints(const MyGame& game) {
    std::vector<double> hp;
    for (const MyMonster* slot : game.monsters) hp.push_back(slot->hp);
    return hp;
}

class BattleRulesTest : public BattleTest {
protected:
    MyGame* startAt(int stage, int wave = 0) {
        SaveData::_stageIndex = stage;
        SaveData::_waveIndex = wave;
        return startBattle();
    }
};

TEST_F(BattleRulesTest, BossStagesFieldTheirBossOrTheMilestoneBoss) {
    // Stages count from 0 and monsters from 1: {4, 25} is the fifth stage, and its boss has type
    // 24.
    const std::pair<int, int> bosses[] = {
        {4, 25},    {9, 15},   {14, 26},   {19, 21},  {24, 24},  {29, 4},
        {34, 30},   {49, 15},  {99, 16},   {149, 30}, {154, 5},  {299, 3},
        {2999, 22}, {3004, 5}, {3149, 19}, {1399, 1}, {1599, 5},
    };
    startAt(0);
    for (const auto& [stage, monster] : bosses) {
        SCOPED_TRACE(stage);
        SaveData::_stageIndex = stage;
        game->setBossBattle();
        // The boss's type and scale are set on all ten slots, though a single one counts as a
        // monster.
        for (const MyMonster* slot : game->monsters) {
            EXPECT_EQ(slot->type, monster - 1);
            EXPECT_FLOAT_EQ(slot->getScaleX(), MyGame::BOSS_SCALE);
        }
        EXPECT_EQ(game->getMonsterCount(), 1);
    }
}

TEST_F(BattleRulesTest, NormalStagesDrawEachSlotFromTheirRowOfFour) {
    const std::pair<int, std::set<int>> rows[] = {
        {0, {1, 2, 3, 4}},      {16, {29, 30, 18, 24}}, {23, {8, 18, 28, 12}},
        {42, {25, 27, 29, 12}}, {45, {1, 11, 21, 25}},  {137, {17, 19, 21, 23}},
    };
    startAt(0);
    for (const auto& [stage, numbers] : rows) {
        SCOPED_TRACE(stage);
        std::set<int> seen;
        // Thirty rounds of ten slots give 300 draws from four kinds, so a given kind is missed
        // with a chance of 0.75 to the power 300, which is practically nil.
        for (int round = 0; round < 30; ++round) {
            game->stageIndex = stage;
            game->initStage();
            for (const MyMonster* slot : game->monsters) {
                seen.insert(slot->type + 1);
                EXPECT_FLOAT_EQ(slot->getScaleX(), 1.0f);
            }
        }
        EXPECT_EQ(seen, numbers);
    }
}

TEST_F(BattleRulesTest, EachSlotTakesOneDrawOfTheEngineSourceInSlotOrder) {
    startAt(16);  // 29, 30, 18, 24
    const int row[] = {29, 30, 18, 24};
    eng::seedRandom(77);
    std::vector<int> expected;
    // A draw of 0.6 gives 0.6 * 4 = 2.4, cut to index 2: number 18, type 17.
    for (int i = 0; i < MyGame::SLOT_COUNT; ++i)
        expected.push_back(row[static_cast<int>(eng::random01() * 4)] - 1);
    // Rewinds the generator, so an extra draw or another slot order in initStage would make the
    // two lists differ.
    eng::seedRandom(77);
    game->initStage();
    std::vector<int> kinds;
    for (const MyMonster* slot : game->monsters) kinds.push_back(slot->type);
    EXPECT_EQ(kinds, expected);
}

TEST_F(BattleRulesTest, ATapLandsOnTheHigherOfTwoOverlappingMonsters) {
    startAt(20);  // ten monsters
    frames(40);
    placeThree(*game, {300, 500}, {300, 520}, {500, 900});
    frames(1);  // sorted: the higher one comes first
    const std::vector<double> before = hitPoints(*game);
    MyMonster* lower = nullptr;
    MyMonster* higher = nullptr;
    // The frame's sort may have moved them to other slots, so they are found by height: the third,
    // placed at 900, matches neither range.
    for (MyMonster* slot : game->monsters) {
        if (slot->hp > 0 && slot->getPositionY() < 510) lower = slot;
        if (slot->hp > 0 && slot->getPositionY() > 510 && slot->getPositionY() < 600) higher = slot;
    }
    ASSERT_TRUE(lower && higher);
    const double lowerHp = lower->hp;
    const double higherHp = higher->hp;
    game->hit({higher->getPositionX(), (lower->getPositionY() + higher->getPositionY()) / 2});
    EXPECT_DOUBLE_EQ(lower->hp, lowerHp);
    EXPECT_LT(higher->hp, higherHp);
    EXPECT_GT(higher->shakeTime, 0);
}

TEST_F(BattleRulesTest, TheAutomaticTargetIsTheFirstSlotNearerThanTheFirstLiveOne) {
    startAt(20);
    frames(40);
    const eng::Vec2 point = MyGame::AUTO_TARGET_POINT;
    // The slots stand 5, 4 and 1 away. Slot 0 is the first live one, slot 1 is the first nearer
    // than that and is taken, although slot 2 is nearer still.
    placeThree(*game, point + eng::Vec2(5, 0), point + eng::Vec2(0, 4), point + eng::Vec2(1, 0));
    std::vector<double> expected = hitPoints(*game);
    const double damage = GlobalVariable::getHeroDamage(0);
    GlobalVariable::heroCrit = -1;  // no critical hits
    // Vec2::ZERO asks for the automatic target instead of a tapped place.
    game->hit(eng::Vec2::ZERO);
    expected[1] -= damage;
    EXPECT_EQ(hitPoints(*game), expected);
    EXPECT_LT(game->monsters[1]->shakeTime, 0);  // no shake for an automatic hit
    std::vector<GlobalVariable::damageData> shown;
    GlobalVariable::getTouchDamageShow(shown);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].position, game->monsters[1]->getPosition());
    EXPECT_DOUBLE_EQ(GlobalVariable::hitCount, 1);
}

TEST_F(BattleRulesTest, ATapWithNoMonsterLeftDoesNothingAtAll) {
    startAt(0);
    frames(8);
    for (MyMonster* slot : game->monsters) slot->hp = 0;
    const std::size_t sounds = app.audio().effects.size();
    game->hit({300, 500});
    game->hit(eng::Vec2::ZERO);
    EXPECT_DOUBLE_EQ(GlobalVariable::hitCount, 0);
    EXPECT_TRUE(GlobalVariable::damageDatas.empty());
    EXPECT_EQ(app.audio().effects.size(), sounds);
}

TEST_F(BattleRulesTest, ACriticalTapShakesTheScreenAndALaterOneDoesNotRestartTheShake) {
    startAt(20);
    frames(40);
    GlobalVariable::heroCrit = 2;  // every tap critical
    const double damage = GlobalVariable::getHeroDamage(0) * GlobalVariable::getCritRatio();
    game->hit(eng::Vec2::ZERO);
    EXPECT_FLOAT_EQ(game->critShakeTime, 0.3f);
    std::vector<eng::Vec2> places;
    frames(3);  // 0.25 s left
    places.push_back(screen->getPosition());
    game->hit(eng::Vec2::ZERO);
    // The second critical hit counts, but the running shake keeps its 0.25 s instead of going back
    // to 0.3.
    EXPECT_NEAR(game->critShakeTime, 0.25f, 1e-5);
    EXPECT_DOUBLE_EQ(GlobalVariable::critCount, 2);
    std::vector<GlobalVariable::damageData> shown;
    GlobalVariable::getTouchDamageShow(shown);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[1].isCrit);
    EXPECT_DOUBLE_EQ(shown[1].damage, damage);
    // places[k] is taken 3 + k frames after the first hit, with 0.3 - (3 + k) / 60 s left: k = 3
    // gives 0.2, k = 9 gives 0.1 and k = 15 gives 0. A boundary value already belongs to the next
    // phase.
    for (int i = 0; i < 16; ++i) {
        frames(1);
        places.push_back(screen->getPosition());
    }
    // (5, -5) above 0.2 s left, (-5, 5) down to 0.1 s, (5, -5) to the end, then back home.
    EXPECT_EQ(places[0], eng::Vec2(5, -5));
    EXPECT_EQ(places[3], eng::Vec2(-5, 5));  // 0.2 s left
    EXPECT_EQ(places[8], eng::Vec2(-5, 5));  // 0.117 s
    EXPECT_EQ(places[9], eng::Vec2(5, -5));  // 0.1 s
    EXPECT_EQ(places[14], eng::Vec2(5, -5));
    EXPECT_EQ(places[15], eng::Vec2(0, 0));
    EXPECT_LT(game->critShakeTime, 0);
}

TEST_F(BattleRulesTest, APauseDuringTheShakePutsTheScreenBackAtRest) {
    startAt(20);
    frames(40);
    GlobalVariable::heroCrit = 2;  // every tap critical
    game->hit(eng::Vec2::ZERO);
    frames(6);  // 0.2 s left: the screen stands at (-5, 5)
    ASSERT_EQ(screen->getPosition(), eng::Vec2(-5, 5));

    game->isPause = true;  // as the boss hint does
    frames(1);
    // The pause ends the shake instead of freezing it: one paused frame clears the offset and
    // makes the time negative.
    EXPECT_EQ(screen->getPosition(), eng::Vec2(0, 0));
    EXPECT_LT(game->critShakeTime, 0);
    frames(30);
    EXPECT_EQ(screen->getPosition(), eng::Vec2(0, 0));

    game->isPause = false;
    frames(30);
    EXPECT_EQ(screen->getPosition(), eng::Vec2(0, 0)) << "the stopped shake does not come back";
}

TEST_F(BattleRulesTest, WithClickDropGoldATapDropsATenthOfACoinOrAHundredthOnABoss) {
    for (const auto& [stage, share] : {std::pair{20, 10.0}, std::pair{24, 100.0}}) {
        SCOPED_TRACE(stage);
        SaveData::_stageIndex = stage;
        // The second round reuses the battle; setBossBattle moves it to the newly stored stage.
        if (!game) startBattle();
        game->setBossBattle();
        frames(40);
        GlobalVariable::clickDropGold = true;
        const std::size_t coins = game->golds.size();
        game->hit(eng::Vec2::ZERO);
        ASSERT_EQ(game->golds.size(), coins + 1);
        // A full coin of 50 would drop 5 on stage 20 and 0.5 on the boss stage 24.
        EXPECT_DOUBLE_EQ(game->golds.back()->value, game->getDropGoldValue() / share);
        EXPECT_EQ(game->golds.back()->getParent(), game.get());
        EXPECT_EQ(game->golds.back()->getLocalZOrder(), 1);
    }
}

TEST_F(BattleRulesTest, ACoinIsWorthTheStageGoldTimesEveryGoldBonus) {
    startAt(13);  // 23 gold
    // heroGold multiplies directly, while the gem and achievement values are added to 1 first: 23
    // * 2 * 1.5 * 1.25 = 86.25. The item's 1.5 and the card's 1.3 bring it to 168.1875.
    GlobalVariable::heroGold = 2;
    GlobalVariable::gemGold = 0.5;
    GlobalVariable::achievementGold = 0.25;
    GlobalVariable::itemGoldAdding = true;
    SaveData::_isLifelongCardBuy = true;
    EXPECT_DOUBLE_EQ(game->getDropGoldValue(), 23 * 2 * 1.5 * 1.25 * 1.5 * 1.3);
}

TEST_F(BattleRulesTest, TheBoomSkillHitsEveryLiveMonsterWithoutTapBookkeeping) {
    startAt(20);
    frames(40);
    const double boom = 140 * GlobalVariable::getHeroDps(0);
    // A dead slot that the skill must leave alone; expected therefore lowers slots 1 to 9.
    game->monsters[0]->hp = 0;
    std::vector<double> expected = hitPoints(*game);
    for (std::size_t i = 1; i < expected.size(); ++i) expected[i] -= boom;
    const std::size_t sounds = app.audio().effects.size();
    game->setBoom();
    EXPECT_EQ(hitPoints(*game), expected);
    EXPECT_DOUBLE_EQ(GlobalVariable::hitCount, 0);
    EXPECT_TRUE(GlobalVariable::damageDatas.empty());
    EXPECT_EQ(app.audio().effects.size(), sounds);
}

TEST_F(BattleRulesTest, SlotsAreSortedHighestFirstEveryFrame) {
    startAt(20);
    for (int frame = 0; frame < 120; ++frame) {
        frames(1);
        for (int k = 0; k < MyGame::SLOT_COUNT; ++k) {
            // A monster further down the screen gets a higher order and is drawn in front; the
            // first slot has order 2.
            EXPECT_EQ(game->monsters[k]->getLocalZOrder(), k + 2);
            if (k > 0) {
                EXPECT_GE(game->monsters[k - 1]->getPositionY(), game->monsters[k]->getPositionY());
            }
        }
    }
}

TEST_F(BattleRulesTest, APausedBattleStandsStillAndItsBossTimerWaits) {
    startAt(4);
    frames(40);
    const double start = game->bossStartTime;
    const eng::Vec2 at = game->monsters[0]->getPosition();
    game->isPause = true;
    seconds(2);
    // The start moves on by the 2000 ms of the pause, so the time the boss fight has used stays
    // the same.
    EXPECT_NEAR(game->bossStartTime, start + 2000, 0.1);
    EXPECT_EQ(game->monsters[0]->getPosition(), at);
}

// A damaged save can hold any stage and wave: the battle plays the nearest one that exists,
// stores it back, and the wave ends and advances as any other.
TEST_F(BattleRulesTest, AStageOrWaveADamagedSaveLeftOutOfRangeIsBroughtIntoRange) {
    struct Case {
        int storedStage, storedWave;
        int stage, wave;          // played
        int nextStage, nextWave;  // after that wave
    };
    // The wave is limited by the stage that is played: stage 2 ends at wave 4 and stage 7 at wave
    // 9, so {2, 7} plays wave 4 and leads to stage 3. The last stage leads back to its own wave 0.
    const Case cases[] = {
        {-3, 2, 0, 2, 0, 3},
        {0, -1, 0, 0, 0, 1},
        {2, 7, 2, 4, 3, 0},
        {7, 12, 7, 9, 8, 0},
        {INT_MIN, INT_MIN, 0, 0, 0, 1},
        {INT_MAX, INT_MAX, MyGame::LAST_STAGE, 9, MyGame::LAST_STAGE, 0},
    };
    std::size_t logged = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.storedStage) + "/" + std::to_string(c.storedWave));
        SaveData::_stageIndex = c.storedStage;
        SaveData::_waveIndex = c.storedWave;
        // Cleared each round, so the true checked below comes from this battle's start.
        SaveData::_save = false;
        // The old battle loses both owners here. The screen's plain pointer still names it, so no
        // frame may run until startBattle sets the new one.
        game = nullptr;
        screen->removeAllChildren();
        startBattle();
        EXPECT_EQ(game->stageIndex, c.stage);
        EXPECT_EQ(game->waveIndex, c.wave);
        EXPECT_EQ(SaveData::_stageIndex, c.stage);
        EXPECT_EQ(SaveData::_waveIndex, c.wave);
        EXPECT_TRUE(SaveData::_save);
        const std::vector<std::string> lines = log.lines();
        ASSERT_GT(lines.size(), logged);
        EXPECT_NE(lines.back().find("is out of range; playing"), std::string::npos);
        logged = lines.size();
        EXPECT_GT(game->getMonsterCount(), 0);
        ASSERT_TRUE(clearWave());
        EXPECT_EQ(game->stageIndex, c.nextStage);
        EXPECT_EQ(game->waveIndex, c.nextWave);
    }
}

TEST_F(BattleRulesTest, LeavingABossFromStageZeroStaysOnStageZero) {
    startAt(0);
    game->setBossBattleBack();
    // The index must not drop below 0 here, and the battle must still field monsters.
    EXPECT_EQ(game->stageIndex, 0);
    EXPECT_EQ(game->waveIndex, 4);
    EXPECT_TRUE(game->isBossBack);
    EXPECT_GT(game->getMonsterCount(), 0);
}

}  // namespace
