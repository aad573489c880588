#pragma once
#include "engine/ref.h"
#include "toolkit/KtNode.h"
#include "toolkit/LayoutAnimation.h"

// A one-shot animation that takes itself off its parent once it has played.
class MyEffect : public kt::KtNode {
public:
    static constexpr int ATTACK_EFFECT_COUNT = 5;

    // 0: the tap spark; 1..5: the main hero's attack effect n - 1; anything else null.
    static MyEffect* create(int n);

    void update(float dt) override;

    eng::RefPtr<eng::Node> node;
    kt::LayoutAnimation timeline;

protected:
    bool initEffect(int kind, const std::string& file);

private:
    void renew();
};

// The spark where a finger tapped.
class TouchEffect : public MyEffect {
public:
    using MyEffect::init;
    bool init() override;
};

// One of the main hero's attack moves, "Skeleton_sv_eff_00_00.csb" .. "_04.csb".
class AttackEffect : public MyEffect {
public:
    using MyEffect::init;
    bool init(int move);
};
