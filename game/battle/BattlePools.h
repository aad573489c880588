#pragma once
#include <array>

#include "battle/MyBullet.h"
#include "battle/MyEffect.h"
#include "battle/MyGold.h"
#include "battle/MyHero.h"
#include "toolkit/NodePool.h"

// The spent coins, projectiles and effects of a battle, which their factories hand out again
// instead of building new ones. They live with the battle (MyGame owns one) and are dropped
// with it, so no node outlives the engine it was built for.
struct BattlePools {
    BattlePools();
    ~BattlePools();
    BattlePools(const BattlePools&) = delete;
    BattlePools& operator=(const BattlePools&) = delete;

    // The pools of the newest battle alive; null when there is none, and entities are new.
    static BattlePools* current();

    kt::NodePool<MyGold> coins;
    std::array<kt::NodePool<MyBullet>, MyHero::COUNT> bullets;                      // by kind
    std::array<kt::NodePool<MyEffect>, MyEffect::ATTACK_EFFECT_COUNT + 1> effects;  // by n
};
