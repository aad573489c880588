#include "battle/MyMonster.h"

#include "battle/FieldPoint.h"
#include "engine/layout/timeline.h"
#include "engine/sprite.h"
#include "rules/GlobalVariable.h"

namespace {

constexpr int PARKED_FRAME = 40;       // effects wait here, paused, until played
constexpr float WALK_SPEED = 20;       // units a second
constexpr float HURT_TIME = 0.5f;      // a hit stops the monster this long
constexpr float SWING_TIME = 0.25f;    // of which it swings this long
constexpr float SWING_PERIOD = 0.16f;  // a swing to each side
constexpr float SWING_WIDTH = 10;
const eng::Vec2 BAR_POSITION{0, -60};

}  // namespace

MyMonster* MyMonster::create() {
    return eng::createObject<MyMonster>();
}

std::string MyMonster::pictureFile(int kind) {
    const int number = kind + 1;
    return "Obj_Kaijyuu_csd/gs_" + std::to_string(number / 10) + std::to_string(number % 10) +
           ".csb";
}

bool MyMonster::init() {
    // Kind -1, so the first reinit always loads a picture.
    if (!KtNode::init(-1, eng::Vec2::ZERO, kt::KtSize::ZERO)) return false;

    hpBar = eng::ui::LoadingBar::create("bar_hp_01.png", eng::ui::TextureType::File, 100);
    hpBar->setPosition(BAR_POSITION);
    addChild(hpBar.get(), 2, "hp");
    hpGround = eng::Sprite::create("bar_hp_00.png");
    hpGround->setPosition(BAR_POSITION);
    addChild(hpGround.get(), 1, "hpGround");

    const auto appear = kt::loadLayoutNode("Obj_Node_eff/Node_shuaguai.csb");
    appear->setScale(0.6f);
    appear->setPosition(0, -50);
    addChild(appear.get(), 10, "appear");
    appearTimeline = kt::LayoutAnimation("Obj_Node_eff/Node_shuaguai.csb", appear.get());
    appearTimeline.gotoFrameAndPause(PARKED_FRAME);

    const auto dead = kt::loadLayoutNode("Obj_Node_eff/Node_die.csb");
    addChild(dead.get(), 10, "dead");
    dieTimeline = kt::LayoutAnimation("Obj_Node_eff/Node_die.csb", dead.get());
    dieTimeline.gotoFrameAndPause(PARKED_FRAME);
    return true;
}

bool MyMonster::reinit(int kind, double hitPoints) {
    const int oldKind = type;
    if (!KtNode::reinit(kind, battle::randomFieldPoint(), MONSTER_SIZE)) return false;
    setVisible(true);
    if (kind != oldKind || !image) loadPicture(kind);
    showPicture(true);
    imageTimeline.resume();

    maxHp = hp = hpForecast = hitPoints;
    hpBar->setPercent(100);
    hpBar->setVisible(true);
    hpGround->setVisible(true);
    isGoldPending = false;
    shakeTime = -1;
    shakeSwing = 0;
    state.setState(LANDING);
    target = battle::randomFieldPoint();

    if (hitPoints <= 0) {  // a slot this wave leaves empty
        showBody(false);
        state.setState(DEAD);
    } else {
        appearTimeline.play("animation0", false);
    }
    return true;
}

// A tree shown before left its slot with clean-up: its timeline runs on it again, and playing
// "a1" sets everything the timeline drives; the root's scale and place are set here, as for a
// new tree, and nothing else of the tree is ever changed.
void MyMonster::loadPicture(int kind) {
    if (image && image->getParent()) image->removeFromParent();
    kt::KeptLayout& picture = pictureOf(kind);
    if (picture.node) {
        picture.timeline.runOn(picture.node.get());
    } else {
        const std::string file = pictureFile(kind);
        picture.node = kt::loadLayoutNode(file);
        picture.timeline = kt::LayoutAnimation(file, picture.node.get());
    }
    image = picture.node;
    imageTimeline = picture.timeline;
    imageTimeline.play("a1", true);
    image->setScale(baseScale);
    image->setPosition(0, 0);
    addChild(image.get());
}

kt::KeptLayout& MyMonster::pictureOf(int kind) {
    if (kind >= 0 && kind < KIND_COUNT) return pictures[static_cast<std::size_t>(kind)];
    unlistedPicture = {};
    return unlistedPicture;
}

