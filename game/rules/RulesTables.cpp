/*
 * Defines the hero and stage tables, filled at compile time from the .inc files; the header's
 * extern declarations give these const arrays external linkage.
 */
#include "rules/RulesTables.h"

namespace rules {

const double HERO_DPS_TABLE[HERO_COUNT][HERO_TABLE_SIZE] = {
#include "rules/HeroDpsTable.inc"
};

const double HERO_COST_TABLE[HERO_COUNT][HERO_TABLE_SIZE] = {
#include "rules/HeroCostTable.inc"
};

const double STAGE_HP_TABLE[STAGE_TABLE_SIZE] = {
#include "rules/StageHpTable.inc"
};

const double STAGE_GOLD_TABLE[STAGE_TABLE_SIZE] = {
#include "rules/StageGoldTable.inc"
};

}  // namespace rules
