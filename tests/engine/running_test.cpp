// Frame work (updates, timers, actions) runs only while a node is in the running scene, and
// the scene stack and the frame loop decide which scene that is.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/actions_instant.h"
#include "engine/actions_interval.h"
#include "engine/scene.h"
#include "engine_fixture.h"

namespace {

using eng::Node;
using eng::Scene;

class Counting : public Node {
public:
    static Counting* create() { return eng::createObject<Counting>(); }
    void update(float dt) override {
        ++updates;
        seconds += dt;
    }
    void onEnter() override {
        Node::onEnter();
        ++entries;
    }
    void onExit() override {
        Node::onExit();
        ++exits;
    }
    int updates = 0, entries = 0, exits = 0;
    double seconds = 0;
};

// Sets everything going on a node: an update, a repeating timer and a move.
Counting* busyNode(int& timerFires) {
    Counting* node = Counting::create();
    node->scheduleUpdate();
    node->schedule([&timerFires](float) { ++timerFires; }, 0.0f, "every frame");
    node->runAction(eng::MoveBy::create(10, {600, 0}));
    return node;
}

using Running = EngineTest;

TEST_F(Running, ANodeBuiltButNotInTheRunningSceneDoesNotRun) {
    int fires = 0;
    eng::RefPtr<Counting> node(busyNode(fires));
    app.step(30);
    EXPECT_EQ(node->updates, 0);
    EXPECT_EQ(fires, 0);
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_FALSE(node->isRunning());

    scene->addChild(node.get());
    EXPECT_TRUE(node->isRunning());
    app.step(30);
    EXPECT_EQ(node->updates, 30);
    EXPECT_EQ(fires, 30);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3);  // half a second of 60 units a second

    // Off the scene it stops, and keeps its work; back on it goes on where it was.
    node->removeFromParent(false);
    app.step(30);
    EXPECT_EQ(node->updates, 30);
    EXPECT_EQ(fires, 30);
    scene->addChild(node.get());
    app.step(30);
    EXPECT_EQ(node->updates, 60);
    EXPECT_NEAR(node->getPositionX(), 60.0f, 1e-3);
}

TEST_F(Running, ANodeInASceneThatIsNotRunningWaitsForItsScene) {
    int fires = 0;
    eng::RefPtr<Scene> next(Scene::create());
    Node* holder = Node::create();
    next->addChild(holder);
    Counting* node = busyNode(fires);
    holder->addChild(node);
    app.step(5);
    EXPECT_EQ(node->updates, 0);

    app.director().replaceScene(next.get());
    EXPECT_EQ(node->entries, 0);  // the change waits for the next frame
    app.step();
    EXPECT_EQ(node->entries, 1);
    EXPECT_EQ(node->updates, 1);
}

TEST_F(Running, RemovingWithCleanupDropsTheWorkAndPauseHoldsIt) {
    int fires = 0;
    eng::RefPtr<Counting> node(busyNode(fires));
    scene->addChild(node.get());
    node->pause();
    app.step(10);
    EXPECT_EQ(node->updates, 0);
    EXPECT_EQ(fires, 0);
    node->resume();
    app.step(10);
    EXPECT_EQ(node->updates, 10);

    node->removeFromParent();  // with clean-up
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(node->isScheduled("every frame"));
    EXPECT_FALSE(node->isUpdateScheduled());
    scene->addChild(node.get());
    app.step(10);
    EXPECT_EQ(node->updates, 10);
    EXPECT_EQ(fires, 10);
}

TEST_F(Running, TimersFireOnTimeAndOneShotsOnce) {
    Node* node = Node::create();
    scene->addChild(node);
    int frame = 0;
    std::vector<int> onceAt, everySecondAt;
    node->scheduleOnce([&](float) { onceAt.push_back(frame); }, 3.0f, "once");
    node->schedule([&](float) { everySecondAt.push_back(frame); }, 1.0f, "second");
    for (frame = 1; frame <= 300; ++frame) app.step();
    EXPECT_EQ(onceAt, std::vector<int>{180});  // 3 s at 60 frames a second
    EXPECT_EQ(everySecondAt, (std::vector<int>{60, 120, 180, 240, 300}));
    EXPECT_FALSE(node->isScheduled("once"));

    // Scheduling under the same key replaces; unschedule stops it.
    node->schedule([&](float) { everySecondAt.push_back(-1); }, 0.5f, "second");
    app.step(30);
    EXPECT_EQ(everySecondAt.back(), -1);
    node->unschedule("second");
    app.step(120);
    EXPECT_EQ(everySecondAt.size(), 6u);
}

