/*
 * Works out hero prices, damage and critical hits from the saved levels, the tuned tables and the
 * bonuses of skills, gems, achievements and cards. The price and damage queries first call
 * reloadHeroLv, which compares the saved level with the cached one and, on a difference, refills
 * that hero's caches and rebuilds the skill bonuses the heroes share. A level-up therefore changes
 * only gold and the save, and the caches follow at the next query. The critical-hit getters read
 * the shared bonuses as the last refresh left them.
 */
#include <algorithm>
#include <cstdint>
#include <limits>

#include "rules/GlobalVariable.h"
#include "rules/NearestWhole.h"
#include "rules/RulesTables.h"
#include "rules/SkillTable.h"
#include "save/SaveData.h"

std::array<int, rules::HERO_COUNT> GlobalVariable::heroLv{};
std::array<double, rules::HERO_COUNT> GlobalVariable::heroDps{};
std::array<double, rules::HERO_COUNT> GlobalVariable::heroCost{};
double GlobalVariable::heroHeroDps = 1.0;
double GlobalVariable::heroTouchDps = 1.0;
double GlobalVariable::heroCritDps = 1.0;
double GlobalVariable::heroGold = 1.0;
double GlobalVariable::heroCrit = 0;
double GlobalVariable::heroTouchChange = 0;

namespace {

using namespace rules;  // the skill table

constexpr int SKILLS_PER_HERO = PASSIVE_SKILL_COUNT;

struct Skill {
    PassiveKind kind;
    float value;  // percent
};

// The main hero has no passive skills.
constexpr Skill HERO_SKILLS[rules::HERO_COUNT][SKILLS_PER_HERO] = {
    {},
    {{OWN_DAMAGE, 100},
     {OWN_DAMAGE, 300},
     {ALL_HERO_DAMAGE, 10},
     {CRIT_DAMAGE, 10},
     {OWN_DAMAGE, 500},
     {ALL_HERO_DAMAGE, 15}},
    {{OWN_DAMAGE, 200},
     {TAP_DAMAGE, 5},
     {OWN_DAMAGE, 500},
     {TAP_SHARE_OF_HEROES, 0.5f},
     {ALL_HERO_DAMAGE, 10},
     {DROPPED_GOLD, 10}},
    {{OWN_DAMAGE, 150},
     {DROPPED_GOLD, 10},
     {ALL_HERO_DAMAGE, 10},
     {TAP_SHARE_OF_HEROES, 0.5f},
     {OWN_DAMAGE, 500},
     {CRIT_CHANCE, 2}},
    {{OWN_DAMAGE, 100},
     {OWN_DAMAGE, 300},
     {TAP_SHARE_OF_HEROES, 0.5f},
     {OWN_DAMAGE, 500},
     {CRIT_DAMAGE, 5},
     {ALL_HERO_DAMAGE, 20}},
    {{OWN_DAMAGE, 500},
     {DROPPED_GOLD, 10},
     {TAP_SHARE_OF_HEROES, 0.5f},
     {DROPPED_GOLD, 15},
     {ALL_HERO_DAMAGE, 15},
     {TAP_DAMAGE, 5}},
    {{OWN_DAMAGE, 200},
     {OWN_DAMAGE, 500},
     {ALL_HERO_DAMAGE, 10},
     {CRIT_DAMAGE, 5},
     {ALL_HERO_DAMAGE, 15},
     {CRIT_CHANCE, 3}},
    {{OWN_DAMAGE, 200},
     {DROPPED_GOLD, 15},
     {OWN_DAMAGE, 600},
     {CRIT_CHANCE, 5},
     {TAP_DAMAGE, 5},
     {OWN_DAMAGE, 500}},
    {{OWN_DAMAGE, 200},
     {ALL_HERO_DAMAGE, 10},
     {TAP_SHARE_OF_HEROES, 0.5f},
     {DROPPED_GOLD, 20},
     {OWN_DAMAGE, 500},
     {ALL_HERO_DAMAGE, 20}},
};

bool isHero(int i) {
    return i >= 0 && i < rules::HERO_COUNT;
}

// A damaged save may hold any level; below -1 it counts as not recruited.
int usableLevel(int storedLevel) {
    return std::max(storedLevel, -1);
}

// Levels above the table keep the values of its last level.
int tableIndex(int storedLevel) {
    // Level -1 gives entry 1, level 0 entry 2 and level 200 entry 202; level 500 also gives 202,
    // so the index stays inside the row.
    return std::min(usableLevel(storedLevel), rules::HERO_TABLE_MAX_LEVEL) + 2;
}

// 12.5 becomes 13 and 9999.6 becomes 10000; from 10000 up the table value keeps its fraction.
double roundedBelow10000(double value) {
    return value < 10000 ? rules::nearestWhole(value) : value;
}

double cardFactor() {
    // The lifelong card is tested first, so holding both cards gives 2.0, not 3.0.
    if (SaveData::_isLifelongCardBuy) return 2.0;
    if (SaveData::_monthCardDay >= 1) return 1.5;
    return 1.0;
}

// Within one hero the skills of a kind add up; the factors of different heroes multiply.
void reloadSkillBonuses() {
    GlobalVariable::heroHeroDps = 1.0;
    GlobalVariable::heroCritDps = 1.0;
    GlobalVariable::heroTouchDps = 1.0;
    GlobalVariable::heroGold = 1.0;
    GlobalVariable::heroTouchChange = 0;
    GlobalVariable::heroCrit = 0;
    for (int h = 1; h < rules::HERO_COUNT; ++h) {
        // Held in 64 bits so that adding SKILL_REPEAT_LEVELS below can't overflow on a huge saved
        // level.
        int64_t level = usableLevel(SaveData::heroLv(h));
        double allHeroDamage = 1.0, critDamage = 1.0, tapDamage = 1.0, droppedGold = 1.0;
        for (int j = 0; j < SKILLS_PER_HERO; ++j) {
            const Skill& skill = HERO_SKILLS[h][j];
            // Skill j first counts at its unlock level and once more every block on.
            int64_t times =
                (level - SKILL_UNLOCK_LEVELS[j] + SKILL_REPEAT_LEVELS) / SKILL_REPEAT_LEVELS;
            // For slot 0, unlocked at 9, level 8 gives 299 / 300 = 0 times, level 9 gives 1 and
            // level 309 gives 2. The level is at least -1, so the dividend stays positive and the
            // count can't fall below 0.
            float add = static_cast<float>(times) * skill.value / 100.0f;
            switch (skill.kind) {
                // Adds nothing, because the rows of HERO_DPS_TABLE include own damage and would
                // otherwise have it counted twice.
                case OWN_DAMAGE:
                case BREAKTHROUGH:
                    break;
                case ALL_HERO_DAMAGE:
                    allHeroDamage += add;
                    break;
                case CRIT_DAMAGE:
                    critDamage += add;
                    break;
                case TAP_DAMAGE:
                    tapDamage += add;
                    break;
                case TAP_SHARE_OF_HEROES:
                    // Unlike the factors, the tap share and the critical chance start at 0 and add
                    // up across heroes: 0.5 percent from each of two heroes gives 0.01.
                    GlobalVariable::heroTouchChange += add;
                    break;
                case DROPPED_GOLD:
                    droppedGold += add;
                    break;
                case CRIT_CHANCE:
                    GlobalVariable::heroCrit += add;
                    break;
            }
        }
        // With heroes 1 and 6 at level 199 and the others not recruited, each brings 10 + 15
        // percent, so the factor is 1.25 * 1.25 = 1.5625.
        GlobalVariable::heroHeroDps *= allHeroDamage;
        GlobalVariable::heroCritDps *= critDamage;
        GlobalVariable::heroTouchDps *= tapDamage;
        GlobalVariable::heroGold *= droppedGold;
    }
}

}  // namespace

