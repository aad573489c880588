/*
 * Gives the monster count, health and gold of a stage, with the count taken from a short list for
 * the first 20 stages and from a boss rule after them.
 */
#include <algorithm>

#include "rules/GlobalVariable.h"
#include "rules/RulesTables.h"

namespace {

constexpr int EARLY_STAGES = 20;
constexpr int EARLY_MONSTER_COUNTS[EARLY_STAGES] = {2, 2, 3, 4, 1, 5, 5, 5, 6, 1,
                                                    6, 6, 7, 7, 1, 7, 8, 8, 9, 1};
constexpr int LAST_TABLE_STAGE = rules::STAGE_TABLE_SIZE - 1;

// Stages count from 0, so 4, 9, 14 and so on are boss stages: stage 24 has 1 monster, stage 25 has
// 10.
bool isBossStage(int stage) {
    return stage % 5 == 4;
}

}  // namespace

void GlobalVariable::getStageData(int stage, int wave, StageData& out) {
    stage = std::max(stage, 0);  // a damaged save's stage
    if (stage < EARLY_STAGES) {
        // The first stages start with fewer monsters in their first waves.
        out.monsterCount = EARLY_MONSTER_COUNTS[stage];
        if (stage == 1 && wave > 0) out.monsterCount += 1;
        if (stage == 2 && wave > 1) out.monsterCount += 1;
    } else {
        out.monsterCount = isBossStage(stage) ? 1 : 10;
    }
    // Only the row is limited: stage 204 reads row 200 but still counts as a boss stage.
    int row = std::min(stage, LAST_TABLE_STAGE);
    out.monsterHp = rules::STAGE_HP_TABLE[row];
    out.monsterGold = rules::STAGE_GOLD_TABLE[row];
}
