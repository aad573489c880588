#pragma once
#include "battle/MyMonster.h"
#include "engine/geometry.h"
#include "engine/ref.h"
#include "toolkit/KtNode.h"
#include "toolkit/LayoutAnimation.h"

// A hero's projectile. Kind = the hero's index (hero kind + 1): kind 0 is a missile that flies
// across the field, the others land on their next frame. On arrival it deals its damage and
// plays the hero's hit animation; once that has played it is no longer live.
class MyBullet : public kt::KtNode {
public:
    static constexpr float SPEED = 500;     // units a second
    static constexpr float AIM_SHORT = 60;  // a missile stops this far before its monster

    static MyBullet* create(char kind);
    bool init(int type, const eng::Vec2& position, const kt::KtSize& size) override;
    using KtNode::init;

    void setRoute(const eng::Vec2& start, MyMonster* monster);
    void run(float dt);

    // "Obj_Node_eff/Node_sv_eff_01.csb" for kind 0.
    static std::string hitFile(int kind);

    eng::Vec2 aim;
    eng::RefPtr<MyMonster> target;
    double damage = 0;
    bool isLive = true;
    eng::RefPtr<eng::Node> hitNode;  // null while in flight
    kt::LayoutAnimation hitTimeline;

private:
    void renew();
    // init's last steps: the flying picture shown, live.
    void launch();
    void arrive();

    kt::LayoutAnimation flightTimeline;
    kt::KeptLayout flight;  // the flying picture, kept for reuse
    kt::KeptLayout hit;     // the hit animation, built on the first arrival
};
