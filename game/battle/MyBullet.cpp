#include "battle/MyBullet.h"

#include <cmath>
#include <numbers>

#include "sound/sound.h"

namespace {

constexpr const char* MISSILE_FILE = "Obj_Node_eff/Node_sv_eff_01_01.csb";

}  // namespace

MyBullet* MyBullet::create(char kind) {
    return eng::createObject<MyBullet>(static_cast<int>(kind), eng::Vec2::ZERO, kt::KtSize::ZERO);
}

std::string MyBullet::hitFile(int kind) {
    return "Obj_Node_eff/Node_sv_eff_0" + std::to_string(kind + 1) + ".csb";
}

bool MyBullet::init(int type, const eng::Vec2& position, const kt::KtSize& size) {
    if (!KtNode::init(type, position, size)) return false;
    eng::RefPtr<eng::Node> picture;
    if (type == 0) {
        picture = kt::loadLayoutNode(MISSILE_FILE);
        flightTimeline = kt::LayoutAnimation(MISSILE_FILE, picture.get());
        flightTimeline.play("animation0", true);
    } else {
        picture = eng::Node::create();  // invisible: it lands on its next frame
    }
    addChild(picture.get(), 0, "image");
    hitNode = nullptr;
    isLive = true;
    return true;
}

void MyBullet::setRoute(const eng::Vec2& start, MyMonster* monster) {
    target = monster;
    if (!monster) {  // nothing to fly to
        isLive = false;
        return;
    }
    const eng::Vec2 monsterAt = monster->getPosition();
    if (type >= 1) {
        aim = monsterAt;
        setPosition(aim);
        return;
    }
    setPosition(start);
    const eng::Vec2 along = monsterAt - start;
    const float length = along.length();
    aim = length > 0 ? monsterAt - along * (AIM_SHORT / length) : monsterAt;
    // Turn the missile (drawn pointing along +x) towards its aim.
    double a = std::atan2(aim.x - start.x, aim.y - start.y) * 180 / std::numbers::pi;
    if (a < 0) a += 360;
    if (a > 360) a -= 360;
    setRotation(static_cast<float>(a - 90));
}

void MyBullet::run(float dt) {
    if (!isLive) return;
    if (hitNode) {
        if (!hitTimeline.isPlaying()) isLive = false;
        return;
    }
    const eng::Vec2 d = aim - getPosition();
    const float step = SPEED * dt;
    const float distance = d.length();
    if (step > distance) {
        arrive();
    } else {
        setPosition(getPosition() + d * (step / distance));
    }
}

void MyBullet::arrive() {
    target->setDamage(damage);  // a monster already dead takes nothing
    setPosition(target->getPosition());
    removeChildByName("image");
    flightTimeline = {};
    const std::string file = hitFile(type);
    hitNode = kt::loadLayoutNode(file);
    addChild(hitNode.get(), 0, "image1");
    hitTimeline = kt::LayoutAnimation(file, hitNode.get());
    hitTimeline.play("animation0", false);
    sound::playSE(sound::SE_HIT);
}
