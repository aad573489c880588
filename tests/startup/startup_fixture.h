#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameApp.h"
#include "engine/key_value_store.h"
#include "headless/headless_app.h"
#include "save/SaveRecord.h"
#include "support/log_capture.h"
#include "toolkit/KtScene.h"

// Stands in for the main screen (where the game registers none, or where a test asks for it):
// it only counts how often the scene manager re-enters it.
class StandInMain : public kt::KtScene {
public:
    static StandInMain* create();
    void reinit(int menuType, std::function<void()> callback) override;
    int reinits = 0;
};

// The game from process start: a fresh headless engine on its manual clock, the game's state
// as a new process has it, an in-memory store, and GameApp as the application delegate. The
// main screen the scene manager builds is remembered in builtMain.
class StartupRun : public ::testing::Test {
public:
    // The clock at process start.
    static constexpr int64_t kStartUnixSeconds = 1'700'000'000;
    static constexpr int kStartLocalSeconds = static_cast<int>(kStartUnixSeconds) + 28800;

protected:
    // contentRoot: the game's assets unless a test plays with missing content.
    explicit StartupRun(const std::string& contentRoot = SOLVARN_ASSETS_DIR);
    ~StartupRun() override;

    // A record in the store, as an earlier run left it.
    void storeRecord(const SaveRecord& record);
    // Forces the stand-in main screen even where the game has its own.
    void useStandInMain() { standInOnly_ = true; }

    // Launch through the delegate, then the first frame (the logo enters).
    void launch();
    void frames(int count = 1) { app().step(count); }
    void runSeconds(double seconds) { app().advanceSeconds(seconds); }
    // Seconds on the clock since process start.
    double elapsed();

    // The running scene as T, or null.
    template <class T>
    T* running() {
        return dynamic_cast<T*>(app().director().getRunningScene());
    }

    // Start-up path shortcuts: through the logo to the prompt; answer it; run loading until
    // it has changed to the opening screen.
    void toSoundPrompt();
    void answer(eng::Vec2 point);
    void toOpeningScreen();

    eng::headless::HeadlessApp& app() { return *app_; }

    LogCapture log;
    std::shared_ptr<eng::MemoryStore> store = std::make_shared<eng::MemoryStore>();
    kt::KtScene* builtMain = nullptr;  // kept by the scene manager's cache

private:
    eng::headless::HeadlessApp* app_;
    std::unique_ptr<GameApp> game_;
    bool saverStartsHere_;
    bool standInOnly_ = false;
};
