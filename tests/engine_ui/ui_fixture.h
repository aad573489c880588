#pragma once
// A headless engine whose content root is the small fixture folder next to these tests, with
// its sheet loaded and one running scene.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "engine/layout/layout_loader.h"
#include "engine/scene.h"
#include "headless/headless_app.h"

inline std::string fixturesDir() {
    return (std::filesystem::path(__FILE__).parent_path() / "fixtures").string();
}

class UiTest : public ::testing::Test {
protected:
    explicit UiTest(const std::string& contentRoot = fixturesDir())
        : app(eng::headless::HeadlessOptions{contentRoot}) {
        eng::layout::clearLayoutCache();
        app.director().getSpriteFrameCache().addSpriteFramesWithFile("ui.plist");
        scene = eng::Scene::create();
        app.director().runWithScene(scene);
        app.step();  // the scene enters at the start of the first frame
    }
    ~UiTest() override { eng::layout::clearLayoutCache(); }

    eng::headless::HeadlessApp app;
    eng::Scene* scene = nullptr;  // kept alive by the Director
};

// A content folder of its own, for tests that change files.
class ScratchFolder {
public:
    ScratchFolder() {
        std::random_device seed;
        root_ = std::filesystem::temp_directory_path() /
                ("engine-ui-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(root_);
    }
    ~ScratchFolder() { std::filesystem::remove_all(root_); }
    std::string root() const { return root_.string(); }
    void write(const std::string& path, const std::string& text) const {
        std::ofstream(root_ / path, std::ios::binary) << text;
    }

private:
    std::filesystem::path root_;
};
