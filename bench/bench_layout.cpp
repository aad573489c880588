#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "engine/autorelease_pool.h"
#include "engine/layout/layout_loader.h"
#include "engine/scene.h"
#include "headless/headless_app.h"
#include "toolkit/LayoutPool.h"

namespace {

// A panel-sized layout written to a scratch folder: `rows` rows of a button with a price
// label, two texts, a bar and a picture in a list, and a timeline that moves every row.
class ScratchLayout {
public:
    explicit ScratchLayout(int rows) {
        folder_ = std::filesystem::temp_directory_path() /
                  ("bench-layout-" + std::to_string(::getpid()) + "-" + std::to_string(rows));
        std::filesystem::create_directories(folder_);
        eng::layout::clearLayoutCache();
        nlohmann::json items = nlohmann::json::array();
        nlohmann::json tracks = nlohmann::json::array();
        for (int r = 0; r < rows; ++r) {
            const std::string row = "hero_" + std::to_string(r);
            items.push_back(
                {{"kind", "Panel"},
                 {"name", row},
                 {"size", {677, 220}},
                 {"children",
                  {{{"kind", "Text"}, {"name", "name"}, {"text", "Hero"}},
                   {{"kind", "Text"}, {"name", "level"}, {"text", "Lv.1"}},
                   {{"kind", "ImageView"}, {"name", "head"}},
                   {{"kind", "LoadingBar"},
                    {"name", "bar"},
                    {"image", {{"frame", "bar.png"}}},
                    {"percent", 40}},
                   {{"kind", "Button"},
                    {"name", "levelup_01"},
                    {"normal", {{"frame", "menu_levelup_01.png"}}},
                    {"children", {{{"kind", "Text"}, {"name", "Text_9"}, {"text", "100"}}}}}}}});
            tracks.push_back(
                {{"node", row + "/head"},
                 {"property", "position"},
                 {"keys",
                  {{{"frame", 0}, {"value", {0, 0}}}, {{"frame", 60}, {"value", {40, 10}}}}}});
        }
        const nlohmann::json file = {
            {"root",
             {{"kind", "ListView"},
              {"name", "hero_di"},
              {"size", {677, 900}},
              {"children", items}}},
            {"timeline",
             {{"animations", {{{"name", "animation0"}, {"start", 0}, {"end", 60}}}},
              {"tracks", tracks}}}};
        std::ofstream(folder_ / "panel.csb") << file.dump();
        std::ofstream(folder_ / "ui.plist") << R"({"image": "ui.png", "frames": {
            "bar.png": {"x": 0, "y": 0, "w": 200, "h": 20},
            "menu_levelup_01.png": {"x": 0, "y": 20, "w": 150, "h": 60}}})";
        // The engine reads a picture's size from its header alone.
        const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0,
                                     13,   'I', 'H', 'D', 'R',  0,    0,    1,    0, 0, 0,
                                     0,    128, 8,   6,   0,    0,    0,    0,    0, 0, 0};
        std::ofstream(folder_ / "ui.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png), sizeof png);
    }
    ~ScratchLayout() {
        eng::layout::clearLayoutCache();
        std::filesystem::remove_all(folder_);
    }
    std::string root() const { return folder_.string(); }

private:
    std::filesystem::path folder_;
};

// Reading and parsing a layout file (the first build of each layout while loading).
void BM_LayoutParse(benchmark::State& state) {
    ScratchLayout content(static_cast<int>(state.range(0)));
    eng::headless::HeadlessApp app({content.root()});
    app.director().getSpriteFrameCache().addSpriteFramesWithFile("ui.plist");
    for (auto _ : state) {
        eng::layout::clearLayoutCache();
        benchmark::DoNotOptimize(eng::layout::loadLayoutFile("panel.csb"));
    }
}
BENCHMARK(BM_LayoutParse)->Arg(9)->Arg(100);

// Building the node tree of a parsed (cached) layout.
void BM_LayoutBuild(benchmark::State& state) {
    ScratchLayout content(static_cast<int>(state.range(0)));
    eng::headless::HeadlessApp app({content.root()});
    app.director().getSpriteFrameCache().addSpriteFramesWithFile("ui.plist");
    eng::layout::loadLayoutFile("panel.csb");
    for (auto _ : state) {
        eng::AutoreleasePool pool;
        benchmark::DoNotOptimize(eng::layout::createNode("panel.csb"));
    }
}
BENCHMARK(BM_LayoutBuild)->Arg(9)->Arg(100);

// The scratch layout's content in a headless app with a running scene.
struct ScratchScene {
    explicit ScratchScene(int rows) : content(rows), app({content.root()}) {
        app.director().getSpriteFrameCache().addSpriteFramesWithFile("ui.plist");
        scene = eng::Scene::create();
        app.director().runWithScene(scene);
    }
    ScratchLayout content;
    eng::headless::HeadlessApp app;
    eng::Scene* scene = nullptr;
};

// One frame of a looping timeline that moves one node per row.
void BM_TimelineStep(benchmark::State& state) {
    ScratchScene ui(static_cast<int>(state.range(0)));
    eng::Node* panel = eng::layout::createNode("panel.csb");
    eng::Timeline* timeline = eng::layout::createTimeline("panel.csb");
    ui.scene->addChild(panel);
    panel->runAction(timeline);
    timeline->play("animation0", true);
    for (auto _ : state) timeline->step(1.0f / 60);
}
BENCHMARK(BM_TimelineStep)->Arg(9)->Arg(100);

// A pooled tree's next life, as a damage number has it: taken again with its timeline run on it
// anew, played, put on the scene and taken off again with its actions cleaned up.
void BM_LayoutPoolTake(benchmark::State& state) {
    ScratchScene ui(static_cast<int>(state.range(0)));
    kt::LayoutPool pool("panel.csb");
    for (auto _ : state) {
        eng::AutoreleasePool frame;  // lets go of what the first take builds, as a frame does
        const kt::KeptLayout tree = pool.take();
        tree.timeline.play("animation0", false);
        ui.scene->addChild(tree.node.get());
        tree.node->removeFromParent(true);
    }
}
BENCHMARK(BM_LayoutPoolTake)->Arg(9)->Arg(100);

}  // namespace
