#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "engine/view.h"
#include "host/bridge.h"
#include "host/natives.h"
#include "save/SaveData.h"
#include "scenes/gamemenu.h"
#include "shell/shell_fixture.h"

namespace {

class GameAppTest : public ShellTest {
protected:
    void SetUp() override {
        // Only the logo factory is filled in, the one screen these tests launch into.
        gamemenu::SceneFactories table;
        table.logo = [] { return RecordingScene::create("logo"); };
        gamemenu::setSceneFactories(table);
    }
    GameApp app;
};

TEST_F(GameAppTest, AsksForAFullSurface) {
    // Every field starts at 1, a value none of the checks expects, so a field the app left alone
    // would show.
    eng::SurfaceAttributes attributes{1, 1, 1, 1, 1, 1};
    app.initSurfaceAttributes(attributes);
    EXPECT_EQ(attributes.redBits, 8);
    EXPECT_EQ(attributes.greenBits, 8);
    EXPECT_EQ(attributes.blueBits, 8);
    EXPECT_EQ(attributes.alphaBits, 8);
    EXPECT_EQ(attributes.depthBits, 24);
    EXPECT_EQ(attributes.stencilBits, 8);
}

TEST_F(GameAppTest, LaunchMakesThePortraitViewAndRunsTheLogo) {
    // Both settings are first moved away from what launch should leave, so the checks below prove
    // that it sets them.
    director.setDisplayStats(true);
    director.setAnimationInterval(0.5);
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    ASSERT_NE(director.getView(), nullptr);
    EXPECT_EQ(director.getView()->getTitle(), "solvarnHeros");
    EXPECT_EQ(director.getView()->getDesignResolutionSize(), eng::Size(720, 1280));
    EXPECT_EQ(director.getView()->getResolutionPolicy(), eng::ResolutionPolicy::ExactFit);
    EXPECT_FALSE(director.isDisplayStats());
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60);
    frame();
    // The cast holds because the logo factory set in SetUp makes a RecordingScene.
    auto* first = static_cast<RecordingScene*>(director.getRunningScene());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->label, "logo");
}

TEST_F(GameAppTest, LaunchKeepsAViewTheEngineAlreadyHas) {
    // The existing view keeps its title, yet launch still has to give it the design size.
    director.createView("desktop window");
    app.applicationDidFinishLaunching();
    EXPECT_EQ(director.getView()->getTitle(), "desktop window");
    EXPECT_EQ(director.getView()->getDesignResolutionSize(), eng::Size(720, 1280));
}

TEST_F(GameAppTest, LaunchWithoutALogoScreenLogs) {
    // An empty table offers no logo. Launch still reports success, logs the failure and leaves no
    // scene running.
    gamemenu::setSceneFactories({});
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_TRUE(log.contains("ktGame: GameApp: the logo screen could not be made"));
    frame();
    EXPECT_EQ(director.getRunningScene(), nullptr);
}

TEST_F(GameAppTest, BackgroundOnlyStopsTheFrameLoop) {
    app.applicationDidFinishLaunching();
    frame();
    const long frames = director.getFrameCount();
    app.applicationDidEnterBackground();
    frame();
    EXPECT_FALSE(director.isAnimating());
    // The frame asked for in the background must not count, and neither music nor the save flag
    // may be touched.
    EXPECT_EQ(director.getFrameCount(), frames);
    EXPECT_TRUE(audio.musicCalls.empty());
    EXPECT_FALSE(SaveData::_save);

    app.applicationWillEnterForeground();
    frame();
    EXPECT_TRUE(director.isAnimating());
    // Exactly one more: frames missed in the background are not made up for.
    EXPECT_EQ(director.getFrameCount(), frames + 1);
    EXPECT_TRUE(audio.musicCalls.empty());
    EXPECT_FALSE(SaveData::_save);
}

// Made after the fixture cleared the natives, the app registered its own.
TEST_F(GameAppTest, MakingTheAppRegistersTheNatives) {
    // The fixture's own app has registered the natives already. Without clearing them first, the
    // check would pass even if making another app registered nothing.
    host::unregisterNatives(host::kActivityClass);
    GameApp another;
    EXPECT_TRUE(host::activityExited());
}

}  // namespace
