/*
 * Runs the game on a headless engine with a manual clock, from process start to the opening
 * screen. The constructor installs the store, scene factories and delegate. After launch(), the
 * shortcuts step the clock and check which scene is running, and toOpeningScreen() builds on
 * toSoundPrompt(). The destructor undoes the process-wide settings.
 */
#include "startup/startup_fixture.h"
#include "app/ProcessRules.h"

#include <mutex>
#include <vector>

#include "engine/autorelease_pool.h"
#include "engine/layout/layout_loader.h"
#include "host/desktop_host.h"
#include "rules/GlobalVariable.h"
#include "save/SaveData.h"
#include "scenes/MyLoading.h"
#include "scenes/MyMusic.h"
#include "scenes/MyOpen.h"
#include "scenes/gamemenu.h"
#include "sound/sound.h"

namespace {

// The saver thread starts once per process and sleeps on the clock that was installed then;
// the engine that owns that clock is kept for the rest of the process so it never sleeps on
// freed memory. Reachable, so not a leak.
std::vector<eng::headless::HeadlessApp*>& keptApps() {
    static auto* apps = new std::vector<eng::headless::HeadlessApp*>();
    return *apps;
}

eng::headless::HeadlessApp* makeApp(const std::string& contentRoot) {
    eng::headless::HeadlessOptions options;
    options.contentRoot = contentRoot;
    options.startMicros = StartupRun::kStartUnixSeconds * 1'000'000;
    auto* app = new eng::headless::HeadlessApp(options);
    app->setFrameGuard(kt::guardFrame);
    return app;
}

}  // namespace

StandInMain* StandInMain::create() {
    return eng::createObject<StandInMain>();
}

void StandInMain::reinit(int menuType, std::function<void()> callback) {
    ++reinits;
    kt::KtScene::reinit(menuType, std::move(callback));
}

StartupRun::StartupRun(const std::string& contentRoot)
    : app_(makeApp(contentRoot)), saverStartsHere_(!SaveData::isInit()) {
    // What a new process starts from.
    kt::resetToFreshProcess();
    eng::setStore(store);

    game_ = std::make_unique<GameApp>();
    gamemenu::SceneFactories table = gamemenu::sceneFactories();
    table.main = [this, real = table.main]() -> kt::KtScene* {
        builtMain = real && !standInOnly_ ? real() : StandInMain::create();
        return builtMain;
    };
    gamemenu::setSceneFactories(std::move(table));
    app_->setDelegate(game_.get());
}

StartupRun::~StartupRun() {
    // This comes before the engine is deleted: the installed factory captures this fixture, and
    // the drain releases autoreleased objects while their engine still exists.
    gamemenu::reset();
    gamemenu::setSceneFactories({});
    eng::AutoreleasePool::current().drain();
    // Both halves are needed: not initialised at construction but initialised now means the saver
    // started on this engine's clock. A fixture that found SaveData already initialised deletes
    // its engine.
    if (saverStartsHere_ && SaveData::isInit()) {
        keptApps().push_back(app_);
    } else {
        delete app_;
    }
    eng::setStore(nullptr);
}

void StartupRun::storeRecord(const SaveRecord& record) {
    std::string text = saverecord::encode(record);
    saverecord::textStep(text, SaveData::textStepKey());
    ASSERT_TRUE(store->set(SaveData::kSaveKey, text));
}

void StartupRun::launch() {
    ASSERT_TRUE(app().launch());
    frames();
}

double StartupRun::elapsed() {
    // Subtracts in whole microseconds before dividing, so 3,100,000 elapsed microseconds read as
    // 3.1.
    return (app().clock().nowMicros() - kStartUnixSeconds * 1'000'000) / 1e6;
}

void StartupRun::toSoundPrompt() {
    launch();
    runSeconds(3.1);
    ASSERT_NE(running<MyMusic>(), nullptr) << "at " << elapsed() << " s";
}

void StartupRun::answer(eng::Vec2 point) {
    app().tap(point);
    frames();  // the loading screen enters
}

void StartupRun::toOpeningScreen() {
    toSoundPrompt();
    answer({140, 180});
    ASSERT_NE(running<MyLoading>(), nullptr);
    // With the 3.1 s before the prompt, the waits total 18.2 s, plus the single frames stepped by
    // launch() and answer().
    runSeconds(15.1);
    ASSERT_NE(running<MyOpen>(), nullptr) << "at " << elapsed() << " s";
}
