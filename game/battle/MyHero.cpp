/*
 * Steps a hired hero through waiting, aiming, firing and finishing its attack. The state says what
 * run checks each frame, and the timeline's frame sets the moment of the shot. Damage is announced
 * to the monster on aiming but dealt by the projectile, which is handed to the battle.
 */
#include "battle/MyHero.h"

#include "battle/MyBullet.h"
#include "battle/MyGame.h"
#include "battle/MyMonster.h"
#include "engine/log.h"
#include "rules/GlobalVariable.h"
#include "toolkit/LogTag.h"

std::string MyHero::layoutFile(int index) {
    return "Obj_Node_Solvarn/Node_sv_0" + std::to_string(index + 1) + ".csb";
}

MyHero::MyHero(int index, eng::Node* figure) : index(index), node(figure) {
    if (node) {
        timeline = kt::LayoutAnimation(layoutFile(index), node.get());
    } else {
        // Without its figure the hero still fights, from the origin and without animation.
        eng::log(eng::LogLevel::Error, kt::LOG_TAG,
                 "hero " + std::to_string(index + 1) + " has no figure in the layout");
        node = eng::Node::create();
    }
    if (!isRecruited()) {
        state.setState(NOT_RECRUITED);
        timeline.play("d1", false);
    } else {
        state.setState(READY);
        timeline.gotoFrameAndPause(READY_FRAME);
    }
}

bool MyHero::isRecruited() const {
    // Number 0 is the tapping hero, so index 0 here asks for level entry 1; a negative level means
    // not yet hired.
    return GlobalVariable::getHeroLv(index + 1) >= 0;
}

void MyHero::showReady() {
    state.setState(READY);
    timeline.gotoFrameAndPause(READY_FRAME);
}

eng::Vec2 MyHero::shotOrigin() const {
    const float side = index % 2 == 0 ? 42.0f : -42.0f;
    return node->getPosition() + eng::Vec2(side, 74);
}

void MyHero::run(float dt, MyGame* game) {
    state.run(dt);
    switch (state.state) {
        case NOT_RECRUITED:
            if (isRecruited()) showReady();
            break;
        case READY:
            aim(game);
            break;
        case AIMING:
            // At or past the frame, as a long step may jump over frame 20 itself.
            if (timeline.getCurrentFrame() >= SHOT_FRAME) fire(game);
            break;
        case FINISHING:
            if (!timeline.isPlaying()) state.setState(READY);
            break;
        default:
            break;
    }
}

void MyHero::aim(MyGame* game) {
    const float interval = GlobalVariable::skillAttackSpeedUping ? 0 : ATTACK_INTERVALS[index];
    if (state.totalTime < lastAttackTime + interval) return;
    target = game->nearestUndoomedMonster(node->getPosition());
    // The attack time is left alone, so the hero aims as soon as a target appears.
    if (!target) return;
    state.setState(AIMING);
    timeline.play("d2", false);
    lastAttackTime = state.totalTime;
    // Lowered already now, so heroes that aim later pass over a monster this shot will kill.
    target->setDamageForecast(GlobalVariable::getHeroDamage(index + 1));
}

void MyHero::fire(MyGame* game) {
    state.setState(FINISHING);
    MyBullet* bullet = MyBullet::create(static_cast<char>(index));
    bullet->damage = GlobalVariable::getHeroDamage(index + 1);  // read again: it may have grown
    bullet->setRoute(shotOrigin(), target);
    target = nullptr;
    game->addBullet(bullet);
}
