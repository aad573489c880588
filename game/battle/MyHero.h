#pragma once
#include <array>

#include "engine/node.h"
#include "engine/ref.h"
#include "toolkit/KtState.h"
#include "toolkit/LayoutAnimation.h"

class MyGame;
class MyMonster;

// A hired hero (1..8) on the field: it aims at the nearest monster not already doomed, plays
// its attack and fires a projectile at frame 20 of it.
class MyHero {
public:
    enum State { NOT_RECRUITED = 0, READY = 1, AIMING = 2, FINISHING = 3 };
    static constexpr int COUNT = 8;
    static constexpr int SHOT_FRAME = 20;
    static constexpr int READY_FRAME = 1;
    static constexpr std::array<float, COUNT> ATTACK_INTERVALS = {1.0f,  1.01f, 0.98f, 0.99f,
                                                                  1.02f, 1.0f,  1.0f,  0.99f};

    // index 0..7 is hero index + 1; figure is the hero's node in the main layout.
    MyHero(int index, eng::Node* figure);
    void run(float dt, MyGame* game);

    // "Obj_Node_Solvarn/Node_sv_01.csb" for index 0.
    static std::string layoutFile(int index);
    // Where the projectile leaves, beside and above the figure.
    eng::Vec2 shotOrigin() const;

    int index;
    eng::RefPtr<eng::Node> node;
    kt::LayoutAnimation timeline;
    kt::KtState state{{}, {}};
    MyMonster* target = nullptr;
    float lastAttackTime = 0;

private:
    bool isRecruited() const;
    void showReady();
    void aim(MyGame* game);
    void fire(MyGame* game);
};
