/*
 * Plays whole waves in a simulated battle and checks what follows from each kill: coins, counters,
 * the saved stage and wave, the music and the boss rules. A test that starts later than stage 0
 * writes SaveData::_stageIndex before startBattle(), since the battle picks its stage up from
 * there. Time passes only through the fixture's frames(), seconds() and runUntil(), so a result is
 * read after enough of it has been played. The stage table runs as one continuous battle, while
 * the boss tests each start directly at a boss stage.
 */
#include <set>

#include "battle/BattleFixture.h"
#include "rules/GlobalVariable.h"
#include "save/SaveData.h"

namespace {

// Gives the first coin in that state, or null when there is none, so a runUntil condition can use
// the result as a yes or no. The pointer is borrowed: game.golds owns the coin, and it must not be
// used once the coin has left that list.
MyGold* coinInState(MyGame& game, int state) {
    for (const auto& coin : game.golds) {
        if (coin->state.state == state) return coin.get();
    }
    return nullptr;
}

// Takes the type of every slot without looking at hp, so a kind left over in an idle slot would
// show up as well. Being a set, it folds duplicates: two monsters of kind 3 give {3}.
std::set<int> kindsOnField(const MyGame& game) {
    std::set<int> kinds;
    for (const MyMonster* slot : game.monsters) kinds.insert(slot->type);
    return kinds;
}

TEST_F(BattleTest, AWaveOfStageZeroIsTappedDownAndEveryCoinReachesTheCounter) {
    startBattle();
    ASSERT_EQ(game->stageIndex, 0);
    ASSERT_EQ(game->waveIndex, 0);
    ASSERT_EQ(game->getMonsterCount(), 2);
    EXPECT_DOUBLE_EQ(game->getDropGoldValue(), 3);  // stage 0's gold, no bonuses
    frames(30);                                     // the monsters drop in

    // The slots in use are noted before the first tap, and hp above 0 is what tells them from idle
    // ones. The kill loop then follows this fixed list rather than the field, which changes as
    // monsters die.
    std::vector<MyMonster*> wave;
    for (MyMonster* slot : game->monsters) {
        if (slot->hp > 0) wave.push_back(slot);
    }
    ASSERT_EQ(wave.size(), 2u);

    int taps = 0;
    for (std::size_t kill = 0; kill < wave.size(); ++kill) {
        MyMonster* monster = wave[kill];
        while (monster->hp > 0) {
            const double before = monster->hp;
            game->hit(monster->getPosition());
            ++taps;
            // Exactly one entry is expected after each tap, so entries of earlier taps must be
            // gone by the time of the next read.
            std::vector<GlobalVariable::damageData> shown;
            GlobalVariable::getTouchDamageShow(shown);
            ASSERT_EQ(shown.size(), 1u);
            // This covers the killing tap too: if hp stopped at zero while the full damage was
            // shown, an overshooting last tap would fail here.
            EXPECT_DOUBLE_EQ(before - monster->hp, shown[0].damage);
            EXPECT_EQ(shown[0].position, monster->getPosition());
            frames(1);
        }
        EXPECT_EQ(GlobalVariable::killCount, static_cast<double>(kill + 1));
        // Only the first coin is collected by hand. The second is left alone, so that the end of
        // the wave has to collect it.
        if (kill == 0) {
            // The first coin lands while the other monster still stands; a finger sweeps it.
            ASSERT_TRUE(runUntil([&] { return coinInState(*game, MyGold::ON_GROUND); }));
            MyGold* coin = coinInState(*game, MyGold::ON_GROUND);
            EXPECT_DOUBLE_EQ(coin->value, 3);
            game->hitGold(coin->getPosition());
            ASSERT_TRUE(runUntil([&] { return screen->countedValues.size() == 1; }, 60));
            EXPECT_DOUBLE_EQ(GlobalVariable::gold, 3);
        }
    }
    // The last death ends the wave, which sends the last coin flying and starts wave 1.
    ASSERT_TRUE(runUntil([&] { return game->waveIndex == 1; }, 60));
    ASSERT_TRUE(runUntil([&] { return screen->countedValues.size() == 2; }, 60));
    // Two coins of 3 each arrive as separate entries, and together they make the 6 expected of
    // both gold and totalGold.
    EXPECT_EQ(screen->countedValues, (std::vector<double>{3, 3}));
    EXPECT_DOUBLE_EQ(GlobalVariable::gold, 6);
    EXPECT_DOUBLE_EQ(GlobalVariable::totalGold, 6);
    EXPECT_DOUBLE_EQ(GlobalVariable::hitCount, taps);
    EXPECT_TRUE(game->golds.empty());
    EXPECT_EQ(game->getMonsterCount(), 2);
    EXPECT_EQ(SaveData::_waveIndex, 1);
    // Effect 31 has to be among the played effects at least once; how often and when is not
    // checked.
    EXPECT_NE(std::find(app.audio().effects.begin(), app.audio().effects.end(), 31),
              app.audio().effects.end());
}

TEST_F(BattleTest, WavesAndStagesAdvanceWithTheirMonsterCounts) {
    struct Stage {
        int stage;
        std::vector<int> counts;  // per wave
        std::set<int> kinds;      // monster numbers - 1 the stage picks from
    };
    // The rows must stay in stage order without gaps, because a single battle runs through all 31
    // waves and each row begins where the one before it ended.
    const std::vector<Stage> stages = {
        {0, {2, 2, 2, 2, 2}, {0, 1, 2, 3}},
        {1, {2, 3, 3, 3, 3}, {4, 5, 6, 7}},
        {2, {3, 3, 4, 4, 4}, {0, 2, 4, 6}},
        {3, {4, 4, 4, 4, 4}, {1, 3, 5, 7}},
        {4, {1}, {24}},
        {5, {5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, {8, 9, 10, 11}},
    };
    startBattle();
    for (const Stage& expected : stages) {
        for (std::size_t wave = 0; wave < expected.counts.size(); ++wave) {
            SCOPED_TRACE("stage " + std::to_string(expected.stage) + " wave " +
                         std::to_string(wave));
            // These two stop the test at once, since after a wrong stage or wave every later row
            // would be compared with the wrong battle.
            ASSERT_EQ(game->stageIndex, expected.stage);
            ASSERT_EQ(game->waveIndex, static_cast<int>(wave));
            EXPECT_EQ(SaveData::_stageIndex, expected.stage);
            EXPECT_EQ(SaveData::_waveIndex, static_cast<int>(wave));
            EXPECT_EQ(game->getMonsterCount(), expected.counts[wave]);
            EXPECT_EQ(liveSlots(), expected.counts[wave]);
            const std::set<int> kinds = kindsOnField(*game);
            // A subset check, as a wave of two monsters cannot show all four kinds: on stage 0 {0,
            // 2} passes and {0, 4} fails. std::includes needs sorted ranges, which std::set
            // provides.
            EXPECT_TRUE(std::includes(expected.kinds.begin(), expected.kinds.end(), kinds.begin(),
                                      kinds.end()));
            const bool boss = expected.stage == 4;
            EXPECT_FLOAT_EQ(game->monsters[0]->getScale(), boss ? 1.6666666f : 1.0f);
            EXPECT_EQ(app.audio().musicFile, boss ? "sound/bgm_boss.ogg" : "sound/bgm_song.ogg");
            // Cleared before each wave, so the flag found set afterwards can only come from
            // finishing this one.
            SaveData::_save = false;
            // A boss wave does not lead on by itself: the kill brings chestState to 0, and the
            // stage changes only after it becomes 1. The test stands in for the player here.
            if (boss) {
                killWave();
                ASSERT_TRUE(runUntil([&] { return game->chestState == 0; }));
                game->chestState = 1;  // the player opened the chest
                ASSERT_TRUE(runUntil([&] { return game->stageIndex == 5; }, 2));
            } else {
                ASSERT_TRUE(clearWave());
            }
            EXPECT_TRUE(SaveData::_save);
        }
    }
    EXPECT_EQ(game->stageIndex, 6);
    EXPECT_EQ(game->waveIndex, 0);
    EXPECT_EQ(game->getMonsterCount(), 5);
}

TEST_F(BattleTest, TheFirstBossTimesOutAfterThirtyUnpausedSecondsAndTheFieldFarmsStageThree) {
    SaveData::_stageIndex = 4;
    startBattle();
    EXPECT_EQ(kindsOnField(*game), std::set<int>{24});  // monster 25
    EXPECT_EQ(game->getMonsterCount(), 1);

    // With the 20 paused seconds, 49.5 pass before the first check but only 29.5 of them count. If
    // the pause used up boss time, the field would already have fallen back. One more second makes
    // 30.5 and passes the limit.
    game->isPause = true;
    seconds(20);
    game->isPause = false;
    seconds(29.5);
    EXPECT_EQ(game->stageIndex, 4);
    EXPECT_FALSE(game->isBossBack);
    EXPECT_TRUE(screen->helpSteps.empty());

    seconds(1);
    EXPECT_TRUE(game->isBossBack);
    EXPECT_EQ(game->stageIndex, 3);
    EXPECT_EQ(game->waveIndex, 4);
    EXPECT_EQ(screen->helpSteps, std::vector<int>{MyGame::LOST_BOSS_HELP_STEP});
    // The save keeps pointing at the boss while the field shows stage 3, wave 4, so farming does
    // not overwrite the progress reached.
    EXPECT_EQ(SaveData::_stageIndex, 4);
    EXPECT_EQ(app.audio().musicFile, "sound/bgm_song.ogg");

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("farming round " + std::to_string(round));
        EXPECT_EQ(game->getMonsterCount(), 4);
        killWave();
        // Read after the kills and compared once the field is full again: refilling the four slots
        // must not count as kills.
        const int kills = static_cast<int>(GlobalVariable::killCount);
        ASSERT_TRUE(runUntil([&] { return liveSlots() == 4; }));
        EXPECT_EQ(static_cast<int>(GlobalVariable::killCount), kills);
        EXPECT_EQ(game->stageIndex, 3);
        EXPECT_EQ(game->waveIndex, 4);
        EXPECT_EQ(SaveData::_stageIndex, 4);
        EXPECT_EQ(SaveData::_waveIndex, 0);
    }

    game->setBossBattle();
    EXPECT_FALSE(game->isBossBack);
    EXPECT_EQ(game->stageIndex, 4);
    EXPECT_EQ(game->waveIndex, 0);
    // Stays just under the limit. Time carried over from the lost attempt would end this one early
    // and add a second help step.
    seconds(29);
    EXPECT_EQ(game->stageIndex, 4);  // a fresh 30 seconds
    EXPECT_EQ(screen->helpSteps.size(), 1u);
}

TEST_F(BattleTest, BeatingABossRaisesTheChestAndTheBattleWaitsForIt) {
    SaveData::_stageIndex = 4;
    startBattle();
    frames(40);
    killWave();
    // chestState is 0 while the chest waits, 1 once it is collected and -1 after the battle has
    // taken note of that and moved on.
    ASSERT_TRUE(runUntil([&] { return game->chestState == 0; }, 60));
    EXPECT_TRUE(GlobalVariable::getChest);
    EXPECT_EQ(game->getMonsterCount(), 0);

    // Long past the boss timer, nothing moves on until the chest is collected.
    seconds(40);
    EXPECT_EQ(game->chestState, 0);
    EXPECT_EQ(game->stageIndex, 4);
    EXPECT_FALSE(game->isBossBack);
    EXPECT_TRUE(screen->helpSteps.empty());
    EXPECT_EQ(SaveData::_stageIndex, 4);
    EXPECT_EQ(screen->countedValues, std::vector<double>{29});  // the boss's coin (stage gold)

    game->chestState = 1;
    // One frame is enough for the battle to see the 1, reset it and set up stage 5.
    frames(1);
    EXPECT_EQ(game->chestState, -1);
    EXPECT_EQ(game->stageIndex, 5);
    EXPECT_EQ(game->waveIndex, 0);
    EXPECT_EQ(SaveData::_stageIndex, 5);
    EXPECT_EQ(game->getMonsterCount(), 5);
    EXPECT_EQ(app.audio().musicFile, "sound/bgm_song.ogg");
}

TEST_F(BattleTest, AfterLeavingTheBossOfStageNineTheFieldReplaysStageEightWaveNine) {
    SaveData::_stageIndex = 9;
    startBattle();
    EXPECT_EQ(kindsOnField(*game), std::set<int>{14});  // monster 15
    game->setBossBattleBack();
    // The second round shows that clearing the wave brings the same wave back instead of moving on
    // to the boss, while the saved stage remains 9.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(game->stageIndex, 8);
        EXPECT_EQ(game->waveIndex, 9);
        EXPECT_EQ(game->getMonsterCount(), 6);
        killWave();
        ASSERT_TRUE(runUntil([&] { return liveSlots() == 6; }));
    }
    EXPECT_EQ(SaveData::_stageIndex, 9);
}

}  // namespace
