/*
 * Checks the numbers behind heroes: level prices, damage, the bonuses their skills unlock, crit
 * rate and crit ratio. Tests set levels through the shared fixture, then compare the cached values
 * and the getters built on them with formulas written out here. Hero 0 stands for the tap and is
 * left out of the heroes' total; a level of -1 means not yet recruited. Skill steps are computed
 * in single precision, and the expected values have to repeat that to match.
 */
#include <gtest/gtest.h>

#include "RulesFixture.h"

namespace {

using GV = GlobalVariable;
using HeroFormulasTest = RulesTest;

// A skill value's step in single precision: n x value / 100.
double skillStep(int times, float value) {
    return static_cast<double>(static_cast<float>(times) * value / 100.0f);
}

TEST_F(HeroFormulasTest, NewGame) {
    EXPECT_EQ(GV::getHeroDps(0), 1);
    EXPECT_EQ(GV::getHeroCost(0), 6);
    EXPECT_EQ(GV::getHeroCost(1), 50) << "recruiting price";
    EXPECT_EQ(GV::getHeroDps(1), 0);
    // Hero 0 already deals 1, yet the total is 0: it sums the recruited heroes, not the tap.
    EXPECT_EQ(GV::getHeroTotalDps(), 0);
    EXPECT_EQ(GV::getCritRate(), 0.02);
    EXPECT_EQ(GV::getCritRatio(), 2);
}

TEST_F(HeroFormulasTest, LevelUpNeedsTheWholePrice) {
    // One short of the price of 50: the call must change neither gold nor level, nor mark the save
    // for writing.
    GV::gold = 49;
    EXPECT_FALSE(GV::heroLvUp(1));
    EXPECT_EQ(GV::gold, 49);
    EXPECT_EQ(GV::getHeroLv(1), -1);
    EXPECT_FALSE(SaveData::_save);

    GV::gold = 50;
    EXPECT_TRUE(GV::heroLvUp(1));
    EXPECT_EQ(GV::gold, 0);
    EXPECT_EQ(GV::getHeroLv(1), 0);
    EXPECT_EQ(SaveData::_heroLv_01, 0);
    EXPECT_TRUE(SaveData::_save);
    EXPECT_EQ(GV::getHeroDps(1), 3);
    EXPECT_EQ(GV::getHeroCost(1), 55) << "the caches follow the new level";
}

// The limit applies to the table value: 7.90513834 becomes 8, while 22016.79025 stays as it is.
TEST_F(HeroFormulasTest, TableValuesBelow10000AreRoundedAndLargerOnesKeepTheirFractions) {
    setHeroLevels({{2, 0}, {5, 0}, {1, 200}});
    EXPECT_EQ(GV::heroDps[2], 8) << "7.90513834";
    EXPECT_EQ(GV::heroDps[5], 22016.79025);
    EXPECT_EQ(GV::heroDps[1], 11778044.27);
}

// Levels to set, then the six bonuses expected from them. The first four are factors that start at
// 1; heroTouchChange and heroCrit are added amounts that start at 0.
struct SkillCase {
    const char* name;
    std::vector<std::pair<int, int>> levels;
    double heroHeroDps, heroCritDps, heroTouchDps, heroGold, heroTouchChange, heroCrit;
};

class SkillCountingTest : public RulesTest, public ::testing::WithParamInterface<SkillCase> {};

TEST_P(SkillCountingTest, Bonuses) {
    const SkillCase& c = GetParam();
    // One call per hero, so levels set earlier must stay in place; the case with heroes 1 and 6
    // relies on it.
    for (auto [hero, level] : c.levels) {
        setHeroLevels({{hero, level}});
    }
    EXPECT_DOUBLE_EQ(GV::heroHeroDps, c.heroHeroDps);
    EXPECT_DOUBLE_EQ(GV::heroCritDps, c.heroCritDps);
    EXPECT_DOUBLE_EQ(GV::heroTouchDps, c.heroTouchDps);
    EXPECT_DOUBLE_EQ(GV::heroGold, c.heroGold);
    EXPECT_DOUBLE_EQ(GV::heroTouchChange, c.heroTouchChange);
    EXPECT_DOUBLE_EQ(GV::heroCrit, c.heroCrit);
}

// Names carry the level that matters: at 48 hero 1 has no bonus yet, at 49 the first skill counts.
// Steps of one hero are added, as at 349: 1 + 0.2 + 0.15 = 1.35. Heroes multiply with each other:
// 1.1 x 1.1 = 1.21 for heroes 1 and 6. Steps of equal value are multiplied by their number before
// the division, which is why two tens are skillStep(2, 10).
INSTANTIATE_TEST_SUITE_P(
    Cases, SkillCountingTest,
    ::testing::Values(SkillCase{"Hero1At48", {{1, 48}}, 1, 1, 1, 1, 0, 0},
                      SkillCase{"Hero1At49", {{1, 49}}, 1 + skillStep(1, 10), 1, 1, 1, 0, 0},
                      SkillCase{"Hero1At349",
                                {{1, 349}},
                                1 + skillStep(2, 10) + skillStep(1, 15),
                                1 + skillStep(1, 10),
                                1,
                                1,
                                0,
                                0},
                      SkillCase{"Hero1AndHero6At49",
                                {{1, 49}, {6, 49}},
                                (1 + skillStep(1, 10)) * (1 + skillStep(1, 10)),
                                1,
                                1,
                                1,
                                0,
                                0},
                      SkillCase{"Hero6At149",
                                {{6, 149}},
                                1 + skillStep(1, 10) + skillStep(1, 15),
                                1 + skillStep(1, 5),
                                1,
                                1,
                                0,
                                0},
                      SkillCase{"Hero3At199",
                                {{3, 199}},
                                1 + skillStep(1, 10),
                                1,
                                1,
                                1 + skillStep(1, 10),
                                skillStep(1, 0.5f),
                                skillStep(1, 2)},
                      SkillCase{
                          "Hero2At24TapDamage", {{2, 24}}, 1, 1, 1 + skillStep(1, 5), 1, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroFormulasTest, SkillStepsAreSinglePrecision) {
    setHeroLevels({{1, 49}});
    EXPECT_NEAR(GV::heroHeroDps, 1.1, 1e-7);
    // Guards against a change to double arithmetic, which the tolerance above would let through.
    EXPECT_NE(GV::heroHeroDps, 1.1) << "0.1 in single precision is not 0.1";
    setHeroLevels({{1, 349}});
    EXPECT_NEAR(GV::heroHeroDps, 1.35, 1e-7);
}

TEST_F(HeroFormulasTest, CritRateWithHero3At199) {
    setHeroLevels({{3, 199}});
    // The base 0.02 plus 0.02 from hero 3's skill; the active skill then adds another 0.30.
    EXPECT_NEAR(GV::getCritRate(), 0.04, 1e-9);
    GV::skillCritAdding = true;
    EXPECT_NEAR(GV::getCritRate(), 0.34, 1e-9);
}

// Damage and price stop growing at 200, though skills can still unlock beyond it, as the case at
// 349 shows.
TEST_F(HeroFormulasTest, LevelsAbove200KeepTheValuesOf200) {
    setHeroLevels({{4, 200}});
    double damage200 = GV::getHeroDps(4), cost200 = GV::getHeroCost(4);
    setHeroLevels({{4, 250}});
    EXPECT_EQ(GV::getHeroDps(4), damage200);
    EXPECT_EQ(GV::getHeroCost(4), cost200);
    EXPECT_EQ(GV::getHeroCost(4), 1.01e11);
}

TEST_F(HeroFormulasTest, HeroDamageCarriesItsBonusesAndTheCardFactor) {
    setHeroLevels({{1, 49}});  // heroHeroDps 1.1 from its own skill
    double base = GV::heroDps[1];
    GV::gemHeroDps = 0.25;
    GV::achievementHeroDps = 0.02;
    EXPECT_DOUBLE_EQ(GV::getHeroDps(1), base * GV::heroHeroDps * 1.25 * 1.02);
    SaveData::_monthCardDay = 1;
    // Gem and achievement bonuses are separate factors, 1.25 and 1.02, and a month card with days
    // left multiplies by 1.5.
    EXPECT_DOUBLE_EQ(GV::getHeroDps(1), base * GV::heroHeroDps * 1.25 * 1.02 * 1.5);
    SaveData::_isLifelongCardBuy = true;
    // The lifelong card's 2 replaces the month card's 1.5 even though days are left; the two do
    // not multiply to 3.
    EXPECT_DOUBLE_EQ(GV::getHeroDps(1), base * GV::heroHeroDps * 1.25 * 1.02 * 2);
    EXPECT_DOUBLE_EQ(GV::getHeroTotalDps(), GV::getHeroDps(1));
    GV::itemHeroDpsAdding = true;
    // The item's doubling belongs to getHeroDamage; getHeroDps stays without it.
    EXPECT_DOUBLE_EQ(GV::getHeroDamage(1), 2 * GV::getHeroDps(1));
}

TEST_F(HeroFormulasTest, TapDamageTakesAShareOfTheHeroesAndTheCardFactorTwice) {
    // hero 2 at 99: tap share 0.5 % (skill 3); hero 4 at 0 adds damage to the sum
    setHeroLevels({{0, 5}, {2, 99}, {4, 0}});
    SaveData::_monthCardDay = 3;
    double heroes = GV::getHeroDps(2) + GV::getHeroDps(4);  // each with the 1.5 already
    GV::gemTouchDps = 0.5;
    GV::achievementTouchDps = 0.03;
    // The first 1.5 is the gem bonus, 1 + 0.5, and the last is the month card. The heroes' share
    // already carries the card factor, so that part gets 1.5 x 1.5 = 2.25, while the tap's own
    // damage gets it once.
    double expected =
        (GV::heroDps[0] + GV::heroTouchChange * heroes) * GV::heroTouchDps * 1.5 * 1.03 * 1.5;
    EXPECT_NEAR(GV::heroTouchChange, 0.005, 1e-9);
    EXPECT_DOUBLE_EQ(GV::getHeroDps(0), expected);

    GV::skillTouchDpsAdding = true;
    // The tap skill multiplies by 4 and the item by 2, so both together give 8.
    EXPECT_DOUBLE_EQ(GV::getHeroDamage(0), 4 * expected);
    GV::itemTouchDpsAdding = true;
    EXPECT_DOUBLE_EQ(GV::getHeroDamage(0), 8 * expected);
}

TEST_F(HeroFormulasTest, CritRatioCarriesCritDamageBonuses) {
    setHeroLevels({{1, 99}});  // skill 3: crit damage +10 %
    GV::gemCritDps = 0.25;
    // The factors multiply: 2 x 1.1 x 1.25 = 2.75.
    EXPECT_DOUBLE_EQ(GV::getCritRatio(), 2 * (1 + skillStep(1, 10)) * 1.25);
}

}  // namespace

// Looks up single skills by hero and skill index. Hero 3's skill 5, kind 6 with value 2, is the 2
// % crit rate the tests above count on. Kind 0 with value 0 means no skill; hero 0 gives it, and
// so does an index outside the table, -1 included.
TEST(HeroSkillTable, GivesKindAndValueAndNothingOutOfRange) {
    struct Case {
        int hero, skill, kind;
        float value;
    };
    const Case cases[] = {
        {1, 2, 1, 10}, {2, 3, 4, 0.5f}, {3, 5, 6, 2}, {8, 5, 1, 20},
        {0, 0, 0, 0},  {9, 0, 0, 0},    {1, 6, 0, 0}, {-1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const auto skill = GlobalVariable::getHeroSkill(c.hero, c.skill);
        EXPECT_EQ(skill.kind, c.kind) << c.hero << "/" << c.skill;
        EXPECT_FLOAT_EQ(skill.value, c.value) << c.hero << "/" << c.skill;
    }
}
