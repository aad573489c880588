#include "battle/MyEffect.h"

#include "toolkit/KtSize.h"

MyEffect* MyEffect::create(int n) {
    if (n == 0) return eng::createObject<TouchEffect>();
    if (n >= 1 && n <= ATTACK_EFFECT_COUNT) return eng::createObject<AttackEffect>(n - 1);
    return nullptr;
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

void MyEffect::update(float) {
    if (!timeline.isPlaying()) removeFromParent();
}

bool TouchEffect::init() {
    return initEffect(0, "Obj_Node_eff/Node_hit.csb");
}

bool AttackEffect::init(int move) {
    return initEffect(move, "Obj_Node_eff/Skeleton_sv_eff_00_0" + std::to_string(move) + ".csb");
}
