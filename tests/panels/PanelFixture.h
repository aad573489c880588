#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "engine/geometry.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "headless/headless_app.h"
#include "mainscreen/MyMainSecondMenu.h"
#include "support/log_capture.h"

class MyMainMenu;

// The text of the text node `name` under scope, or a note saying there is none.
std::string textUnder(eng::Node* scope, const std::string& name);
// Whether scope holds a node `name` that is visible itself.
bool shownUnder(eng::Node* scope, const std::string& name);

// A new game on the headless engine (manual clock, 60 frames a second) with every sheet the
// loading screen preloads and the desktop host as it starts. Touches go through the engine's
// dispatch, the way a finger does.
class NewGameTest : public testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60;

    NewGameTest();
    ~NewGameTest() override;

    // The centre of a node's rectangle in design space.
    static eng::Vec2 centreOf(const eng::Node* node);
    // A finger pressed and lifted on a node's centre, between two frames (the dispatcher
    // decides who hears it).
    void tapOn(const eng::Node* node);
    void pressOn(const eng::Node* node);
    void releaseAt(eng::Vec2 point) { app.release(point); }

    static void setHeroLevel(int hero, int level);

    eng::headless::HeadlessApp app{{SOLVARN_ASSETS_DIR}};
    LogCapture log;
};

// The main layout alone on a running scene: a test builds the panel under test over its node
// and runs it as the main screen's frame loop would.
class PanelTest : public NewGameTest {
protected:
    PanelTest();
    ~PanelTest() override;

    // A node of the main layout, found as the main screen finds its panels.
    eng::Node* layoutNode(const std::string& name) const;

    // One frame of the engine, then run(dt) of every given panel that is showing.
    void frame(std::initializer_list<MyMainSecondMenu*> running = {});
    void frames(int count, std::initializer_list<MyMainSecondMenu*> running = {});

    eng::RefPtr<eng::Scene> scene;
    eng::Node* layout = nullptr;
};

// The real main screen entered as the running scene, for a player past the tutorial: its frame
// loop runs the panels, serves their requests and feeds the reward pop-up.
class MainScreenPanelTest : public NewGameTest {
protected:
    MainScreenPanelTest();
    ~MainScreenPanelTest() override;

    eng::Node* layoutNode(const std::string& name) const;
    void frames(int count = 1) { app.step(count); }
    // Frames until the condition holds; false when it did not within the limit.
    bool runUntil(const std::function<bool()>& condition, int frameLimit = 3600);

    eng::RefPtr<MyMainMenu> menu;
};
