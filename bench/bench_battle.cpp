#include <benchmark/benchmark.h>

#include <string>

#include "allocation_counter.h"

#include "app/ProcessRules.h"
#include "battle/MyGame.h"
#include "engine/layout/layout_loader.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "headless/headless_app.h"
#include "host/bridge.h"
#include "rules/GlobalVariable.h"
#include "save/SaveData.h"
#include "save/SaveRecord.h"
#include "scenes/PreloadLists.h"
#include "sound/sound.h"

namespace {

// A battle of stage 20 (ten monsters) on the headless engine, all eight heroes hired and
// shooting, monsters that never die, and `coins` coins lying on the field.
class BattleField {
public:
    explicit BattleField(int coins) {
        eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
        kt::resetToFreshProcess();
        // Every run (and every repetition) plays the same frames, as the runner's seed does.
        eng::seedRandom(1);
        SaveData::_stageIndex = 20;
        for (int hero = 1; hero < rules::HERO_COUNT; ++hero) SaveData::heroLv(hero) = 0;
        GlobalVariable::init();
        sound::initSound();
        for (const std::string& sheet : preload::sheets())
            app.director().getSpriteFrameCache().addSpriteFramesWithFile(sheet);
        // Every layout parsed before play, as the loading screen does; the recording audio keeps
        // no list of every sound played, as in the runner (a test double's record).
        for (const std::string& layout : preload::layouts()) eng::layout::createNode(layout);
        app.audio().keepHistory = false;

        screen = eng::Scene::create();
        app.director().runWithScene(screen.get());
        game = MyGame::create();
        screen->addChild(game.get(), 0, "game");
        eng::Node* figures = eng::Node::create();
        for (int i = 0; i < MyHero::COUNT; ++i) {
            eng::Node* figure = eng::layout::createNode(MyHero::layoutFile(i));
            figure->setName("sv_0" + std::to_string(i + 1));
            figure->setPosition(80.0f + 80 * i, i % 2 ? 1000.0f : 250.0f);
            figures->addChild(figure);
        }
        screen->addChild(figures, 1, "ui");
        game->initHeros(figures);
        for (MyMonster* slot : game->monsters) slot->maxHp = slot->hp = slot->hpForecast = 1e300;

        for (int i = 0; i < coins; ++i) {
            MyGold* coin = MyGold::create(1, {200.0f + (i * 37) % 320, 360.0f + (i * 53) % 560});
            game->golds.emplace_back(coin);
            game->addChild(coin, 1, "effect");
        }
        app.step(300);  // the coins land, the heroes shoot, spent projectiles come back
    }

    ~BattleField() {
        game = nullptr;
        screen = nullptr;
        eng::setLogSink({});
    }

    eng::headless::HeadlessApp app{{SOLVARN_ASSETS_DIR}};
    eng::RefPtr<eng::Scene> screen;
    eng::RefPtr<MyGame> game;
};

// Heap allocations a steady frame may make: none (coins, projectiles and effects are reused).
constexpr double kAllowedAllocations = 0;

// Out of line, so that a profiler can count the timed frames alone (callgrind's
// --toggle-collect on this name), without the set-up's frames.
[[gnu::noinline]] void timedFrame(BattleField& field) {
    field.app.step();
}

void runFrames(benchmark::State& state, int coins) {
    BattleField field(coins);
    std::size_t bullets = 0;
    long frames = 0;
    bench::checkSteadyFrames(state, kAllowedAllocations, [&] { field.app.step(); });
    for (auto _ : state) {
        timedFrame(field);
        bullets += field.game->bullets.size();
        ++frames;
    }
    state.counters["coins"] = static_cast<double>(field.game->golds.size());
    state.counters["bullets"] = static_cast<double>(bullets) / static_cast<double>(frames);
    state.counters["drawn"] = static_cast<double>(field.app.lastDrawList().commands.size());
}

// One frame of play: ten monsters, eight heroes firing, 30 coins on the field.
void BM_BattleFrame(benchmark::State& state) {
    runFrames(state, 30);
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);

// The same frame as the coins pile up.
void BM_BattleFrameByCoins(benchmark::State& state) {
    runFrames(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_BattleFrameByCoins)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
