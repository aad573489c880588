#include "battle/MyGold.h"

#include "battle/BattlePools.h"
#include "battle/FieldPoint.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "rules/GlobalVariable.h"

namespace {

const std::string SHEET = "Img_Effect/eff_gold.plist";
constexpr const char* COIN_FRAME = "gold_00.png";
constexpr const char* LANDING_FILE = "Obj_Node_eff/Node_gold.csb";
constexpr float THROW_SPEED = 600;
constexpr float GRAVITY = 2000;

}  // namespace

MyGold* MyGold::create(double value, const eng::Vec2& position) {
    BattlePools* pools = BattlePools::current();
    return kt::takeFrom(
        pools ? &pools->coins : nullptr, [&] { return eng::createObject<MyGold>(value, position); },
        [&](MyGold& spent) { spent.renew(value, position); });
}

bool MyGold::init(double value, const eng::Vec2& position) {
    if (!KtNode::init(0, position, GOLD_SIZE)) return false;
    // The frame cache keeps a sheet for the engine's life, and a reused coin was made in this
    // engine: only a new coin needs the sheet loaded.
    eng::director().getSpriteFrameCache().addSpriteFramesWithFile(SHEET);
    throwUp(value);
    return true;
}

void MyGold::renew(double value, const eng::Vec2& position) {
    KtNode::renew(0, position, GOLD_SIZE);
    removeLanding();
    state.reset();
    flyFrom = eng::Vec2::ZERO;
    throwUp(value);
}

void MyGold::throwUp(double value) {
    setScale(1.5f);
    showCoin();
    this->value = value;
    state.setState(IN_AIR);
    velocityY = THROW_SPEED;
    landVelocityY = static_cast<float>(-500 - 200 * battle::uniform48());
    velocityX = static_cast<float>(240 * battle::uniform48() - 120);
}

// The coin keeps one sprite for its whole life (and its next ones, when reused): nothing ever
// changes it, so showing it again looks the same as a fresh one.
void MyGold::showCoin() {
    if (!coinSprite) coinSprite = eng::Sprite::createWithSpriteFrameName(COIN_FRAME);
    if (image == coinSprite && coinSprite->getParent() == this) return;  // shown already
    if (image) image->removeFromParent();
    image = coinSprite;
    addChild(image.get(), 0, "image");
}

// Built on the coin's first landing, the landing tree plays again on its later lives: the
// timeline sets everything it animates when it starts.
void MyGold::showLanding() {
    landing.addTo(this, "land", [] { return LANDING_FILE; });
    landNode = landing.node;
    landTimeline = landing.timeline;
    landTimeline.play("animation0", false);
}

void MyGold::removeLanding() {
    if (!landNode) return;
    landNode->removeFromParent();
    landNode = nullptr;
    landTimeline = {};
}

void MyGold::move(float dt) {
    switch (state.state) {
        case IN_AIR:
            setPosition(getPosition() + eng::Vec2(velocityX * dt, velocityY * dt));
            velocityY -= GRAVITY * dt;
            if (velocityY < landVelocityY) {
                state.setState(LANDING);
                image->removeFromParent();
                image = nullptr;
                showLanding();
            }
            break;
        case LANDING:
            if (landTimeline.isPlaying()) break;
            removeLanding();
            showCoin();
            state.setState(ON_GROUND);
            break;
        default:  // once counted the holder removes it
            break;
    }
}

void MyGold::arrive() {
    GlobalVariable::setGoldOffset(value);
    state.setState(COUNTED);
}

void MyGold::hit() {
    const auto settled = [](int s) { return s == FLYING || s == COUNTED; };
    if (settled(state.state) || settled(state.nextState)) return;
    state.setState(FLYING);
    flyFrom = getPosition();
    removeLanding();
    showCoin();
}

bool MyGold::hit(const eng::Vec2& point) {
    if (state.state != ON_GROUND || !hitTest(point)) return false;
    hit();
    return true;
}
