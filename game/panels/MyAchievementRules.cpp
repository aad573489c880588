// The rules of the achievement ladders: targets, progress, rewards and the texts of a row.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "panels/MyAchievementMenu.h"
#include "rules/GameCounts.h"
#include "rules/GlobalVariable.h"
#include "rules/PlainNumber.h"
#include "save/SaveData.h"

namespace {

using GV = GlobalVariable;

// The values index KIND_TEXTS, the ladders and the claim counts alike, so moving or inserting a
// kind shifts all three.
enum Kind {
    HERO_LEVEL_UPS = 0,
    BREAKTHROUGHS,
    GEMS_OBTAINED,
    GEM_LEVEL,
    KILLS,
    TAPS,
    TOTAL_GOLD,
    STAGE,
    SKILLS_USED,
    CRITICAL_TAPS,
    TOTAL_DPS,
    GEM_SLOTS,
};

// How a target is written in the title: digits throughout, digits below PLAIN_LIMIT, or
// GV::doubleToString throughout.
enum class NumberForm { Plain, PlainBelowTenThousand, Big };

struct KindText {
    std::string_view prefix;
    std::string_view suffix;
    NumberForm form;
    std::string_view reward;  // empty: the tier's diamonds
};

// Entry n belongs to kind n. The title is prefix, target and suffix joined: kind 4 at target 100
// reads "杀死100个怪物".
constexpr KindText KIND_TEXTS[MyAchievementMenu::KIND_COUNT] = {
    {"升级英雄", "次", NumberForm::Plain, "奖励：全体英雄秒伤提高1%"},
    {"英雄突破", "次", NumberForm::Plain, "奖励：全体英雄秒伤提高2%"},
    {"获得", "个宝石", NumberForm::Plain, ""},
    {"获得一颗", "级宝石", NumberForm::Plain, "奖励：全体英雄秒伤提高2%"},
    {"杀死", "个怪物", NumberForm::PlainBelowTenThousand, "奖励：全体英雄秒伤提高1%"},
    {"点击", "次", NumberForm::PlainBelowTenThousand, "奖励：全体英雄秒伤提高1%"},
    {"获得金币", "", NumberForm::Big, "奖励：金币掉落提高1%"},
    {"通过第", "关", NumberForm::Plain, ""},
    {"使用技能", "次", NumberForm::Plain, "奖励：点击伤害提高1%"},
    {"点击暴击", "次", NumberForm::Plain, "奖励：点击暴击率提高1%"},
    {"总DPS达到", "", NumberForm::Big, "奖励：全体英雄秒伤提高1%"},
    {"解锁", "个宝石槽", NumberForm::Plain, "奖励：全体英雄秒伤提高1%"},
};

// The limit itself is excluded: 5000 is written plainly, 10000 already goes through
// doubleToString.
constexpr double PLAIN_LIMIT = 10000;
constexpr int LEVELS_PER_BREAKTHROUGH = 300;
constexpr int FIRST_COUNTED_GEM_SLOT = 1;

// The tier number indexes both lists, so a kind that pays diamonds needs one amount per target; a
// tier without one reads as 0 in diamondReward().
struct Ladder {
    std::vector<double> targets;
    std::vector<int> diamonds;  // kinds 2 and 7 only
};

// Both ends are included: 100 to 450 by 50 adds eight targets. The steps used are whole numbers,
// which a double adds exactly, so the last target is not lost to rounding. The step must be
// positive or the loop never ends.
void appendSteps(std::vector<double>& list, double first, double last, double step) {
    for (double value = first; value <= last; value += step) list.push_back(value);
}

// 10^3k for k = 1..98 read from their decimal form, so each is the double nearest to the power
// (multiplying by 1000 again and again drifts away from it).
std::vector<double> powersOfAThousand() {
    // The 100 is an extra first tier below 1e3, making 99 tiers in all. The last is 1e294, still
    // within the range of a double.
    std::vector<double> list = {100};
    for (int k = 1; k <= 98; ++k) {
        const std::string decimal = "1e" + std::to_string(3 * k);
        list.push_back(std::strtod(decimal.c_str(), nullptr));
    }
    return list;
}

std::vector<Ladder> buildLadders() {
    std::vector<Ladder> ladders(MyAchievementMenu::KIND_COUNT);
    auto& t = ladders;

    t[HERO_LEVEL_UPS].targets = {1, 10, 50, 100, 500, 1000, 2000, 5000};
    appendSteps(t[HERO_LEVEL_UPS].targets, 10000, 95000, 5000);

    t[BREAKTHROUGHS].targets = {1, 5, 10, 20, 50};
    appendSteps(t[BREAKTHROUGHS].targets, 100, 450, 50);

    t[GEMS_OBTAINED].targets = {1, 5, 10, 20, 50, 100, 500, 1000, 2000, 5000, 10000};
    appendSteps(t[GEMS_OBTAINED].targets, 20000, 90000, 10000);
    // Six amounts here and thirteen from the loop match the nineteen targets above; a change to
    // one list needs the same change in the other.
    t[GEMS_OBTAINED].diamonds = {10, 20, 30, 40, 50, 100};
    for (int d = 200; d <= 2600; d += 200) t[GEMS_OBTAINED].diamonds.push_back(d);

    appendSteps(t[GEM_LEVEL].targets, 2, 14, 1);

    std::vector<double> counts = {100, 500, 1000, 2000, 5000, 10000, 20000, 50000};
    for (const char* power : {"1e5", "1e6", "1e7", "1e8", "1e9", "1e10", "1e11", "1e12"}) {
        counts.push_back(std::strtod(power, nullptr));
    }
    t[KILLS].targets = t[TAPS].targets = counts;

    t[TOTAL_GOLD].targets = t[TOTAL_DPS].targets = powersOfAThousand();

    t[STAGE].targets = {10,  50,   100,  150,  200,  300,  400,  500,
                        700, 1000, 1500, 2000, 3000, 3500, 4000, 4500};
    t[STAGE].diamonds = {20, 30};
    // Fills up to the number of targets: stage 10 pays 20, stage 50 pays 30 and each later tier
    // pays 50, including tiers added later.
    t[STAGE].diamonds.resize(t[STAGE].targets.size(), 50);

    t[SKILLS_USED].targets = {10,   50,    100,   500,   1000,   2000,
                              5000, 10000, 20000, 50000, 100000, 1000000};
    t[CRITICAL_TAPS].targets = t[SKILLS_USED].targets;

    appendSteps(t[GEM_SLOTS].targets, 1, 6, 1);
    return ladders;
}

// The ladders are built on the first call and then kept unchanged, so the reference stays valid.
// The kind is not checked here: callers test isKind() first.
const Ladder& ladder(int kind) {
    static const std::vector<Ladder> ladders = buildLadders();
    return ladders[kind];
}

bool isKind(int kind) {
    return kind >= 0 && kind < MyAchievementMenu::KIND_COUNT;
}

// Hero 0 and every hero hired after it, up to the first one not hired yet.
double heroLevelUps() {
    // Levels are stored one below the number counted here, and the final -1 takes off hero 0's
    // first level. Stored levels 4, 2, -1 give 5 + 3 - 1 = 7; hero 0 alone at stored level 0 gives
    // 0.
    double sum = 0;
    for (int hero = 0; hero < rules::HERO_COUNT; ++hero) {
        const int level = GV::getHeroLv(hero);
        if (level < 0) break;
        // Converted before adding 1, so the largest int cannot overflow.
        sum += static_cast<double>(level) + 1;
    }
    return sum - 1;
}

// Hero 0 is left out, and a hero not hired is skipped rather than ending the count. Each hero is
// divided separately, so remainders are not pooled: stored levels 299 and 598 give 300/300 +
// 599/300 = 1 + 1 = 2.
double breakthroughs() {
    int64_t sum = 0;
    for (int hero = 1; hero < rules::HERO_COUNT; ++hero) {
        const int level = GV::getHeroLv(hero);
        if (level >= 0) sum += (int64_t{level} + 1) / LEVELS_PER_BREAKTHROUGH;
    }
    return static_cast<double>(sum);
}

double openGemSlots() {
    int open = 0;
    for (int slot = FIRST_COUNTED_GEM_SLOT; slot < GV::GEM_SLOT_COUNT; ++slot) {
        // A value of -1 counts as open too; only lower values mean the slot is still closed.
        if (GV::getEquipGem(slot) >= -1) ++open;
    }
    return open;
}

// Divided in double, then rounded to float, so a ratio a hair below 1 can become 1: 99999999 of
// 1e8 does. For a kind out of range it is -1 / -1 = 1, so callers that decide something by it must
// test isKind().
float progressRatio(int kind) {
    return static_cast<float>(MyAchievementMenu::getProgress(kind) /
                              MyAchievementMenu::getLimit(kind));
}

std::string targetText(int kind, double target) {
    switch (KIND_TEXTS[kind].form) {
        case NumberForm::Plain:
            return rules::plainNumber(target);
        case NumberForm::PlainBelowTenThousand:
            return target < PLAIN_LIMIT ? rules::plainNumber(target) : GV::doubleToString(target);
        case NumberForm::Big:
            return GV::doubleToString(target);
    }
    return "";
}

}  // namespace

