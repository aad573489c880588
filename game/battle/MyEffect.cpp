/*
 * Plays one-shot animations that remove themselves, reusing spent ones from the battle's pools
 * where there are any. A new effect loads its layout in initEffect, a reused one restarts the tree
 * it kept in renew, and both end with the update scheduled, since update is what notices that the
 * timeline has stopped.
 */
#include "battle/MyEffect.h"

#include "battle/BattlePools.h"
#include "toolkit/KtSize.h"

MyEffect* MyEffect::create(int n) {
    if (n < 0 || n > ATTACK_EFFECT_COUNT) return nullptr;
    BattlePools* pools = BattlePools::current();
    // Each n has its own pool, so a reused effect already holds the right file: n = 3 is
    // AttackEffect(2), which plays "Skeleton_sv_eff_00_02.csb".
    return kt::takeFrom(
        pools ? &pools->effects[static_cast<std::size_t>(n)] : nullptr,
        [n]() -> MyEffect* {
            if (n == 0) return eng::createObject<TouchEffect>();
            return eng::createObject<AttackEffect>(n - 1);
        },
        [](MyEffect& spent) { spent.renew(); });
}

bool MyEffect::initEffect(int kind, const std::string& file) {
    if (!KtNode::init(kind, eng::Vec2::ZERO, kt::KtSize::ZERO)) return false;
    node = kt::loadLayoutNode(file);
    timeline = kt::LayoutAnimation(file, node.get());
    timeline.play("animation0", false);
    addChild(node.get());
    scheduleUpdate();
    return true;
}

// A spent effect plays again on the tree it kept, in init's order.
void MyEffect::renew() {
    KtNode::renew(type, eng::Vec2::ZERO, kt::KtSize::ZERO);
    timeline.runOn(node.get());
    timeline.play("animation0", false);
    if (node->getParent() != this) addChild(node.get());  // it stays on: the only child
    scheduleUpdate();
}

void MyEffect::update(float) {
    if (!timeline.isPlaying()) removeFromParent();
}

bool TouchEffect::init() {
    return initEffect(0, "Obj_Node_eff/Node_hit.csb");
}

bool AttackEffect::init(int move) {
    return initEffect(move, "Obj_Node_eff/Skeleton_sv_eff_00_0" + std::to_string(move) + ".csb");
}