// Hidden, its breathing goes on unseen: nothing is set on the picture until it shows again.
void MyMonster::showPicture(bool shown) {
    image->setVisible(shown);
    if (eng::Timeline* breathing = imageTimeline.get()) breathing->setUnseen(!shown);
}

void MyMonster::showBody(bool shown) {
    showPicture(shown);
    hpBar->setVisible(shown);
    hpGround->setVisible(shown);
}

void MyMonster::run(float dt) {
    state.run(dt);
    if (!isDisplay()) {
        // It shows nothing (its body hidden, its effects parked): hidden whole, it is passed
        // over by the walk until armed again.
        setVisible(false);
        return;
    }
    if (state.state == LANDING) {
        runLanding();
        return;
    }
    if (state.state != WANDERING) return;
    if (shakeTime >= 0) {
        runHurtShake(dt);
        return;  // no walking while hurt
    }
    walk(dt);
}

// Squash and stretch after dropping in.
void MyMonster::runLanding() {
    const double t = state.stateTime;
    const double s = baseScale;
    if (t < 0.2) {
        image->setScale(static_cast<float>(0.8 * s), static_cast<float>(1.2 * s));
        image->setPositionY(static_cast<float>(t * 50 / 0.2 - 25));
    } else if (t < 0.3) {
        image->setPositionY(static_cast<float>((0.3 - t) * 25 / 0.1));
    } else if (t < 0.4) {
        image->setPositionY(0);
        image->setScale(static_cast<float>((0.8 + (t - 0.3) * 0.7 / 0.1) * s),
                        static_cast<float>((1.2 - (t - 0.3) * 0.4 / 0.1) * s));
    } else if (state.stateTime < 0.5f) {
        image->setScale(static_cast<float>((1.5 - (t - 0.4) * 0.5 / 0.1) * s),
                        static_cast<float>((0.8 + (t - 0.4) * 0.2 / 0.1) * s));
    } else {
        image->setScale(baseScale);
        state.setState(WANDERING);
    }
}

void MyMonster::runHurtShake(float dt) {
    if (shakeTime >= HURT_TIME - SWING_TIME) {
        shakeSwing -= dt;
        if (shakeSwing < -SWING_PERIOD / 2) shakeSwing += SWING_PERIOD;
        image->setPositionX(shakeSwing < 0 ? -SWING_WIDTH : SWING_WIDTH);
    } else {
        image->setPositionX(0);
    }
    shakeTime -= dt;
    if (shakeTime < 0) imageTimeline.resume();
}

void MyMonster::walk(float dt) {
    if (appearTimeline.isPlaying()) return;
    const eng::Vec2 d = target - getPosition();
    const float step = dt * WALK_SPEED;
    const float distance = d.length();
    if (distance < step) {
        setPosition(target);
        target = battle::randomFieldPoint();
    } else {
        setPosition(getPosition() + d * (step / distance));
    }
    // Face the way it walks: right with a positive x scale, left with a negative one.
    const float x = getPositionX();
    const float scaleX = image->getScaleX();
    if ((x < target.x && scaleX < 0) || (x > target.x && scaleX > 0)) image->setScaleX(-scaleX);
}

bool MyMonster::hit(const eng::Vec2& point, double damage) {
    if (hp <= 0 || !isDisplay()) return false;
    if (!hitTest(point)) return false;
    if (damage > 0) {
        shakeTime = HURT_TIME;
        imageTimeline.pause();
        setDamage(damage);
    }
    return true;
}

void MyMonster::setDamage(double damage) {
    if (hp <= 0) return;
    hp -= damage;
    hpBar->setPercent(static_cast<float>(hp * 100 / maxHp));
    if (hp <= 0) {
        showBody(false);
        GlobalVariable::setKillCountOffset(1);
        isGoldPending = true;
        dieTimeline.play("animation0", false);
        state.setState(DEAD);
    }
}

void MyMonster::setDamageForecast(double damage) {
    if (hpForecast > 0) hpForecast -= damage;
}

bool MyMonster::isDisplay() const {
    return hp > 0 || dieTimeline.isPlaying();
}

bool MyMonster::addGold() {
    const bool pending = isGoldPending;
    isGoldPending = false;
    return pending;
}
