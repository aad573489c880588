#pragma once
#include <array>
#include <string_view>

#include "rules/GameCounts.h"

// The skills: what the rules, the main screen and the level-up panel say and count about them.
namespace rules {

// Level indices (the level shown is one more) at which skill slot s unlocks: the main hero's
// active skill s, and a companion's passive skill s (slots 0..5).
inline constexpr std::array<int, ACTIVE_SKILL_COUNT> SKILL_UNLOCK_LEVELS = {9,   24,  49, 99,
                                                                            149, 199, 249};
// A companion's passive skills count once more every this many levels, and its breakthrough
// (the last slot) comes one level before each block ends.
inline constexpr int SKILL_REPEAT_LEVELS = 300;
inline constexpr int BREAKTHROUGH_LEVEL = SKILL_REPEAT_LEVELS - 1;

struct ActiveSkill {
    std::string_view icon;
    std::string_view name;
    std::string_view description;
    int cooldown;  // seconds, counted from the use
};

// The main hero's skills, in button order.
inline constexpr std::array<ActiveSkill, ACTIVE_SKILL_COUNT> ACTIVE_SKILLS = {{
    {"skill_01.png", "集中火力", "每秒自动点击10次，持续30秒", 300},
    {"skill_02.png", "死神", "召唤3个死神攻击场上的怪物，持续30秒", 600},
    {"skill_03.png", "熔岩爆裂", "召唤从天而降的熔岩对全体怪物造成巨大伤害", 900},
    {"skill_04.png", "狂暴", "提高点击暴击率30%，持续30秒", 1200},
    {"skill_05.png", "激怒", "增加300%点击伤害，持续30秒", 1500},
    {"skill_06.png", "嗜血", "全体英雄提高300%攻击速度，持续30秒", 1800},
    {"skill_07.png", "贪婪", "每次点击额外获得怪物10%的金币掉落，持续30秒", 2100},
}};

// The kinds of the companions' passive skills (GlobalVariable::getHeroSkill), and the
// breakthrough of their last slot.
enum PassiveKind {
    OWN_DAMAGE = 0,  // already in the damage table
    ALL_HERO_DAMAGE = 1,
    CRIT_DAMAGE = 2,
    TAP_DAMAGE = 3,
    TAP_SHARE_OF_HEROES = 4,
    DROPPED_GOLD = 5,
    CRIT_CHANCE = 6,
    BREAKTHROUGH = 7,  // has no value of its own
};
inline constexpr int PASSIVE_KIND_COUNT = BREAKTHROUGH + 1;

struct PassiveSkill {
    std::string_view icon;
    std::string_view name;
    std::string_view effect;  // followed by the skill's value
};

inline constexpr std::array<PassiveSkill, PASSIVE_KIND_COUNT> PASSIVE_SKILLS = {{
    {"skill_12.png", "自身强化", "自身秒伤提高"},
    {"skill_15.png", "全员强化", "全体英雄秒伤提高"},
    {"skill_08.png", "能量爆发", "暴击伤害提高"},
    {"skill_14.png", "魔力提升", "点击伤害提高"},
    {"skill_11.png", "献祭", "全体英雄秒伤的"},
    {"skill_13.png", "黄金雨", "金币掉落提高"},
    {"skill_09.png", "精准打击", "点击暴击率提高"},
    {"skill_10.png", "突破", "突破后英雄自身秒伤大幅提升"},
}};

}  // namespace rules
