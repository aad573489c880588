/*
 * Keeps one static pointer to the pools of the battle built last.
 */
#include "battle/BattlePools.h"

namespace {

BattlePools* newest = nullptr;

}  // namespace

BattlePools::BattlePools() {
    newest = this;
}

BattlePools::~BattlePools() {
    // If a new battle was built before the old one died, the pointer stays with the new one.
    if (newest == this) newest = nullptr;
}

BattlePools* BattlePools::current() {
    return newest;
}
