#pragma once
#include "engine/geometry.h"
#include "engine/ref.h"
#include "toolkit/KtNode.h"
#include "toolkit/KtSize.h"
#include "toolkit/KtState.h"
#include "toolkit/LayoutAnimation.h"

// One coin: thrown up by a kill, it falls, lands, lies on the ground until swept (or the wave
// ends), then flies to the gold counter and adds its value there.
class MyGold : public kt::KtNode {
public:
    enum State { IN_AIR = 0, LANDING = 1, ON_GROUND = 2, FLYING = 4, COUNTED = 5 };

    static inline const kt::KtSize GOLD_SIZE = kt::KtSize::circle(30);
    static constexpr eng::Vec2 FLY_GOAL{590, 1160};  // the gold counter of the main screen
    static constexpr float FLY_TIME = 0.6f;

    static MyGold* create(double value, const eng::Vec2& position);
    using KtNode::init;
    bool init(double value, const eng::Vec2& position);

    // Inline, with the flight: most coins of a field lie on the ground, where a frame only
    // counts their time, and the main screen's coins are on their way to the counter.
    void run(float dt) {
        state.run(dt);
        if (state.state == ON_GROUND) return;
        if (state.state == FLYING) {
            fly();
        } else {
            move(dt);
        }
    }
    // Sends the coin flying (once: a coin already on its way, or counted, stays as it is).
    void hit();
    // A finger over the coin sends it flying, but only once it lies on the ground.
    bool hit(const eng::Vec2& point);

    kt::KtState state{{}, {}};
    eng::Vec2 flyFrom;  // beside the state: a flying coin reads both every frame
    float velocityY = 600;
    float landVelocityY = -500;
    float velocityX = 0;
    double value = 0;
    eng::RefPtr<eng::Node> image;
    kt::LayoutAnimation landTimeline;

private:
    // A straight line at constant speed from where the coin was sent, then its value counted.
    void fly() {
        const float t = state.stateTime;
        if (t <= FLY_TIME) {
            setPosition(flyFrom + (FLY_GOAL - flyFrom) * (t / FLY_TIME));
        } else {
            arrive();
        }
    }
    void arrive();
    // run's steps in the air and landing, and once counted.
    void move(float dt);
    // A coin made new again for reuse (see BattlePools).
    void renew(double value, const eng::Vec2& position);
    // init's steps after KtNode::init.
    void throwUp(double value);
    void showCoin();
    void showLanding();
    void removeLanding();

    eng::RefPtr<eng::Node> landNode;
    eng::RefPtr<eng::Node> coinSprite;
    kt::KeptLayout landing;
};
