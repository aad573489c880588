/*
 * Holds the effect flags and brings the shared state to its starting point: counters and gem
 * counts are read first, then the bonuses are rebuilt, then the hero caches.
 */
#include <cstdlib>

#include "engine/clock.h"
#include "rules/Counters.h"
#include "rules/GlobalVariable.h"

bool GlobalVariable::skillCritAdding = false;
bool GlobalVariable::skillTouchDpsAdding = false;
bool GlobalVariable::skillAttackSpeedUping = false;
bool GlobalVariable::clickDropGold = false;
bool GlobalVariable::itemGoldAdding = false;
bool GlobalVariable::itemHeroDpsAdding = false;
bool GlobalVariable::itemTouchDpsAdding = false;

int GlobalVariable::offlineTime = 0;
bool GlobalVariable::getChest = false;

// The order matters: the hero caches read the gem and achievement bonuses.
void GlobalVariable::init() {
    srand48(static_cast<long>(eng::clock().nowSeconds()));
    rules::readCounters();
    for (int c = 0; c < rules::GEM_COLOR_COUNT; ++c) loadGemCount(c);

    skillCritAdding = false;
    skillTouchDpsAdding = false;
    skillAttackSpeedUping = false;
    clickDropGold = false;
    itemGoldAdding = false;
    itemHeroDpsAdding = false;
    itemTouchDpsAdding = false;

    reloadGemAddition();
    reloadAchievementAddition();
    for (int i = 0; i < rules::HERO_COUNT; ++i) {
        // Forces the refresh below. The cached levels start as 0, so a hero saved at level 0 would
        // otherwise look up to date and keep a damage and price of 0.
        heroLv[i] = -9999;
        reloadHeroLv(i);
    }
    rules::holdAutoSaveThisSecond();
    rewardDatas.clear();
    getChest = false;
}
