#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/MyGame.h"
#include "battle/MySummon.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "headless/headless_app.h"
#include "support/log_capture.h"

// Stands in for the main screen, which embeds the battle: it takes every coin the battle
// releases and flies it to the counter, runs the summons while they are out, and records the
// help steps the battle asks for.
class MainScreenStandIn : public eng::Scene {
public:
    static MainScreenStandIn* create() { return eng::createObject<MainScreenStandIn>(); }
    bool init() override;
    void update(float dt) override;

    MyGame* game = nullptr;
    std::vector<eng::RefPtr<MyGold>> flyingGolds;
    std::vector<double> countedValues;  // each coin that reached the counter
    std::vector<std::unique_ptr<MySummon>> summons;
    std::vector<int> helpSteps;
};

// A new game on the headless engine (manual clock, 60 frames a second) with every sheet of
// the content loaded, as the loading screen leaves it; the battle is created on demand, after
// the test has set the stored stage and hero levels.
class BattleTest : public testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60;

    BattleTest();
    ~BattleTest() override;

    // The battle of the stored stage, embedded in the stand-in main screen.
    MyGame* startBattle();
    // Hero figures "sv_01".."sv_08" under one root in the stand-in, handed to the battle.
    void placeHeroes(const std::vector<eng::Vec2>& positions);
    void frames(int count) { app.step(count); }
    void seconds(double s) { app.advanceSeconds(s); }
    // Frames until the condition holds; false when it did not within the limit.
    bool runUntil(const std::function<bool()>& condition, int frameLimit = 3600);
    // Kills every live monster at once, as a skill would.
    void killWave();
    // Frames until the wave on the field has changed; false when it did not.
    bool clearWave();

    static void setHeroLevel(int hero, int level);
    int liveSlots() const;

    eng::headless::HeadlessApp app{{SOLVARN_ASSETS_DIR}};
    LogCapture log;
    eng::RefPtr<MainScreenStandIn> screen;
    eng::RefPtr<MyGame> game;
};
