#pragma once
// A headless engine with one running scene, for the engine's own tests.
#include <gtest/gtest.h>

#include "engine/scene.h"
#include "headless/headless_app.h"

class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        scene = eng::Scene::create();
        app.director().runWithScene(scene);
        app.step();  // the scene enters at the start of the first frame
    }

    eng::headless::HeadlessApp app;
    eng::Scene* scene = nullptr;  // kept alive by the Director
};