int MyAchievementMenu::tierCount(int kind) {
    return isKind(kind) ? static_cast<int>(ladder(kind).targets.size()) : 0;
}

// The tier test covers bad kinds as well: their tierCount() is 0, so no tier passes and ladder()
// is not reached.
double MyAchievementMenu::target(int kind, int tier) {
    if (tier < 0 || tier >= tierCount(kind)) return -1;
    return ladder(kind).targets[tier];
}

int MyAchievementMenu::shownTier(int kind) {
    if (!isKind(kind)) return -1;
    // With all 16 tiers of kind 4 claimed, the count 16 is held at tier 15; a negative count gives
    // tier 0.
    return std::clamp(GV::getAchievementGetCount(kind), 0, tierCount(kind) - 1);
}

bool MyAchievementMenu::isLadderDone(int kind) {
    return isKind(kind) && GV::getAchievementGetCount(kind) >= tierCount(kind);
}

double MyAchievementMenu::getProgress(int kind) {
    switch (kind) {
        case HERO_LEVEL_UPS:
            return heroLevelUps();
        case BREAKTHROUGHS:
            return breakthroughs();
        case GEMS_OBTAINED:
            return SaveData::_gemGetCount;
        case GEM_LEVEL:
            // The stored gem level is zero-based as well: a stored 1 meets the first target, 2.
            return GV::getGemHighestLv() + 1;
        case KILLS:
            return GV::killCount;
        case TAPS:
            return GV::hitCount;
        case TOTAL_GOLD:
            return GV::totalGold;
        case STAGE:
            return SaveData::_stageIndex;
        case SKILLS_USED:
            return SaveData::_useSkillCount;
        case CRITICAL_TAPS:
            return GV::critCount;
        case TOTAL_DPS:
            return GV::getHeroTotalDps();
        case GEM_SLOTS:
            return openGemSlots();
        default:
            return -1;
    }
}

