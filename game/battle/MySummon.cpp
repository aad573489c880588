/*
 * Moves one summoned figure over the battle field and lets it strike monsters. While it plays,
 * run() advances the state clock, then strikes a target in reach, asks the game for a new one, or
 * waits for the strike animation to end; approach() closes the distance afterwards. The target is
 * a plain pointer, dropped once its hp is 0 or less or the summon is hidden.
 */
#include "battle/MySummon.h"

#include "battle/FieldPoint.h"
#include "battle/MyGame.h"
#include "battle/MyMonster.h"
#include "engine/log.h"
#include "rules/GlobalVariable.h"
#include "toolkit/LogTag.h"

namespace {

constexpr const char* LAYOUT_FILE = "Obj_Node_eff/Node_sishen.csb";

}  // namespace

MySummon::MySummon(eng::Node* figure) : node(figure) {
    if (node) {
        timeline = kt::LayoutAnimation(LAYOUT_FILE, node.get());
    } else {
        eng::log(eng::LogLevel::Error, kt::LOG_TAG, "a summon has no figure in the layout");
        node = eng::Node::create();
    }
    setPlay(false);
}

void MySummon::setPlay(bool play) {
    isPlay = play;
    node->setVisible(play);
    if (play) {
        state.setState(SEEKING);
        timeline.play("animation0", false);
        node->setPosition(battle::randomFieldPoint());
    } else {
        // Hidden, it stops moving its parts: the next summon plays from the start again.
        timeline.pause();
        target = nullptr;
    }
}

// Compares squares, so no root is taken. The target must not be null; both callers check that
// first.
bool MySummon::inReach() const {
    return node->getPosition().distanceSquared(target->getPosition()) <= REACH_SQUARED;
}

void MySummon::run(float dt, MyGame* game) {
    if (!isPlay) return;
    state.run(dt);
    if (state.state == SEEKING && target) {
        if (inReach()) {
            state.setState(STRIKING);
            timeline.play("animation1", false);
            target->setDamage(GlobalVariable::getHeroDps(0));
        }
    } else if (state.state == SEEKING) {
        target = game->nearestUndoomedMonster(node->getPosition());
    } else if (state.state == STRIKING && !timeline.isPlaying()) {
        state.setState(SEEKING);
        timeline.play("animation0", true);
    }
    if (target) approach(dt);
}

void MySummon::approach(float dt) {
    if (target->hp <= 0) {
        target = nullptr;
        return;
    }
    if (inReach()) return;
    const eng::Vec2 d = target->getPosition() - node->getPosition();
    const float distance = d.length();
    const float step = SPEED * dt;
    // The last step is cut so that the figure stops at 59, just inside the 60 that inReach() asks
    // for: at distance 70 with a step of 20 it moves 11.
    const float move = distance < step + STOP_DISTANCE ? distance - STOP_DISTANCE : step;
    node->setPosition(node->getPosition() + d * (move / distance));
    // The figure faces left with a positive x scale.
    const float scaleX = node->getScaleX();
    const float targetX = target->getPositionX();
    const float x = node->getPositionX();
    if ((targetX > x && scaleX > 0) || (targetX < x && scaleX < 0)) node->setScaleX(-scaleX);
}