int GlobalVariable::getHeroLv(int i) {
    return isHero(i) ? SaveData::heroLv(i) : -1;
}

void GlobalVariable::reloadHeroLv(int i) {
    if (!isHero(i)) return;
    int level = getHeroLv(i);
    if (heroLv[i] == level) return;
    heroLv[i] = level;
    int k = tableIndex(level);
    heroDps[i] = roundedBelow10000(rules::HERO_DPS_TABLE[i][k]);
    heroCost[i] = roundedBelow10000(rules::HERO_COST_TABLE[i][k]);
    // Rebuilt from the saved levels of heroes 1..8, not just this one's, because the bonuses are
    // products and sums over them.
    reloadSkillBonuses();
}

double GlobalVariable::getHeroCost(int i) {
    if (!isHero(i)) return 0;
    reloadHeroLv(i);
    return heroCost[i];
}

bool GlobalVariable::heroLvUp(int i) {
    if (!isHero(i)) return false;
    // The price belongs to the level held now: at -1 it is the price of recruiting.
    double cost = getHeroCost(i);
    if (gold < cost) return false;
    int& level = SaveData::heroLv(i);
    if (level == std::numeric_limits<int>::max()) return false;  // a damaged save's level
    setGoldOffset(-cost);
    level += 1;
    SaveData::_save = true;
    return true;
}

double GlobalVariable::getHeroDps(int i) {
    if (!isHero(i)) return 0;
    reloadHeroLv(i);
    double d;
    if (i >= 1) {
        d = heroDps[i] * heroHeroDps * (1 + gemHeroDps) * (1 + achievementHeroDps);
    } else {
        // The sum comes before the formula because each getHeroDps(h) may refresh heroTouchChange
        // and heroTouchDps, which the formula then reads.
        double heroesSum = 0;
        for (int h = 1; h < rules::HERO_COUNT; ++h) heroesSum += getHeroDps(h);
        d = (heroDps[0] + heroTouchChange * heroesSum) * heroTouchDps * (1 + gemTouchDps) *
            (1 + achievementTouchDps);
    }
    return d * cardFactor();
}

double GlobalVariable::getHeroDamage(int i) {
    if (i == 0) {
        // The skill and the item multiply: together they give 8 times the tap damage.
        return getHeroDps(0) * (skillTouchDpsAdding ? 4 : 1) * (itemTouchDpsAdding ? 2 : 1);
    }
    return getHeroDps(i) * (itemHeroDpsAdding ? 2 : 1);
}

double GlobalVariable::getHeroTotalDps() {
    double total = 0;
    for (int h = 1; h < rules::HERO_COUNT; ++h) total += getHeroDps(h);
    return total;
}

double GlobalVariable::getCritRate() {
    // A fraction: 0.02 with no bonuses, 0.32 when only the skill runs. The sum isn't capped, so it
    // can pass 1.
    return 0.02 + heroCrit + gemCrit + achievementCrit + (skillCritAdding ? 0.3 : 0);
}

double GlobalVariable::getCritRatio() {
    return 2 * heroCritDps * (1 + gemCritDps);
}

GlobalVariable::HeroSkill GlobalVariable::getHeroSkill(int hero, int skill) {
    if (!isHero(hero) || skill < 0 || skill >= SKILLS_PER_HERO) return {};
    const Skill& s = HERO_SKILLS[hero][skill];
    return {s.kind, s.value};
}