// The limit moves with the claim count: kind 4 asks for 100 kills, then 500 once the first tier is
// claimed.
double MyAchievementMenu::getLimit(int kind) {
    return isKind(kind) ? target(kind, shownTier(kind)) : -1;
}

bool MyAchievementMenu::isAchievementCanGet(int kind) {
    // Compared in full double precision, unlike the button's ratio. Progress may cover several
    // tiers, which are then claimed one at a time: 1000 kills make the first three due in turn.
    return isKind(kind) && !isLadderDone(kind) && getProgress(kind) >= getLimit(kind);
}

bool MyAchievementMenu::isAchievementCanGet() {
    for (int kind = 0; kind < KIND_COUNT; ++kind) {
        if (isAchievementCanGet(kind)) return true;
    }
    return false;
}

int MyAchievementMenu::diamondReward(int kind, int tier) {
    if (!isKind(kind)) return 0;
    const std::vector<int>& diamonds = ladder(kind).diamonds;
    return tier >= 0 && tier < static_cast<int>(diamonds.size()) ? diamonds[tier] : 0;
}

bool MyAchievementMenu::isClaimButtonEnabled(int kind) {
    return isKind(kind) && progressRatio(kind) >= 1 && !isLadderDone(kind);
}

std::array<int, MyAchievementMenu::KIND_COUNT> MyAchievementMenu::displayOrder() {
    std::array<int, KIND_COUNT> order{};
    int row = 0;
    // Nothing changes the counters between the two passes, so each kind matches exactly one of
    // them and the rows are filled once each.
    for (bool claimable : {true, false}) {
        for (int kind = 0; kind < KIND_COUNT; ++kind) {
            if (isAchievementCanGet(kind) == claimable) order[row++] = kind;
        }
    }
    return order;
}

// Progress is not tested here; the caller must have established that the tier is reached.
void MyAchievementMenu::claim(int kind) {
    if (!isKind(kind) || isLadderDone(kind)) return;
    // Read before the count goes up, because shownTier() then moves on: the first stage tier pays
    // 20, but reading afterwards would give 30.
    const int diamonds = diamondReward(kind, shownTier(kind));
    if (diamonds > 0) SaveData::setDiamondOffset(diamonds);
    GV::setAchievementGetCountOffset(kind, 1);
}

std::string MyAchievementMenu::titleText(int kind) {
    if (!isKind(kind)) return "";
    const KindText& text = KIND_TEXTS[kind];
    return std::string(text.prefix) + targetText(kind, getLimit(kind)) + std::string(text.suffix);
}

std::string MyAchievementMenu::progressText(int kind) {
    return GV::doubleToString(getProgress(kind)) + "/" + GV::doubleToString(getLimit(kind));
}

std::string MyAchievementMenu::rewardText(int kind) {
    if (!isKind(kind)) return "";
    const std::string_view reward = KIND_TEXTS[kind].reward;
    if (!reward.empty()) return std::string(reward);
    // An empty reward text marks a diamond kind; the first tier of kind 2 reads "奖励10钻石".
    return "奖励" + std::to_string(diamondReward(kind, shownTier(kind))) + "钻石";
}

float MyAchievementMenu::barPercent(int kind) {
    // Capped because progress often passes the target: 25 of 100 gives 25, 250 of 100 gives 100.
    return std::min(progressRatio(kind), 1.0f) * 100;
}

std::string MyAchievementMenu::heroBonusText() {
    // The bonus is held as a fraction, hence the factor of 100.
    return rules::plainNumber(GV::achievementHeroDps * 100) + "%";
}
