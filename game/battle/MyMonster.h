#pragma once
#include <array>
#include <string>

#include "engine/geometry.h"
#include "engine/ref.h"
#include "engine/ui/loading_bar.h"
#include "toolkit/KtNode.h"
#include "toolkit/KtSize.h"
#include "toolkit/KtState.h"
#include "toolkit/LayoutAnimation.h"

// One monster slot of the battle field, re-armed with reinit() for every wave. The node's
// type is the monster kind (monster number - 1).
class MyMonster : public kt::KtNode {
public:
    enum State { WANDERING = 0, DEAD = 1, LANDING = 3 };
    static constexpr int KIND_COUNT = 30;

    static inline const kt::KtSize MONSTER_SIZE = kt::KtSize::circle(50);

    static MyMonster* create();
    bool init() override;

    bool reinit(int kind, double hitPoints);
    void run(float dt);
    // A tap at point (in the battle's space); true when it lands on this live monster.
    bool hit(const eng::Vec2& point, double damage);
    void setDamage(double damage);
    void setDamageForecast(double damage);
    // Live, or dead with its death effect still playing.
    bool isDisplay() const;
    // Whether a coin is owed for a kill; asking settles it.
    bool addGold();

    // The picture of kind k: "Obj_Kaijyuu_csd/gs_01.csb" for kind 0.
    static std::string pictureFile(int kind);

    kt::KtState state{{}, {}};
    double maxHp = -1;
    double hp = -1;
    double hpForecast = -1;  // what is left once the projectiles in flight have landed
    bool isGoldPending = false;
    eng::Vec2 target;
    float shakeTime = -1;
    float shakeSwing = 0;
    eng::RefPtr<eng::Node> image;
    kt::LayoutAnimation imageTimeline;
    eng::RefPtr<eng::ui::LoadingBar> hpBar;
    kt::LayoutAnimation appearTimeline;
    kt::LayoutAnimation dieTimeline;
    float baseScale = 0.6f;

private:
    void loadPicture(int kind);
    kt::KeptLayout& pictureOf(int kind);
    void showPicture(bool shown);
    void showBody(bool shown);
    void runLanding();
    void runHurtShake(float dt);
    void walk(float dt);

    // The picture tree of each kind this slot has shown, with its timeline: a wave bringing a
    // kind back shows the tree built for it before instead of building one again.
    std::array<kt::KeptLayout, KIND_COUNT> pictures;
    kt::KeptLayout unlistedPicture;  // a kind beyond the list, built anew each time

    eng::RefPtr<eng::Node> hpGround;
};
