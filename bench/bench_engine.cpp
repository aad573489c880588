#include <benchmark/benchmark.h>

#include "engine/actions_interval.h"
#include "engine/director.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "engine/scheduler.h"
#include "engine/sprite.h"
#include "engine/touch.h"
#include "headless/headless_app.h"

namespace {

struct Ticking : eng::Node {
    float seconds = 0;
    void update(float dt) override { seconds += dt; }
};

// A busy screen: a few thousand nodes in groups, one in four with a per-frame update, the rest
// sprites of one sheet, under colour layers. With `moving`, every group turns and every child
// slides to and fro.
void fillBusyScreen(eng::Scene* scene, int nodes, bool moving = true) {
    static const eng::SpriteFrame frame{"bench.png", "Img_UI/bench.png", eng::Rect(0, 0, 16, 16)};
    const int groups = nodes / 10;
    for (int g = 0; g < groups; ++g) {
        eng::Node* group = eng::LayerColor::create(eng::Color4B(10, 20, 30, 128), 50, 50);
        group->setPosition(float(g % 36) * 20, float(g / 36) * 20);
        if (moving) group->runAction(eng::RepeatForever::create(eng::RotateBy::create(2, 360)));
        scene->addChild(group, g % 7);
        for (int i = 0; i < 9; ++i) {
            eng::Node* child = nullptr;
            if (i % 4 == 0) {
                child = eng::adoptObject(new Ticking(), [](eng::Node& n) { return n.init(); });
                child->scheduleUpdate();
            } else {
                child = eng::Sprite::createWithSpriteFrame(frame);
            }
            child->setPosition(float(i) * 3, 0);
            if (moving) {
                child->runAction(eng::RepeatForever::create(eng::Sequence::create(
                    eng::MoveBy::create(0.5f, {5, 0}), eng::MoveBy::create(0.5f, {-5, 0}))));
            }
            group->addChild(child, i - 4);
        }
    }
}

// One frame of the busy screen.
void BM_NodeTreeUpdate(benchmark::State& state) {
    eng::headless::HeadlessApp app;
    eng::Scene* scene = eng::Scene::create();
    app.director().runWithScene(scene);
    fillBusyScreen(scene, static_cast<int>(state.range(0)));
    app.step();
    for (auto _ : state) app.step();
    state.counters["nodes"] = double(state.range(0) / 10 * 10);
    state.counters["drawn"] = double(app.lastDrawList().commands.size());
}
BENCHMARK(BM_NodeTreeUpdate)->Arg(3000)->Unit(benchmark::kMicrosecond);

// The frame work of the same screen alone (actions stepped, updates called), without the
// visit: the scheduler's share of the frame.
void BM_SchedulerTick(benchmark::State& state) {
    eng::headless::HeadlessApp app;
    eng::Scene* scene = eng::Scene::create();
    app.director().runWithScene(scene);
    fillBusyScreen(scene, static_cast<int>(state.range(0)));
    app.step();
    eng::Scheduler& scheduler = app.director().getScheduler();
    for (auto _ : state) scheduler.tick(1.0f / 60);
    state.counters["registered"] = double(scheduler.registeredCount());
}
BENCHMARK(BM_SchedulerTick)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

// The visit alone of the same screen standing still, into the Director's reused draw list: the
// drawing cost of nodes that did not move.
void BM_NodeTreeVisit(benchmark::State& state) {
    eng::headless::HeadlessApp app;
    eng::Scene* scene = eng::Scene::create();
    app.director().runWithScene(scene);
    fillBusyScreen(scene, static_cast<int>(state.range(0)), false);
    app.step();
    for (auto _ : state) {
        app.director().visitScene();
        benchmark::DoNotOptimize(app.director().getDrawList().commands.data());
    }
    state.counters["nodes"] = double(state.range(0) / 10 * 10);
    state.counters["drawn"] = double(app.director().getDrawList().commands.size());
}
BENCHMARK(BM_NodeTreeVisit)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

// The same, with one sprite moving every frame: the groups around it stand still.
void BM_NodeTreeVisitOneMoving(benchmark::State& state) {
    eng::headless::HeadlessApp app;
    eng::Scene* scene = eng::Scene::create();
    app.director().runWithScene(scene);
    fillBusyScreen(scene, static_cast<int>(state.range(0)), false);
    app.step();
    eng::Node* moving = scene->getChildren().front()->getChildren().back();
    float x = 0;
    for (auto _ : state) {
        moving->setPositionX(x = x > 10 ? 0 : x + 1);
        app.director().visitScene();
        benchmark::DoNotOptimize(app.director().getDrawList().commands.data());
    }
    state.counters["drawn"] = double(app.director().getDrawList().commands.size());
}
BENCHMARK(BM_NodeTreeVisitOneMoving)->Arg(3000)->Unit(benchmark::kMicrosecond);

// A tap on the busy screen under a bar of buttons and a closed panel full of them: every
// listener that can hear is asked (none claims). The field itself has no listeners.
void BM_TouchBegan(benchmark::State& state) {
    eng::headless::HeadlessApp app;
    eng::Scene* scene = eng::Scene::create();
    app.director().runWithScene(scene);
    fillBusyScreen(scene, static_cast<int>(state.range(0)), false);
    int asked = 0;
    const auto button = [&asked](eng::Node* parent, int i) {
        eng::Node* node = eng::Node::create();
        node->setPosition(float(i) * 30, 0);
        eng::TouchListener* listener = eng::TouchListener::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [&asked](eng::Touch&) { return ++asked < 0; };
        node->addTouchListener(listener);
        parent->addChild(node);
    };
    eng::Node* bar = eng::Node::create();
    eng::Node* panel = eng::Node::create();
    for (int i = 0; i < 20; ++i) button(bar, i);
    for (int i = 0; i < 100; ++i) button(panel, i);
    panel->setVisible(false);
    scene->addChild(bar, 10);
    scene->addChild(panel, 11);
    app.step();
    eng::TouchDispatcher& touches = app.director().getTouchDispatcher();
    for (auto _ : state) {
        touches.dispatch(eng::TouchPhase::Began, 0, {300, 300}, scene);
        touches.dispatch(eng::TouchPhase::Ended, 0, {300, 300}, scene);
    }
    state.counters["asked"] = benchmark::Counter(asked, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TouchBegan)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
