/*
 * Moves a projectile from launch to hit and lets spent ones be used again. create takes one from
 * the current battle's pools or builds it, and init and renew both finish in launch. setRoute must
 * follow before the first run, because arrive uses the target. run then flies the projectile to
 * its aim, plays the hit animation and clears isLive.
 */
#include "battle/MyBullet.h"

#include <cmath>
#include <numbers>

#include "battle/BattlePools.h"
#include "sound/sound.h"

namespace {

constexpr const char* MISSILE_FILE = "Obj_Node_eff/Node_sv_eff_01_01.csb";

}  // namespace

MyBullet* MyBullet::create(char kind) {
    BattlePools* pools = BattlePools::current();
    // Without a battle, or with a kind outside the array, the bullet is built without a pool.
    const bool pooled = pools && kind >= 0 && kind < static_cast<int>(pools->bullets.size());
    return kt::takeFrom(
        pooled ? &pools->bullets[static_cast<std::size_t>(kind)] : nullptr,
        [&] {
            return eng::createObject<MyBullet>(static_cast<int>(kind), eng::Vec2::ZERO,
                                               kt::KtSize::ZERO);
        },
        [](MyBullet& spent) { spent.renew(); });
}

std::string MyBullet::hitFile(int kind) {
    // File numbers start at one: kind 2 gives "Node_sv_eff_03.csb".
    return "Obj_Node_eff/Node_sv_eff_0" + std::to_string(kind + 1) + ".csb";
}

bool MyBullet::init(int type, const eng::Vec2& position, const kt::KtSize& size) {
    if (!KtNode::init(type, position, size)) return false;
    if (type == 0) {
        flight.node = kt::loadLayoutNode(MISSILE_FILE);
        flight.timeline = kt::LayoutAnimation(MISSILE_FILE, flight.node.get());
    } else {
        flight.node = eng::Node::create();  // invisible: it lands on its next frame
    }
    launch();
    return true;
}

// A spent projectile of the same kind made new again; it keeps its pictures for reuse.
void MyBullet::renew() {
    KtNode::renew(type, eng::Vec2::ZERO, kt::KtSize::ZERO);
    // Either picture may still be attached; both come off so that launch can add the flight
    // picture afresh.
    for (const kt::KeptLayout* picture : {&flight, &hit})
        if (picture->node) removeChild(picture->node.get());
    aim = eng::Vec2::ZERO;
    target = nullptr;
    damage = 0;
    flight.timeline.runOn(flight.node.get());
    launch();
}

void MyBullet::launch() {
    flightTimeline = flight.timeline;
    flightTimeline.play("animation0", true);
    addChild(flight.node.get(), 0, "image");
    hitNode = nullptr;
    hitTimeline = {};
    isLive = true;
}

void MyBullet::setRoute(const eng::Vec2& start, MyMonster* monster) {
    target = monster;
    if (!monster) {  // nothing to fly to
        isLive = false;
        return;
    }
    const eng::Vec2 monsterAt = monster->getPosition();
    // These kinds do not travel: placed right on the aim, they have no distance left and arrive on
    // the next frame with time in it.
    if (type >= 1) {
        aim = monsterAt;
        setPosition(aim);
        return;
    }
    setPosition(start);
    const eng::Vec2 along = monsterAt - start;
    const float length = along.length();
    // Aims AIM_SHORT before the monster on the straight line; the test avoids dividing by zero
    // when both stand on one point.
    aim = length > 0 ? monsterAt - along * (AIM_SHORT / length) : monsterAt;
    // Turn the missile (drawn pointing along +x) towards its aim.
    double a = std::atan2(aim.x - start.x, aim.y - start.y) * 180 / std::numbers::pi;
    if (a < 0) a += 360;
    if (a > 360) a -= 360;
    // The angle is measured from +y towards +x, so a target straight to the right gives 90 and a
    // rotation of 0.
    setRotation(static_cast<float>(a - 90));
}

void MyBullet::run(float dt) {
    if (!isLive) return;
    if (hitNode) {
        // After the hit, the bullet lives just as long as its animation plays.
        if (!hitTimeline.isPlaying()) isLive = false;
        return;
    }
    const eng::Vec2 d = aim - getPosition();
    const float step = SPEED * dt;
    const float distance = d.length();
    if (step > distance) {
        arrive();
    } else {
        // Moves by the fraction of the way this frame covers: a step of 10 with 40 left goes a
        // quarter of d.
        setPosition(getPosition() + d * (step / distance));
    }
}

void MyBullet::arrive() {
    target->setDamage(damage);  // a monster already dead takes nothing
    // The aim was fixed at launch, so the hit is moved to where the monster stands now.
    setPosition(target->getPosition());
    removeChildByName("image");
    flightTimeline = {};
    hit.addTo(this, "image1", [this] { return hitFile(type); });  // built on the first arrival
    hitNode = hit.node;
    hitTimeline = hit.timeline;
    hitTimeline.play("animation0", false);
    sound::playSE(sound::SE_HIT);
}
