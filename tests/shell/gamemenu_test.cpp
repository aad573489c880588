/*
 * Runs the game menu's scene cache, factory table and scene switching against recording scenes, so
 * no real screen is built. The fixture installs factories that note what was asked of them. A test
 * then steps initMenus until the main and open scenes are kept, fetches scenes or switches to
 * them, and calls frame() before looking at the director. Kept scenes come back through reinit,
 * while loading and help scenes are made by their factory on request. The cache has to be filled
 * before a kept scene can be fetched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ref.h"
#include "scenes/gamemenu.h"
#include "shell/shell_fixture.h"

namespace {

// The screens stood in for by recording scenes.
class GameMenu : public ShellTest {
protected:
    // The lambdas capture this and write into the fixture's vectors, so the installed table must
    // not be called once the test object is gone.
    void SetUp() override {
        gamemenu::SceneFactories table;
        table.logo = [] { return RecordingScene::create("logo"); };
        table.loading = [this](gamemenu::MenuType type) {
            loadingTypes.push_back(type);
            return RecordingScene::create("loading");
        };
        table.help = [this](int type, gamemenu::Callback callback) {
            helpTypes.push_back(type);
            RecordingScene* help = RecordingScene::create("help " + std::to_string(type));
            // A help scene gets its callback at construction, so it is kept in madeWith, apart
            // from the lastCallback that reinit sets.
            help->madeWith = std::move(callback);
            return help;
        };
        table.main = [this] {
            built.push_back("main");
            return RecordingScene::create("main");
        };
        table.open = [this] {
            built.push_back("open");
            return RecordingScene::create("open");
        };
        gamemenu::setSceneFactories(table);
    }

    // Steps the build to its end. On a fresh counter that takes 26 calls, 25 returning false and
    // the last one true; once the counter has run out, a single call is enough.
    void fillCache() {
        while (!gamemenu::initMenus()) {
        }
    }
    // The downcast holds only because the factories installed in SetUp return RecordingScene
    // objects. A null result stays null through the cast, so tests that expect a missing scene can
    // compare it directly.
    RecordingScene* scene(gamemenu::MenuType type, gamemenu::Callback callback = {}) {
        return static_cast<RecordingScene*>(gamemenu::getScene(type, std::move(callback)));
    }
    RecordingScene* running() const {
        return static_cast<RecordingScene*>(director.getRunningScene());
    }

    // Menu types passed to the loading factory, in order of request; its size tells how many
    // loading scenes were built.
    std::vector<int> loadingTypes;
    std::vector<int> helpTypes;
    std::vector<std::string> built;
};

// Calls 1 to 25 return false, and 26 and 27 return true, so going on after the end is harmless.
// The build count is 0 after call 1, 1 from call 2 to 19 and 2 from call 20 on, which spreads the
// two builds over separate steps.
TEST_F(GameMenu, InitMenusCountsTwentyFiveStepsAndBuildsOnTheSecondAndTwentieth) {
    for (int call = 1; call <= 27; ++call) {
        SCOPED_TRACE(call);
        const bool done = gamemenu::initMenus();
        EXPECT_EQ(done, call >= 26);
        const size_t expectedBuilds = call < 2 ? 0 : call < 20 ? 1 : 2;
        EXPECT_EQ(built.size(), expectedBuilds);
    }
    EXPECT_EQ(built, (std::vector<std::string>{"main", "open"}));
    EXPECT_EQ(scene(gamemenu::MENU_MAIN)->label, "main");
    EXPECT_EQ(scene(gamemenu::MENU_OPEN)->label, "open");
}

TEST_F(GameMenu, KeptScenesAreReenteredThroughReinit) {
    fillCache();
    bool called = false;
    RecordingScene* main = scene(gamemenu::MENU_MAIN, [&called] { called = true; });
    ASSERT_TRUE(main);
    // The same pointer proves that nothing was rebuilt. Both fetches still go through reinit with
    // type 1, and the second replaces the stored callback with an empty one.
    EXPECT_EQ(scene(gamemenu::MENU_MAIN), main);
    EXPECT_EQ(main->reinitTypes, (std::vector<int>{1, 1}));
    EXPECT_FALSE(main->lastCallback);  // the second request came without one
    // the base re-entry starts the normal track
    EXPECT_EQ(audio.musicCalls, (std::vector<std::string>{"play sound/bgm_song.ogg loop"}));

    scene(gamemenu::MENU_OPEN, [&called] { called = true; })->lastCallback();
    EXPECT_TRUE(called);
}

TEST_F(GameMenu, LoadingAndHelpAreBuiltFreshEachTime) {
    // Holding the first scene in a RefPtr keeps its memory in use, so the second cannot land on
    // the same address and make the comparison meaningless.
    eng::RefPtr<RecordingScene> first = scene(gamemenu::MENU_LOADING);
    eng::RefPtr<RecordingScene> second = scene(gamemenu::MENU_LOADING);
    EXPECT_NE(first, second);
    EXPECT_EQ(loadingTypes, (std::vector<int>{0, 0}));

    bool closed = false;
    RecordingScene* help = scene(gamemenu::MENU_HELP_7, [&closed] { closed = true; });
    scene(gamemenu::MENU_HELP_18);
    EXPECT_EQ(helpTypes, (std::vector<int>{7, 18}));
    EXPECT_EQ(help->label, "help 7");
    // The callback reaches a help scene through the factory and not through reinit, which is why
    // reinitTypes stays empty below.
    help->madeWith();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(help->reinitTypes.empty());
}

TEST_F(GameMenu, ReplacingTheRunningSceneOnlyReentersIt) {
    fillCache();
    // The switch is looked at only after frame(), which gives the director its turn to put the new
    // scene in place.
    gamemenu::replaceScene(gamemenu::MENU_MAIN);
    frame();
    RecordingScene* main = running();
    ASSERT_TRUE(main);
    EXPECT_EQ(main->label, "main");
    EXPECT_EQ(main->entries, 1);

    gamemenu::replaceScene(gamemenu::MENU_MAIN);
    frame();
    EXPECT_EQ(running(), main);
    EXPECT_EQ(main->reinitTypes, (std::vector<int>{1, 1}));  // fetched both times
    EXPECT_EQ(main->entries, 1);                             // but not entered again

    gamemenu::replaceScene(gamemenu::MENU_OPEN);
    frame();
    EXPECT_EQ(running()->label, "open");
    // A count of 1 shows that open took the place of main and was not stacked on it.
    EXPECT_EQ(director.getSceneCount(), 1u);
}

TEST_F(GameMenu, PushAndPop) {
    fillCache();
    gamemenu::replaceScene(gamemenu::MENU_MAIN);
    frame();
    // The help scene goes on top of main, giving a count of 2, so popping it brings main back
    // without another replace.
    gamemenu::pushScene(gamemenu::MENU_HELP_3, {});
    frame();
    EXPECT_EQ(running()->label, "help 3");
    EXPECT_EQ(director.getSceneCount(), 2u);
    gamemenu::popScene();
    frame();
    EXPECT_EQ(running()->label, "main");
}

TEST_F(GameMenu, AKeptSceneIsTakenFromItsParent) {
    fillCache();
    eng::RefPtr<eng::Node> holder = eng::Node::create();
    RecordingScene* open = scene(gamemenu::MENU_OPEN);
    holder->addChild(open);
    // Fetching a kept scene detaches it from whatever node holds it. The scene survives the
    // removal because the cache has its own reference, and the holder ends up with no children.
    EXPECT_EQ(scene(gamemenu::MENU_OPEN), open);
    EXPECT_EQ(open->getParent(), nullptr);
    EXPECT_EQ(holder->getChildrenCount(), 0u);
}

TEST_F(GameMenu, TheCacheHoldsAReferenceUntilEnd) {
    fillCache();
    frame();  // the factories' autoreleased references are gone
    eng::RefPtr<RecordingScene> main = scene(gamemenu::MENU_MAIN);
    // One reference belongs to the cache and one to the local RefPtr. end() drops the cache's,
    // which leaves 1.
    EXPECT_EQ(main->getReferenceCount(), 2);
    gamemenu::end();
    EXPECT_EQ(main->getReferenceCount(), 1);
    EXPECT_EQ(gamemenu::getScene(gamemenu::MENU_MAIN), nullptr);
    // the counter is not reset: nothing is built again
    EXPECT_TRUE(gamemenu::initMenus());
}

TEST_F(GameMenu, MissingScenesAreLoggedNotFollowed) {
    // initMenus has not run here, so the cache is still empty and the lookup logs the menu number
    // and returns null.
    EXPECT_EQ(gamemenu::getScene(gamemenu::MENU_MAIN), nullptr);
    EXPECT_TRUE(log.contains("ktGame: gamemenu: menu 1 is not built yet"));
    gamemenu::replaceScene(gamemenu::MENU_MAIN);
    frame();
    EXPECT_EQ(director.getRunningScene(), nullptr);

    // An empty table has no loading factory, and the request gives null and a log line instead of
    // calling an empty function.
    gamemenu::setSceneFactories({});
    EXPECT_EQ(gamemenu::getScene(gamemenu::MENU_LOADING), nullptr);
    EXPECT_TRUE(log.contains("ktGame: gamemenu: no factory for menu 0"));
}

TEST_F(GameMenu, AFailedBuildLeavesTheCacheEmpty) {
    // Starts from the installed table so that only the main factory changes. It has to be set
    // before fillCache, since that is when the factories are called.
    gamemenu::SceneFactories table = gamemenu::sceneFactories();
    table.main = [] { return nullptr; };
    gamemenu::setSceneFactories(table);
    // The counter moves on past a failed build, so this loop still ends, and open is built
    // although main was not.
    fillCache();
    EXPECT_TRUE(log.contains("ktGame: gamemenu: menu 1 failed to build"));
    EXPECT_EQ(gamemenu::getScene(gamemenu::MENU_MAIN), nullptr);
    EXPECT_NE(gamemenu::getScene(gamemenu::MENU_OPEN), nullptr);
}

}  // namespace
