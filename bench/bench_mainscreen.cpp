#include <benchmark/benchmark.h>

#include <string>

#include "allocation_counter.h"

#include "app/ProcessRules.h"
#include "battle/MyGame.h"
#include "battle/MyGold.h"
#include "battle/MyMonster.h"
#include "engine/layout/layout_loader.h"
#include "engine/log.h"
#include "engine/random.h"
#include "headless/headless_app.h"
#include "host/bridge.h"
#include "mainscreen/MainScreenScene.h"
#include "mainscreen/MyMainMenu.h"
#include "rules/GlobalVariable.h"
#include "save/SaveData.h"
#include "save/SaveRecord.h"
#include "scenes/PreloadLists.h"
#include "scenes/StartupScenes.h"
#include "scenes/gamemenu.h"
#include "sound/sound.h"

namespace {

// The main screen in a busy battle: stage 20 (ten monsters that never die), the eight heroes
// hired and shooting, skills 0, 1 and 3 kept running, a coin sent to the counter every frame
// and the damage numbers of the automatic and rapid hits in flight.
class BusyMainScreen {
public:
    BusyMainScreen() {
        eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
        kt::resetToFreshProcess();
        // Every run (and every repetition) plays the same frames, as the runner's seed does.
        eng::seedRandom(1);
        SaveData::_stageIndex = 20;
        SaveData::_heroLv_00 = 120;
        for (int hero = 1; hero < rules::HERO_COUNT; ++hero) SaveData::heroLv(hero) = 10;
        for (bool* done : {&SaveData::_isHelpClean_11, &SaveData::_isHelpClean_13}) *done = true;
        SaveData::_isSkillConfirm = false;
        GlobalVariable::init();
        sound::initSound();
        for (const std::string& sheet : preload::sheets()) {
            app.director().getSpriteFrameCache().addSpriteFramesWithFile(sheet);
        }
        // Every layout parsed before play, as the loading screen does; the recording audio keeps
        // no list of every sound played, as in the runner (a test double's record).
        for (const std::string& layout : preload::layouts()) eng::layout::createNode(layout);
        app.audio().keepHistory = false;
        startup::registerScenes();
        mainscreen::registerScene();
        while (!gamemenu::initMenus()) {
        }
        menu = dynamic_cast<MyMainMenu*>(gamemenu::getScene(gamemenu::MENU_MAIN));
        app.director().runWithScene(menu);
        app.step();
        for (MyMonster* slot : menu->game->monsters) {
            slot->maxHp = slot->hp = slot->hpForecast = 1e300;
        }
        for (int skill : {0, 1, 3}) menu->useSkill(skill);
        // Coins and numbers fill the air. Half a minute: the pools of spent numbers and effects
        // have seen about the most alive at once (a new most still builds one).
        for (int frame = 0; frame < 1800; ++frame) step();
    }

    ~BusyMainScreen() {
        menu = nullptr;
        gamemenu::reset();
        eng::setLogSink({});
    }

    // One frame, with the skills kept running and one more coin on its way to the counter.
    void step() {
        if (menu->rapidHitTime < 1) {
            menu->rapidHitTime = MyMainMenu::EFFECT_SECONDS;
            menu->rapidHitCount = 0;
        }
        if (menu->summonTime < 1) menu->summonTime = MyMainMenu::EFFECT_SECONDS;
        if (menu->critTime < 1) menu->critTime = MyMainMenu::EFFECT_SECONDS;
        MyGame& game = *menu->game;
        MyGold* coin =
            MyGold::create(10, {200.0f + (coins * 37) % 320, 360.0f + (coins * 53) % 560});
        ++coins;
        game.golds.emplace_back(coin);
        game.addChild(coin, 1, "effect");
        coin->hit();
        app.step();
    }

    eng::headless::HeadlessApp app{{SOLVARN_ASSETS_DIR}};
    MyMainMenu* menu = nullptr;  // kept by the scene manager's cache
    int coins = 0;
};

// Heap allocations a steady frame may make: none (coins, numbers and effects are reused).
constexpr double kAllowedAllocations = 0;

// Out of line, so that a profiler can count the timed frames alone (callgrind's
// --toggle-collect on this name), without the set-up's frames.
[[gnu::noinline]] void timedFrame(BusyMainScreen& screen) {
    screen.step();
}

// One whole frame of the engine: the battle's and the main screen's updates, the actions and
// timelines, then the visit of the node tree into the draw list. A frame at 60 a second has
// 16.67 ms.
void BM_MainScreenFrame(benchmark::State& state) {
    BusyMainScreen screen;
    double flying = 0, numbers = 0;
    bench::checkSteadyFrames(state, kAllowedAllocations, [&] { screen.step(); });
    for (auto _ : state) {
        timedFrame(screen);
        flying += static_cast<double>(screen.menu->golds.size());
        numbers += static_cast<double>(screen.menu->damageNodes.size());
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["coinsFlying"] = flying / frames;
    state.counters["numbersShown"] = numbers / frames;
    state.counters["bullets"] = static_cast<double>(screen.menu->game->bullets.size());
    state.counters["drawn"] = static_cast<double>(screen.app.lastDrawList().commands.size());
}
BENCHMARK(BM_MainScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
