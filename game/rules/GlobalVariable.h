#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"
#include "rules/GameCounts.h"

// The run-time state every scene shares, and the game rules that work on it. All static.
class GlobalVariable {
public:
    static constexpr int GEM_SLOT_COUNT = 8;
    // A stack is saved as two decimal digits.
    static constexpr int GEM_STACK_MAX = 99;

    // One pending reward pop-up.
    struct rewardData {
        std::string icon;
        std::string text;
        eng::Vec2 position;
    };

    // One floating damage number.
    struct damageData {
        double damage = 0;
        eng::Vec2 position;
        bool isCrit = false;
    };

    struct StageData {
        int monsterCount = 0;
        double monsterHp = 0;
        double monsterGold = 0;
    };

    // One held stack of gems.
    struct GemCountData {
        int color = 0;
        int level = 0;
        int count = 0;
    };

    // Shown after the level number: "1级黄宝石".
    static constexpr std::array<std::string_view, rules::GEM_COLOR_COUNT> GEM_NAME_SUFFIXES = {
        "级黄宝石", "级红宝石", "级紫宝石", "级蓝宝石", "级绿宝石"};

    // Counters (saved as text, see autoSave).
    static double gold;
    static double totalGold;
    static double killCount;
    static double hitCount;
    static double critCount;

    // Hero caches and hero skill bonuses.
    static std::array<int, rules::HERO_COUNT>
        heroLv;  // level the caches hold; -9999 forces a refresh
    static std::array<double, rules::HERO_COUNT> heroDps;
    static std::array<double, rules::HERO_COUNT> heroCost;
    static double heroHeroDps;
    static double heroTouchDps;
    static double heroCritDps;
    static double heroGold;
    static double heroCrit;
    static double heroTouchChange;

    // Gem bonuses (fractions) and the held gems: gems[c][l] is the count of colour c, level l.
    static double gemHeroDps;
    static double gemTouchDps;
    static double gemCrit;
    static double gemCritDps;
    static double gemGold;
    static std::array<std::vector<int>, rules::GEM_COLOR_COUNT> gems;

    // Achievement bonuses (fractions).
    static double achievementHeroDps;
    static double achievementTouchDps;
    static double achievementGold;
    static double achievementCrit;

    // Effects of running skills and items.
    static bool skillCritAdding;
    static bool skillTouchDpsAdding;
    static bool skillAttackSpeedUping;
    static bool clickDropGold;
    static bool itemGoldAdding;
    static bool itemHeroDpsAdding;
    static bool itemTouchDpsAdding;

    static int offlineTime;
    static bool getChest;
    static std::deque<rewardData> rewardDatas;
    static std::vector<damageData> damageDatas;

    // Counters and number text.
    static void setGoldOffset(double x);
    static void setTotalGoldOffset(double x);
    static void setKillCountOffset(double x);
    static void setHitCountOffset(double x);
    static void setCritCountOffset(double x);
    static void autoSave();
    static void save();
    static std::string doubleToString(double x);

    // Queues.
    static void setReward(const std::string& icon, const std::string& text, eng::Vec2 position);
    static bool getReward(rewardData& out);
    static bool getRewardNum();
    static void setTouchDamageShow(double damage, eng::Vec2 position, bool isCrit);
    static void getTouchDamageShow(std::vector<damageData>& out);

    static void init();

    // Host queries.
    static std::string getDataS(const std::string& key, int a, int b);
    static int getDataI(const std::string& key, int a, int b);
    static double getDataF(const std::string& key, int a, int b);

    // Heroes.
    static int getHeroLv(int i);
    static void reloadHeroLv(int i);
    static double getHeroCost(int i);
    static bool heroLvUp(int i);
    static double getHeroDps(int i);
    static double getHeroDamage(int i);
    static double getHeroTotalDps();
    static double getCritRate();
    static double getCritRatio();

    // The passive skills of heroes 1..8: kind 0 own damage, 1 all heroes' damage, 2 critical
    // damage, 3 tap damage, 4 share of the heroes' damage added to taps, 5 dropped gold,
    // 6 critical chance; value in percent. Hero 0 and numbers out of range give {0, 0}.
    struct HeroSkill {
        int kind = 0;
        float value = 0;
    };
    static HeroSkill getHeroSkill(int hero, int skill);

    static void getStageData(int stage, int wave, StageData& out);

    // Achievements, daily tasks, skill times.
    static int getAchievementGetCount(int kind);
    static void setAchievementGetCountOffset(int kind, int delta);
    static void reloadAchievementAddition();
    static int getDailyProgress(int task);
    static void setDailyProgress(int value, int task);
    static void reloadDailyData();
    static int64_t getSkillUseTime(int skill);
    static void setSkillUseTime(int skill);

    // Gems.
    static std::string getGemData(int c);
    static void saveGemCount(int c);
    static int getEquipGem(int slot);
    static void gemEquip(int value, int slot);
    static void gemEquip(int c, int l, int slot);
    static void gemChange(int a, int b);
    static void gemAdd(int c, int l, bool showReward);
    // Whether `count` calls of gemAdd(c, l, ...) would add every gem: a gem that exists and
    // whose stack has room for them all. A reward that pays gems asks first, so it never
    // counts as paid with a gem missing.
    static bool canGemAdd(int c, int l, int count = 1);
    static void gemSynthesis(int c, int l);
    static void getGemCount(std::vector<GemCountData>& out);
    static int getGemHighestLv();
    static void reloadGemAddition();
    static std::string getGemDescription(int c, int l);
    // The sprite frame of gem (c, l): "gem_01_01.png" is the level-1 yellow gem.
    static std::string gemIconName(int c, int l);

private:
    // Rebuilds gems[c] from its saved count text (start-up).
    static void loadGemCount(int c);
};