TEST_F(Running, ATimerMayUnscheduleItselfAndRemoveItsNode) {
    Node* node = Node::create();
    scene->addChild(node);
    int fires = 0;
    node->schedule(
        [&, node](float) {
            ++fires;
            node->unschedule("self");
            node->removeFromParent();  // the last reference goes with it
        },
        0.0f, "self");
    app.step(3);
    EXPECT_EQ(fires, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(Running, AnUpdateThatRemovesItsOwnNodeIsSafe) {
    struct SelfRemoving : Node {
        void update(float) override {
            removeFromParent();  // the last reference goes with it
            setName("left");     // still alive to the end of its turn
        }
    };
    Node* node = eng::adoptObject(new SelfRemoving(), [](Node& n) { return n.init(); });
    node->scheduleUpdate();
    scene->addChild(node);
    app.step(2);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(Running, ParentsUpdateBeforeTheirChildrenInEntryOrder) {
    std::vector<std::string> order;
    struct Recorder : Node {
        std::vector<std::string>* order = nullptr;
        void update(float) override { order->push_back(getName()); }
    };
    auto make = [&](const std::string& name) {
        auto* n = eng::adoptObject(new Recorder(), [](Node& x) { return x.init(); });
        n->order = &order;
        n->setName(name);
        n->scheduleUpdate();
        return n;
    };
    Node* parent = make("parent");
    parent->addChild(make("child"), -1);
    scene->addChild(parent);
    scene->addChild(make("sibling"));
    app.step();
    EXPECT_EQ(order, (std::vector<std::string>{"parent", "child", "sibling"}));
}

// The scheduler keeps what each node has to do beside its list; every change of a node's work
// must show in the same frame when it comes from a node stepped before it.
TEST_F(Running, WorkChangedByAnEarlierNodeCountsInTheSameFrame) {
    struct Case {
        const char* change;
        void (*apply)(Counting& node, int& fires);
        bool startPaused;
        int updates, fires;
        bool moved;
    };
    const Case cases[] = {
        {"nothing", [](Counting&, int&) {}, false, 1, 1, true},
        {"pause", [](Counting& n, int&) { n.pause(); }, false, 0, 0, false},
        {"resume", [](Counting& n, int&) { n.resume(); }, true, 1, 1, true},
        {"unscheduleUpdate", [](Counting& n, int&) { n.unscheduleUpdate(); }, false, 0, 1, true},
        {"unschedule", [](Counting& n, int&) { n.unschedule("every frame"); }, false, 1, 0, true},
        {"unscheduleAllCallbacks", [](Counting& n, int&) { n.unscheduleAllCallbacks(); }, false, 1,
         0, true},
        {"stopAllActions", [](Counting& n, int&) { n.stopAllActions(); }, false, 1, 1, false},
        {"cleanup", [](Counting& n, int&) { n.cleanup(); }, false, 0, 0, false},
        {"all dropped, then an update",
         [](Counting& n, int&) {
             n.cleanup();
             n.scheduleUpdate();
         },
         false, 1, 0, false},
        {"all dropped, then a timer",
         [](Counting& n, int& fires) {
             n.cleanup();
             n.schedule([](float) {}, 0, "other");
             n.schedule([&fires](float) { ++fires; }, 0, "other");  // replaces it
         },
         false, 0, 1, false},
        {"all dropped, then a move",
         [](Counting& n, int&) {
             n.cleanup();
             n.runAction(eng::MoveBy::create(1, {60, 0}));
         },
         false, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        int fires = 0;
        Node* first = Node::create();
        first->scheduleUpdate();  // so that it is registered, and stepped, first
        Counting* second = busyNode(fires);
        scene->addChild(first);
        scene->addChild(second);
        if (c.startPaused) second->pause();
        app.step();  // both registered, in this order
        const int updatesBefore = second->updates, firesBefore = fires;
        const float xBefore = second->getPositionX();
        first->runAction(eng::CallFunc::create([&] { c.apply(*second, fires); }));
        app.step();
        EXPECT_EQ(second->updates - updatesBefore, c.updates);
        EXPECT_EQ(fires - firesBefore, c.fires);
        EXPECT_EQ(second->getPositionX() != xBefore, c.moved);

        // A node left with nothing to do leaves the scheduler, and joins again with new work.
        first->cleanup();
        second->cleanup();
        second->resume();
        app.step();
        EXPECT_EQ(app.director().getScheduler().registeredCount(), 0u);
        second->scheduleUpdate();
        app.step();
        EXPECT_EQ(second->updates - updatesBefore, c.updates + 1);
        scene->removeAllChildren();
    }
}

// Each pass finds the nodes it calls through what the scheduler keeps of every entry's work, and
// that is made again when entries close up after nodes left. Many nodes (more than one word of
// 64), some leaving, some paused, some joining: every frame each running, unpaused node is
// updated and moved exactly once, in the order they joined, as a plain count says; also after a
// second round leaves, while the first round's entries may not have closed up yet.
TEST_F(Running, EveryDueNodeIsCalledOnceAfterNodesLeaveAndJoin) {
    struct Case {
        const char* change;
        bool (*leaves)(int i);
        bool (*pauses)(int i);
    };
    const Case cases[] = {
        {"none", [](int) { return false; }, [](int) { return false; }},
        {"the first", [](int i) { return i == 0; }, [](int) { return false; }},
        {"the last", [](int i) { return i == 149; }, [](int) { return false; }},
        {"one word's end and the next's start", [](int i) { return i == 63 || i == 64; },
         [](int) { return false; }},
        {"every third, every fifth paused", [](int i) { return i % 3 == 0; },
         [](int i) { return i % 5 == 0; }},
        {"all of the first word", [](int i) { return i < 64; }, [](int i) { return i > 140; }},
        {"all but one", [](int i) { return i != 100; }, [](int) { return false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        std::vector<int> order;
        std::vector<eng::RefPtr<Counting>> nodes;  // kept after they leave, to look at
        for (int i = 0; i < 150; ++i) {
            Counting* node = Counting::create();
            if (i % 2 == 0) node->scheduleUpdate();
            if (i % 3 != 2) node->runAction(eng::MoveBy::create(10, {60, 0}));
            node->runAction(eng::RepeatForever::create(
                eng::Sequence::create(eng::CallFunc::create([&order, i] { order.push_back(i); }),
                                      eng::DelayTime::create(0))));
            scene->addChild(node);
            nodes.emplace_back(node);
        }
        app.step();
        std::vector<bool> runs(nodes.size(), true);
        for (int i = 0; i < 150; ++i) {
            if (c.leaves(i)) {
                nodes[i]->removeFromParent();
                runs[i] = false;
            } else if (c.pauses(i)) {
                nodes[i]->pause();
                runs[i] = false;
            }
        }
        // A node joining now goes after the others.
        Counting* late = Counting::create();
        late->scheduleUpdate();
        scene->addChild(late);
        for (int frame = 0; frame < 3; ++frame) {
            // More leave while the holes of the first ones may still be open.
            for (int i = 0; frame == 1 && i < 150; ++i) {
                if (runs[i] && i % 4 == 1) {
                    nodes[i]->removeFromParent();
                    runs[i] = false;
                }
            }
            std::vector<int> updatesBefore, expectedOrder;
            std::vector<float> xBefore;
            for (int i = 0; i < 150; ++i) {
                updatesBefore.push_back(nodes[i]->updates);
                xBefore.push_back(nodes[i]->getPositionX());
                if (runs[i]) expectedOrder.push_back(i);
            }
            const int lateBefore = late->updates;
            order.clear();
            app.step();
            EXPECT_EQ(order, expectedOrder) << "frame " << frame;
            EXPECT_EQ(late->updates, lateBefore + 1);
            for (int i = 0; i < 150; ++i) {
                const bool updates = runs[i] && i % 2 == 0;
                const bool moves = runs[i] && i % 3 != 2;
                EXPECT_EQ(nodes[i]->updates - updatesBefore[i], updates ? 1 : 0) << i;
                EXPECT_EQ(nodes[i]->getPositionX() != xBefore[i], moves) << i;
            }
        }
        scene->removeAllChildren();
    }
}

// Joining and leaving the running scene and the cleanup go through the whole subtree, parent
// before children, whatever its shape: a leaf, one child (a coin and its picture), more
// children than fit on the stack, work only far below nodes that never had any. A node may take
// itself off its parent while it leaves: it lives to the end of its call and the walk goes on.
class Logging : public Node {
public:
    bool init(std::vector<std::string>& log, std::string name) {
        log_ = &log;
        name_ = std::move(name);
        return Node::init();
    }
    void onEnter() override {
        log_->push_back(name_ + " enters");
        Node::onEnter();
    }
    void onExit() override {
        log_->push_back(name_ + " leaves");
        Node::onExit();
        if (leaveParent) removeFromParent(true);
    }
    void cleanup() override {
        log_->push_back(name_ + " cleans up");
        Node::cleanup();
    }
    bool leaveParent = false;

private:
    std::vector<std::string>* log_ = nullptr;
    std::string name_;
};

TEST_F(Running, EntryExitAndCleanupReachEveryNodeOfASubtreeInOrder) {
    struct Case {
        const char* shape;
        std::vector<int> parents;  // of each node after the first (the root), by index
        std::vector<int> busy;     // nodes given an update, a timer and a move
        int leaving = -1;          // a node that takes itself off its parent as it leaves
    };
    const Case cases[] = {
        {"a leaf", {}, {0}},
        {"a leaf that never had work", {}, {}},
        {"one child", {0}, {1}},
        {"one child that takes itself off as it leaves", {0}, {1}, 1},
        {"a chain, work at its end only", {0, 1, 2}, {3}},
        {"ten children, every other busy", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 3, 5, 7, 9}},
        {"ten children, the first takes itself off", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {2}, 1},
        {"two branches", {0, 1, 1, 0, 4}, {0, 2, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        std::vector<std::string> log;
        std::vector<eng::RefPtr<Logging>> nodes;
        int fires = 0;
        const int count = static_cast<int>(c.parents.size()) + 1;
        for (int i = 0; i < count; ++i) {
            nodes.emplace_back(eng::createObject<Logging>(log, std::to_string(i)));
            if (i > 0) nodes[c.parents[i - 1]]->addChild(nodes[i].get());
        }
        for (int i : c.busy) {
            nodes[i]->scheduleUpdate();
            nodes[i]->schedule([&fires](float) { ++fires; }, 0.0f, "every frame");
            nodes[i]->runAction(eng::MoveBy::create(10, {600, 0}));
        }
        if (c.leaving >= 0) nodes[c.leaving]->leaveParent = true;
        // Parent before children, in drawing order: the order the nodes were made in here.
        const auto walk = [&](const char* what) {
            std::vector<std::string> order;
            for (int i = 0; i < count; ++i) order.push_back(std::to_string(i) + what);
            return order;
        };

        scene->addChild(nodes[0].get());
        EXPECT_EQ(log, walk(" enters"));
        app.step();
        EXPECT_EQ(fires, static_cast<int>(c.busy.size()));
        for (int i : c.busy) EXPECT_NE(nodes[i]->getPositionX(), 0) << i;

        log.clear();
        scene->removeChild(nodes[0].get(), true);
        std::vector<std::string> expected = walk(" leaves");
        std::vector<std::string> cleanups = walk(" cleans up");
        // The node that left its parent was cleaned up then, and so is not in its old tree's.
        if (c.leaving >= 0) {
            expected.insert(expected.begin() + c.leaving + 1, cleanups[c.leaving]);
            cleanups.erase(cleanups.begin() + c.leaving);
        }
        expected.insert(expected.end(), cleanups.begin(), cleanups.end());
        EXPECT_EQ(log, expected);
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE(i);
            EXPECT_FALSE(nodes[i]->isRunning());
            EXPECT_EQ(nodes[i]->getNumberOfRunningActions(), 0u);
            EXPECT_FALSE(nodes[i]->isScheduled("every frame"));
            EXPECT_FALSE(nodes[i]->isUpdateScheduled());
        }
        if (c.leaving >= 0) {
            EXPECT_EQ(nodes[c.leaving]->getParent(), nullptr);
            EXPECT_EQ(nodes[c.leaving]->getReferenceCount(), 1);  // only this test holds it
        }
        app.step();
        EXPECT_EQ(fires, static_cast<int>(c.busy.size()));
        EXPECT_EQ(app.director().getScheduler().registeredCount(), 0u);
    }
}

// --- scene stack and frame loop ---------------------------------------------------------------

class SceneStack : public ::testing::Test {
protected:
    Counting* sceneChild(Scene* s) {
        Counting* c = Counting::create();
        c->scheduleUpdate();
        s->addChild(c);
        return c;
    }

    eng::headless::HeadlessApp app;
};

TEST_F(SceneStack, ReplacePushAndPopSwitchScenesAtTheNextFrame) {
    eng::Director& director = app.director();
    Scene* first = Scene::create();
    Counting* a = sceneChild(first);
    eng::RefPtr<Scene> keepFirst(first);
    director.runWithScene(first);
    EXPECT_EQ(director.getRunningScene(), nullptr);
    app.step();
    EXPECT_EQ(director.getRunningScene(), first);
    EXPECT_EQ(a->updates, 1);

    Scene* second = Scene::create();
    Counting* b = sceneChild(second);
    director.pushScene(second);
    app.step();
    EXPECT_EQ(director.getRunningScene(), second);
    EXPECT_EQ(a->exits, 1);  // the scene below has left: it stops
    EXPECT_EQ(a->updates, 1);
    EXPECT_EQ(b->updates, 1);
    EXPECT_EQ(director.getSceneCount(), 2u);

    director.popScene();
    app.step();
    EXPECT_EQ(director.getRunningScene(), first);
    EXPECT_EQ(a->entries, 2);
    EXPECT_EQ(a->updates, 2);

    Scene* third = Scene::create();
    eng::RefPtr<Scene> watchThird(third);
    director.replaceScene(third);
    app.step();
    EXPECT_EQ(director.getRunningScene(), third);
    EXPECT_EQ(director.getSceneCount(), 1u);
    EXPECT_EQ(keepFirst->getReferenceCount(), 1);  // only ours is left
    EXPECT_EQ(a->exits, 2);
}

TEST_F(SceneStack, EndExitsAndReleasesEveryScene) {
    eng::Director& director = app.director();
    Scene* first = Scene::create();
    Counting* a = sceneChild(first);
    eng::RefPtr<Counting> watch(a);
    director.runWithScene(first);
    app.step();
    director.pushScene(Scene::create());
    director.end();
    EXPECT_FALSE(director.isEnded());
    app.step();
    EXPECT_TRUE(director.isEnded());
    EXPECT_EQ(director.getRunningScene(), nullptr);
    EXPECT_EQ(director.getSceneCount(), 0u);
    EXPECT_EQ(watch->getParent(), nullptr);  // its scene is gone
    EXPECT_EQ(watch->getReferenceCount(), 1);
    app.step(10);
    EXPECT_EQ(a->updates, 1);
}

TEST_F(SceneStack, PoppingTheLastSceneEnds) {
    app.director().runWithScene(Scene::create());
    app.step();
    app.director().popScene();
    app.step();
    EXPECT_TRUE(app.director().isEnded());
}

TEST_F(SceneStack, StoppedAnimationNeitherUpdatesNorDrawsNorSwitchesScenes) {
    eng::Director& director = app.director();
    Scene* first = Scene::create();
    Counting* a = sceneChild(first);
    director.runWithScene(first);
    app.step();
    const long drawn = app.renderer().framesRendered;

    director.stopAnimation();
    Scene* second = Scene::create();
    director.replaceScene(second);
    app.step(20);
    EXPECT_EQ(a->updates, 1);
    EXPECT_EQ(app.renderer().framesRendered, drawn);
    EXPECT_EQ(director.getRunningScene(), first);

    director.startAnimation();
    app.step();
    EXPECT_EQ(director.getRunningScene(), second);
    EXPECT_EQ(app.renderer().framesRendered, drawn + 1);
}

TEST_F(SceneStack, AReplacedRunningSceneMayBeRunAgainAndGoesOn) {
    // Cached screens are left and entered again; their work must survive the round trip.
    eng::Director& director = app.director();
    eng::RefPtr<Scene> cached(Scene::create());
    Counting* a = sceneChild(cached.get());
    director.runWithScene(cached.get());
    app.step();
    director.replaceScene(Scene::create());
    app.step(5);
    director.replaceScene(cached.get());
    app.step(5);
    EXPECT_EQ(a->updates, 6);
}

}  // namespace
