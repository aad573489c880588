#include "panels/RankNames.h"

#include <cstddef>

namespace rank {
namespace {

// 22 x 21 pairs give 462 distinct names; the list takes the first 454 of them. Pair k joins
// word k % 22 of the first table with word (k / 22 + k % 22) % 21 of the second, so
// neighbouring names do not all start alike.
constexpr std::array<const char*, 22> kFirstWords = {
    "追风", "无敌", "快乐", "孤独", "冷月", "疾风", "烈火", "寒冰", "星辰", "月下", "暗夜",
    "苍穹", "逍遥", "飞天", "铁血", "银狐", "紫电", "青云", "落叶", "流云", "霸气", "风中"};
constexpr std::array<const char*, 21> kSecondWords = {
    "剑客", "少年", "猎人", "骑士", "法师", "浪子", "小猫", "战神", "游侠", "刺客", "书生",
    "旅人", "勇者", "狂人", "行者", "精灵", "龙王", "侠客", "公主", "队长", "船长"};

std::array<std::string, RANK_NAME_COUNT> buildNames() {
    std::array<std::string, RANK_NAME_COUNT> names;
    for (std::size_t k = 0; k < names.size(); ++k) {
        const std::size_t first = k % kFirstWords.size();
        const std::size_t second = (k / kFirstWords.size() + first) % kSecondWords.size();
        names[k] = std::string(kFirstWords[first]) + kSecondWords[second];
    }
    return names;
}

}  // namespace

const std::array<std::string, RANK_NAME_COUNT> RANK_NAME_NORMAL = buildNames();

const std::array<std::string, RANK_NAME_TOP_COUNT> RANK_NAME_TOP = {
    "点击之王", "无尽之刃", "Moonlight", "烈焰君王",   "星河彼岸",   "DragonSlayer", "夜雨听风",
    "一刀满级", "Kairo",    "银月猎手",  "天下第一剑", "Phoenix",    "寒江孤影",     "狂战士阿强",
    "Nova",     "紫霄真人", "千手观音",  "黑夜骑士",   "小鱼不吃鱼", "StarFall",     "风暴之眼",
    "Lucky77",  "云端漫步", "白衣卿相",  "NightOwl",   "梦里花落",   "铁拳无双",     "Shadow",
    "剑指苍穹", "萌萌哒",   "Zero",      "金币收割机", "暴击狂魔",   "Aurora",       "独孤求败",
    "龙骑将军", "Ember",    "永恒星光",  "打怪小能手", "Titan"};

}  // namespace rank
