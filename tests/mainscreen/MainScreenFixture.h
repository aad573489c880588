#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/geometry.h"
#include "headless/headless_app.h"
#include "mainscreen/MyMainMenu.h"
#include "support/log_capture.h"
#include "support/nodes.h"

namespace eng::ui {
class Text;
}

// A new game on the headless engine (manual clock, 60 frames a second) with the real content:
// every sheet the loading screen preloads, the scene manager's table as the game fills it, and
// the main screen built by the scene manager and entered as the running scene. Input goes
// through the engine's touch dispatch, the way a finger does.
class MainScreenTest : public testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60;

    MainScreenTest();
    ~MainScreenTest() override;

    // Builds the kept screens and enters the main screen (its reinit runs; no frame yet).
    void enterMainScreen();
    // The game as a new process finds it after `secondsAway`: the record so far, the loading
    // screen's start-up steps (save repair, day change, offline time), a new main screen.
    void restartGame(double secondsAway);

    void frames(int count = 1) { app.step(count); }
    void seconds(double s) { app.advanceSeconds(s); }
    // Frames until the condition holds; false when it did not within the limit.
    bool runUntil(const std::function<bool()>& condition, int frameLimit = 3600);

    eng::Node* node(const std::string& name) const;  // anywhere in the main layout
    eng::Node* hudNode(const std::string& name) const;
    eng::Node* dialog(const std::string& page) const;  // "erji", "erji_0" .. "erji_3"
    std::string hudText(const std::string& name) const { return textOf(hudNode(name)); }
    bool shows(eng::Node* n) const;  // visible with every ancestor

    // Taps the centre of a node through the touch dispatch, then runs one frame.
    void tapNode(eng::Node* target);
    void tapHud(const std::string& name) { tapNode(hudNode(name)); }
    void tapDialogButton(const std::string& page, const std::string& button);
    // A tap on the battle field at a design point, then one frame.
    void tapField(eng::Vec2 point);

    // The help overlay on top (null when none) and a tap on its close button.
    eng::Node* helpOverlay() const;
    int helpType() const;  // the overlay's menu type, -1 when none
    void dismissHelp();

    // Every tutorial step done, as for a player past the tutorial.
    static void finishTutorial();
    static void setHeroLevel(int hero, int level);
    static void setItemCount(int item, int count);
    static void useSkillAt(int skill, int localTime);  // the skill's last use, as the save holds it

    MyMainMenu& screen() const { return *menu; }

    eng::headless::HeadlessApp app{{SOLVARN_ASSETS_DIR}};
    LogCapture log;
    MyMainMenu* menu = nullptr;  // kept by the scene manager's cache
};

// A player past the tutorial, so no help overlay comes up.
class PlayedGameTest : public MainScreenTest {
protected:
    PlayedGameTest() { finishTutorial(); }
};
