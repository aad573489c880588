#pragma once

#include "rules/GameCounts.h"

// The tuned hero and stage tables; made by tools/gen_rules_tables.py.
namespace rules {

// Entry k of a hero row belongs to stored level k - 2: entry 1 is "not recruited", entry 202 is
// level 200; entries 0 and 203 are never read.
inline constexpr int HERO_TABLE_SIZE = 204;
inline constexpr int HERO_TABLE_MAX_LEVEL = 200;
inline constexpr int STAGE_TABLE_SIZE = 201;

extern const double HERO_DPS_TABLE[HERO_COUNT][HERO_TABLE_SIZE];
extern const double HERO_COST_TABLE[HERO_COUNT][HERO_TABLE_SIZE];
extern const double STAGE_HP_TABLE[STAGE_TABLE_SIZE];
extern const double STAGE_GOLD_TABLE[STAGE_TABLE_SIZE];

}  // namespace rules
