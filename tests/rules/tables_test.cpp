/*
 * Guards the hero and stage number tables in two ways. Chosen entries must equal literal values
 * exactly, and the entries between them are held to growth ratios, so a mistyped number shows up
 * even where no literal covers it. Hero tables are read through entry(), which shifts the level,
 * while stage tables are indexed by the stage itself.
 */
#include <gtest/gtest.h>

#include "rules/RulesTables.h"

namespace {

using namespace rules;

// Hero rows begin two places below stored level 0: level -1 is at index 1, level 0 at index 2 and
// level 200 at index 202.
int entry(int storedLevel) {
    return storedLevel + 2;
}

// The number in a field's name is the stored level it is checked at, so cost8 is compared with
// index 10 of the cost row.
struct HeroRow {
    double recruit, damage0, damage1, cost0, cost1, cost8, damage8, damage9, damage200, cost200;
};

// The tuned entries every hero row must reproduce exactly.
constexpr HeroRow TELLING_HERO_ROWS[HERO_COUNT] = {
    {0, 1, 2, 6, 7, 50, 14, 16, 3654126, 153269542},
    {50, 3, 6, 55, 59, 1140, 27, 61, 11778044.27, 253518398},
    {175, 7.90513834, 15.81027668, 190, 205, 3974, 72.72727273, 245.0592885, 13233810.28,
     887000000},
    {1500, 40.96298958, 82.6446281, 1621, 1750, 33995, 397.4128638, 1116.061804, 54982484.57,
     7.61e9},
    {20000, 277.6598177, 559.892856, 21597, 23322, 453207, 2699.506746, 6069.316957, 1196459854,
     1.01e11},
    {2280000, 22016.79025, 44396.71599, 2462030, 2658592, 51665027, 214185.1501, 1608440.858,
     11884527422, 1.16e13},
    {364000000, 2446403.134, 4933134.876, 393060850, 424441846, 8248274873, 23799302.37,
     26753898.24, 3.95871e12, 1.85e15},
    {5.73e10, 268441796.1, 541308854.7, 61874688750, 66814609214, 1.29842e12, 3054625421,
     8807050412, 3.03418e15, 2.91e17},
    {1.11e14, 3.61292e11, 7.28541e11, 1.19862e14, 1.29431e14, 2.51527e15, 3.51476e12, 3.9511e12,
     6.10417e17, 6.08e20},
};

struct StageRow {
    int stage;
    double hp, gold;
};

constexpr StageRow TELLING_STAGE_ROWS[] = {
    {0, 5, 3},
    {1, 15, 4},
    {2, 25, 5},
    {3, 40, 6},
    {4, 1094, 29},
    {5, 78, 4},
    {6, 99, 5},
    {7, 124, 6},
    {8, 158, 8},
    {9, 3590, 219},
    {10, 254, 12},
    {11, 322, 15},
    {12, 408, 19},
    {13, 518, 23},
    {14, 11797, 285},
    {15, 831, 36},
    {16, 1054, 45},
    {17, 1335, 57},
    {18, 1693, 72},
    {19, 38640, 896},
    {20, 2717, 113},
    {21, 3443, 141},
    {22, 4363, 178},
    {23, 5528, 223},
    {24, 126018, 2795},
    {49, 45787782, 840221},
    {50, 3218155, 105555},
    {200, 5.87814e22, 5.76071e20},
};

TEST(RulesTablesTest, EveryTellingEntryIsExact) {
    for (int h = 0; h < HERO_COUNT; ++h) {
        SCOPED_TRACE("hero " + std::to_string(h));
        const HeroRow& row = TELLING_HERO_ROWS[h];
        const double* damage = HERO_DPS_TABLE[h];
        const double* cost = HERO_COST_TABLE[h];
        // Stored level -1 stands for a hero not yet recruited: no damage, and the cost is the
        // recruiting price.
        EXPECT_EQ(damage[entry(-1)], 0);
        EXPECT_EQ(cost[entry(-1)], row.recruit);
        EXPECT_EQ(damage[entry(0)], row.damage0);
        EXPECT_EQ(damage[entry(1)], row.damage1);
        EXPECT_EQ(cost[entry(0)], row.cost0);
        EXPECT_EQ(cost[entry(1)], row.cost1);
        EXPECT_EQ(cost[entry(8)], row.cost8);
        EXPECT_EQ(damage[entry(8)], row.damage8);
        EXPECT_EQ(damage[entry(9)], row.damage9);
        EXPECT_EQ(damage[entry(200)], row.damage200);
        EXPECT_EQ(cost[entry(200)], row.cost200);
    }
    // hero 1 around its first breakthrough
    EXPECT_EQ(HERO_COST_TABLE[1][entry(7)], 94);
    EXPECT_EQ(HERO_COST_TABLE[1][entry(9)], 109);

    for (const StageRow& row : TELLING_STAGE_ROWS) {
        SCOPED_TRACE("stage " + std::to_string(row.stage));
        EXPECT_EQ(STAGE_HP_TABLE[row.stage], row.hp);
        EXPECT_EQ(STAGE_GOLD_TABLE[row.stage], row.gold);
    }
}

// The dear price sits one level below each threshold, so this is true for 8, 23, 48, 98, 148 and
// 198. The damage jumps tested further down are at the thresholds themselves.
bool isBreakthrough(int storedLevel) {
    for (int threshold : {9, 24, 49, 99, 149, 199}) {
        if (storedLevel == threshold - 1) return true;
    }
    return false;
}

TEST(RulesTablesTest, HeroCostsGrowSteadilyWithBreakthroughsAtTheThresholds) {
    // Hero 0 is left out because its small costs grow in coarser steps: from 6 to 7 is a factor of
    // 1.17, above the 1.12 allowed below.
    for (int h = 1; h < HERO_COUNT; ++h) {
        SCOPED_TRACE("hero " + std::to_string(h));
        const double* cost = HERO_COST_TABLE[h];
        for (int level = 1; level <= 200; ++level) {
            // A breakthrough is measured against the mean of its neighbours: for hero 1 at level
            // 8, 1140 / ((94 + 109) / 2) is about 11.2. The level right after it is skipped, since
            // 109 / 1140 would look like a fall.
            if (isBreakthrough(level)) {
                double neighbours = (cost[entry(level - 1)] + cost[entry(level + 1)]) / 2;
                EXPECT_GT(cost[entry(level)] / neighbours, 8) << "level " << level;
                EXPECT_LT(cost[entry(level)] / neighbours, 15) << "level " << level;
            } else if (!isBreakthrough(level - 1)) {
                double growth = cost[entry(level)] / cost[entry(level - 1)];
                EXPECT_GT(growth, 1.05) << "level " << level;
                EXPECT_LT(growth, 1.12) << "level " << level;
            }
        }
    }
}

TEST(RulesTablesTest, HeroDamageGrowsAndJumpsWhereAnOwnDamageSkillUnlocks) {
    struct Jump {
        int hero, level;
    };
    // kind-0 skills that unlock after the tuned level 9
    constexpr Jump JUMPS[] = {{1, 24}, {1, 149}, {2, 49}, {3, 149}, {4, 24},
                              {4, 99}, {6, 24},  {7, 49}, {7, 199}, {8, 149}};
    for (const Jump& jump : JUMPS) {
        const double* damage = HERO_DPS_TABLE[jump.hero];
        // The factor of 3 would not hold at level 9 for every hero: hero 1 goes from 27 to 61
        // there, about 2.3.
        EXPECT_GT(damage[entry(jump.level)] / damage[entry(jump.level - 1)], 3)
            << "hero " << jump.hero << " level " << jump.level;
    }
    for (int h = 0; h < HERO_COUNT; ++h) {
        // Level 0 is compared with the unrecruited entry, which is 0, so the first damage must be
        // positive.
        for (int level = 0; level <= 200; ++level) {
            EXPECT_GT(HERO_DPS_TABLE[h][entry(level)], HERO_DPS_TABLE[h][entry(level - 1)])
                << "hero " << h << " level " << level;
        }
    }
}

TEST(RulesTablesTest, StagesFollowTheirPatternFromStage5To99) {
    auto isBoss = [](int stage) { return stage % 5 == 4; };
    // Starting at 10 keeps boss stage 9 out of the ratios: its gold is 219 / 8, about 27.4 times
    // the stage before, far from 12.56.
    for (int stage = 10; stage <= 99; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        if (isBoss(stage)) {
            EXPECT_NEAR(STAGE_HP_TABLE[stage] / STAGE_HP_TABLE[stage - 1], 22.8, 0.3);
            EXPECT_NEAR(STAGE_GOLD_TABLE[stage] / STAGE_GOLD_TABLE[stage - 1], 12.56, 0.8);
        } else if (isBoss(stage - 1)) {
            // the boss stage counts as a step
            EXPECT_NEAR(STAGE_HP_TABLE[stage] / STAGE_HP_TABLE[stage - 2], 1.265 * 1.265, 0.05);
            // Early gold values are small whole numbers, so the ratio is coarse and needs the wide
            // margin: stage 10 over stage 8 is 12 / 8 = 1.5, against 1.5775.
            EXPECT_NEAR(STAGE_GOLD_TABLE[stage] / STAGE_GOLD_TABLE[stage - 2], 1.256 * 1.256, 0.3);
        } else {
            EXPECT_NEAR(STAGE_HP_TABLE[stage] / STAGE_HP_TABLE[stage - 1], 1.265, 0.02);
            EXPECT_NEAR(STAGE_GOLD_TABLE[stage] / STAGE_GOLD_TABLE[stage - 1], 1.256, 0.1);
        }
    }
    // From here only growth is required. A boss towers over both neighbours, so it and the stage
    // after it are skipped, and the comparisons run from 101 to 198.
    for (int stage = 100; stage <= 200; ++stage) {
        if (!isBoss(stage) && !isBoss(stage - 1)) {
            EXPECT_GT(STAGE_HP_TABLE[stage], STAGE_HP_TABLE[stage - 1]) << "stage " << stage;
            EXPECT_GT(STAGE_GOLD_TABLE[stage], STAGE_GOLD_TABLE[stage - 1]) << "stage " << stage;
        }
    }
}

}  // namespace
