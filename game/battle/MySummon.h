#pragma once
#include "engine/node.h"
#include "engine/ref.h"
#include "toolkit/KtState.h"
#include "toolkit/LayoutAnimation.h"

class MyGame;
class MyMonster;

// A summoned attacker of the main hero's skill: it walks up to the nearest monster not already
// doomed and strikes it in melee until it dies.
class MySummon {
public:
    enum State { SEEKING = 0, STRIKING = 1 };
    static constexpr float REACH_SQUARED = 3600;  // 60 units
    static constexpr float STOP_DISTANCE = 59;    // it walks up to this distance
    static constexpr float SPEED = 40;            // units a second

    // figure: the summon's node in the main layout.
    explicit MySummon(eng::Node* figure);
    void setPlay(bool play);
    void run(float dt, MyGame* game);

    kt::KtState state{{}, {}};
    bool isPlay = false;
    eng::RefPtr<eng::Node> node;
    kt::LayoutAnimation timeline;
    MyMonster* target = nullptr;

private:
    bool inReach() const;
    void approach(float dt);
};
