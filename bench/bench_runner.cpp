// How fast the headless runner simulates play: game seconds per wall second over an hour of
// normal play, with the save on an in-memory store and on a SQLite file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameApp.h"
#include "app/ProcessRules.h"
#include "engine/autorelease_pool.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/random.h"
#include "headless/headless_app.h"
#include "save/SaveData.h"
#include "scenes/gamemenu.h"
#include "sqlite/sqlite_store.h"

namespace {

namespace fs = std::filesystem;

constexpr double kPlaySeconds = 3600;

// Names the player taps now and then: the skill buttons, and the button that closes a help
// overlay, confirms a dialog or opens the boss chest.
const char* const kSometimes[] = {"skill_0", "skill_1", "skill_2", "skill_3",
                                  "skill_4", "skill_5", "skill_6", "Button_1"};

// One game from a new process: the start-up path, then an hour of taps on the field (four a
// second) with the heroes hired, skills used and the chest opened. Returns the wall seconds
// the hour took.
double playAnHour(bool sqlite, int& stageReached) {
    kt::resetToFreshProcess();
    const fs::path dir =
        fs::temp_directory_path() / ("solvarn_bench_runner_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (sqlite) {
        eng::setStore(std::make_shared<eng::SqliteStore>((dir / "store.db").string()));
    } else {
        eng::setStore(std::make_shared<eng::MemoryStore>());
    }
    eng::seedRandom(1);
    double wall = 0;
    {
        eng::headless::HeadlessOptions options;
        options.contentRoot = SOLVARN_ASSETS_DIR;
        eng::headless::HeadlessApp app(options);
        app.setFrameGuard(kt::guardFrame);
        app.audio().keepHistory = false;
        GameApp game;
        app.setDelegate(&game);
        app.launch();
        {
            // Every hero hired before the main screen is built
            std::lock_guard lock(SaveData::storeLock());
            for (int hero = 1; hero <= 8; ++hero) SaveData::heroLv(hero) = 10;
        }
        app.advanceSeconds(3.2);
        app.tap({140, 180});  // sound on
        app.advanceSeconds(15.5);
        app.tapNode("Button_1");  // the opening screen's button
        app.advanceSeconds(0.5);
        const auto start = std::chrono::steady_clock::now();
        for (int second = 0; second < kPlaySeconds; ++second) {
            for (int tap = 0; tap < 4; ++tap) {
                app.tap({300.0f + 40 * tap, 500.0f + 60 * (second % 5)});
                app.advanceSeconds(0.25);
            }
            if (second % 10 == 0) app.tapNode(kSometimes[second / 10 % std::size(kSometimes)]);
        }
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        stageReached = SaveData::_stageIndex;
        SaveData::stopSaver();
        gamemenu::reset();
        eng::AutoreleasePool::current().drain();
    }
    eng::setStore(nullptr);
    fs::remove_all(dir);
    return wall;
}

void BM_RunnerHourOfPlay(benchmark::State& state) {
    eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
    const bool sqlite = state.range(0) != 0;
    double wall = 0;
    int stage = 0;
    for (auto _ : state) wall += playAnHour(sqlite, stage);
    eng::setLogSink({});
    const double hours = static_cast<double>(state.iterations());
    state.counters["gameSecondsPerWallSecond"] = kPlaySeconds * hours / wall;
    state.counters["usPerFrame"] = wall * 1e6 / (kPlaySeconds * 60 * hours);
    state.counters["stageReached"] = stage;
    state.SetLabel(sqlite ? "SQLite file" : "in-memory store");
}
BENCHMARK(BM_RunnerHourOfPlay)
    ->ArgName("sqlite")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
