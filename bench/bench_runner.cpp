// How fast the headless runner simulates play: game seconds per wall second over an hour of
// normal play, with the save on an in-memory store and on a SQLite file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/ProcessRules.h"
#include "engine/autorelease_pool.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/random.h"
#include "headless/headless_app.h"
#include "rules/GameCounts.h"
#include "rules/GlobalVariable.h"
#include "save/SaveData.h"
#include "scenes/gamemenu.h"
#include "sqlite/sqlite_store.h"

namespace {

namespace fs = std::filesystem;

constexpr double kPlaySeconds = 3600;
// Skills 0 to 3 open at main hero levels 9, 24, 49 and 99.
constexpr int kMainHeroLevel = 100;
constexpr int kHelpSteps = 16;  // the tutorial's steps, "_isHelpClean_00".."_15"

// Names the player taps now and then: the skill buttons, and the button that closes a help
// overlay, confirms a dialog or opens the boss chest.
const char* const kSometimes[] = {"skill_0", "skill_1", "skill_2", "skill_3",
                                  "skill_4", "skill_5", "skill_6", "Button_1"};

// What the hour played: the benchmark fails when it was no normal play (a tutorial step left
// open or a boss chest never opened stops the battle, and the hour then measures a still
// field).
struct HourPlayed {
    int stageReached = 0;
    int heroesHired = 0;
    int skillsUsed = 0;  // skills with a last use saved
    int gemsHeld = 0;    // every boss chest gives one
};

// One game from a new process: the start-up path, then an hour of taps on the field (four a
// second) with the heroes hired, skills used and the chest opened. Returns the wall seconds
// the hour took.
double playAnHour(bool sqlite, HourPlayed& played) {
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
        app.clock().allowWorkAhead(true);  // as the runner does
        GameApp game;
        app.setDelegate(&game);
        app.launch();
        app.advanceSeconds(3.2);
        app.tap({140, 180});  // sound on
        app.advanceSeconds(15.5);
        {
            // A player past the tutorial, with every hero hired and the main hero far enough
            // for four skills. Set once the save is loaded (a new game's), before the main
            // screen is built.
            std::lock_guard lock(SaveData::storeLock());
            for (int hero = 1; hero <= 8; ++hero) SaveData::heroLv(hero) = 10;
            SaveData::heroLv(0) = kMainHeroLevel;
            for (int help = 0; help < kHelpSteps; ++help) SaveData::isHelpClean(help) = true;
        }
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
        played = {};
        played.stageReached = SaveData::_stageIndex;
        for (int hero = 1; hero < rules::HERO_COUNT; ++hero)
            played.heroesHired += SaveData::heroLv(hero) >= 0;
        for (int skill = 0; skill < rules::ACTIVE_SKILL_COUNT; ++skill)
            played.skillsUsed += GlobalVariable::getSkillUseTime(skill) != 0;
        std::vector<GlobalVariable::GemCountData> stacks;
        GlobalVariable::getGemCount(stacks);
        for (const auto& stack : stacks) played.gemsHeld += stack.count;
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
    HourPlayed played;
    for (auto _ : state) wall += playAnHour(sqlite, played);
    eng::setLogSink({});
    const double hours = static_cast<double>(state.iterations());
    state.counters["gameSecondsPerWallSecond"] = kPlaySeconds * hours / wall;
    state.counters["usPerFrame"] = wall * 1e6 / (kPlaySeconds * 60 * hours);
    state.counters["stageReached"] = played.stageReached;
    state.counters["skillsUsed"] = played.skillsUsed;
    state.counters["gemsHeld"] = played.gemsHeld;
    if (played.heroesHired != rules::HERO_COUNT - 1 || played.skillsUsed == 0 ||
        played.gemsHeld == 0 || played.stageReached < 20) {
        state.SkipWithError("the hour was no normal play (heroes, skills, chests or stages)");
    }
    state.SetLabel(sqlite ? "SQLite file" : "in-memory store");
}
BENCHMARK(BM_RunnerHourOfPlay)
    ->ArgName("sqlite")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
