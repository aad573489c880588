/*
 * Runs engine actions on a node in a headless scene and checks the node after a counted number of
 * frames, 60 to the second, so a one-second action is half way after 30. The first tests cover
 * timing, sequences, repeats, end values, stopping, reversing and cloning. The later ones put
 * Probe actions on the node: they write their names into a shared list as they are stepped, and
 * one of them changes the node or its actions from inside its step. That list, compared frame by
 * frame, shows which actions the engine still stepped and in what order.
 */
#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/actions_ease.h"
#include "engine/actions_instant.h"
#include "engine/actions_interval.h"
#include "engine_fixture.h"
#include "support/log_capture.h"

namespace {

using namespace eng;

// The scene and app come from EngineTest. `node` is a plain pointer kept alive by the scene, so a
// test that takes it off the scene and goes on reading it must hold a RefPtr of its own.
class Actions : public EngineTest {
protected:
    Actions() {
        node = Node::create();
        scene->addChild(node);
    }
    Node* node = nullptr;
};

TEST_F(Actions, MoveToOverOneSecondEndsExactlyAtItsTargetOnTheSixtiethFrame) {
    node->setPosition(10, 20);
    node->runAction(MoveTo::create(1.0f, {710.3f, 1279.9f}));
    // At 1/60 s a frame, one second is up on frame 60, so after 59 the action still runs. The
    // exact comparison at the end demands the target itself, not start plus distance with its
    // rounding.
    app.step(59);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_NE(node->getPosition(), Vec2(710.3f, 1279.9f));
    app.step();
    EXPECT_EQ(node->getPosition(), Vec2(710.3f, 1279.9f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, SequenceFiresItsCallFuncOnceInOrderEvenOnALongFrame) {
    std::vector<std::string> events;
    node->runAction(Sequence::create(
        MoveBy::create(0.5f, {100, 0}), CallFunc::create([&] { events.push_back("moved"); }),
        DelayTime::create(0.5f), CallFunc::create([&] { events.push_back("waited"); })));
    app.step(30);
    EXPECT_EQ(events, std::vector<std::string>{"moved"});
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    app.step(60);
    EXPECT_EQ(events, (std::vector<std::string>{"moved", "waited"}));

    // One frame past the whole length still runs each part once, in order.
    events.clear();
    node->runAction(Sequence::create(CallFunc::create([&] { events.push_back("a"); }),
                                     MoveBy::create(0.2f, {0, 50}),
                                     CallFunc::create([&] { events.push_back("b"); })));
    // One 5 s frame covers the 0.2 s sequence many times over: both callbacks must still fire, and
    // the move must stop at 50 rather than overshoot.
    app.director().mainLoopStep(5.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"a", "b"}));
    EXPECT_FLOAT_EQ(node->getPositionY(), 50);
}

TEST_F(Actions, SpawnRunsTogetherAndRepeatCountsItsRounds) {
    int rounds = 0;
    node->runAction(Spawn::create(MoveBy::create(1.0f, {60, 0}), FadeTo::create(0.5f, 0)));
    node->runAction(Repeat::create(
        Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { ++rounds; })), 3));
    // After 30 frames the fade is done, the move is half way and two rounds of 0.25 s have ended,
    // on frames 15 and 30. The third ends on frame 45, well before the second check.
    app.step(30);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    EXPECT_EQ(rounds, 2);
    app.step(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, RepeatForeverCarriesTheTimePastEachEnd) {
    node->runAction(RepeatForever::create(MoveBy::create(0.5f, {10, 0})));
    app.step(150);  // five rounds of 10
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAllActions();
    app.step(30);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
}

// Each basic action at its half-way point and its end, from a known start.
struct HalfAndEnd {
    const char* name;
    std::function<Action*()> make;
    std::function<float(Node*)> read;
    // `half` is compared within 0.51, which leaves room for properties stored as whole numbers:
    // FadeIn from 200 to 255 is at 227.5 half way and is listed as 228. `end` must match to float
    // precision.
    float half, end;
};

class BasicActions : public Actions, public ::testing::WithParamInterface<HalfAndEnd> {};

TEST_P(BasicActions, ReachHalfWayAndThenTheirEnd) {
    const HalfAndEnd& c = GetParam();
    // The table's figures are worked out from these starting values. Rotation 350 matters for
    // RotateTo: going to 10 the short way is +20, which ends at 370, where the plain difference
    // would turn back by 340.
    node->setPosition(100, 100);
    node->setScale(2);
    node->setRotation(350);
    node->setOpacity(200);
    node->setColor({0, 100, 200});
    node->runAction(c.make());
    app.step(30);
    EXPECT_NEAR(c.read(node), c.half, 0.51f) << c.name;
    app.step(30);
    EXPECT_FLOAT_EQ(c.read(node), c.end) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BasicActions,
    ::testing::Values(HalfAndEnd{"MoveBy",
                                 [] {
                                     return MoveBy::create(1, {-50, 0});
                                 },
                                 [](Node* n) { return n->getPositionX(); }, 75, 50},
                      HalfAndEnd{"JumpBy",
                                 [] {
                                     // Half way through one jump is its top: 100 + 20 / 2 + 40 =
                                     // 150. At the end only the 20 of the move remains, giving
                                     // 120.
                                     return JumpBy::create(1, {0, 20}, 40, 1);
                                 },
                                 [](Node* n) { return n->getPositionY(); }, 150, 120},
                      HalfAndEnd{"JumpTo",
                                 [] {
                                     return JumpTo::create(1, {300, 100}, 40, 2);
                                 },
                                 [](Node* n) { return n->getPositionX(); }, 200, 300},
                      HalfAndEnd{"ScaleTo", [] { return ScaleTo::create(1, 4); },
                                 [](Node* n) { return n->getScaleX(); }, 3, 4},
                      HalfAndEnd{"ScaleBy", [] { return ScaleBy::create(1, 1, 3); },
                                 [](Node* n) { return n->getScaleY(); }, 4, 6},
                      HalfAndEnd{"RotateTo takes the short way",
                                 [] { return RotateTo::create(1, 10); },
                                 [](Node* n) { return n->getRotation(); }, 360, 370},
                      HalfAndEnd{"RotateBy", [] { return RotateBy::create(1, -90); },
                                 [](Node* n) { return n->getRotation(); }, 305, 260},
                      HalfAndEnd{"FadeOut", [] { return FadeOut::create(1); },
                                 [](Node* n) { return float(n->getOpacity()); }, 100, 0},
                      HalfAndEnd{"FadeIn", [] { return FadeIn::create(1); },
                                 [](Node* n) { return float(n->getOpacity()); }, 228, 255},
                      HalfAndEnd{"TintTo", [] { return TintTo::create(1, 200, 0, 0); },
                                 [](Node* n) { return float(n->getColor().r); }, 100, 200},
                      HalfAndEnd{"EaseIn",
                                 [] {
                                     // Rate 2 squares the time: 0.5 becomes 0.25, so x is 100 + 25
                                     // = 125.
                                     return EaseIn::create(MoveBy::create(1, {100, 0}), 2);
                                 },
                                 [](Node* n) { return n->getPositionX(); }, 125, 200},
                      HalfAndEnd{"EaseOut",
                                 [] {
                                     // Here the power is inverted: 0.5 to the 1/2 is 0.7071, so x
                                     // is 170.71.
                                     return EaseOut::create(MoveBy::create(1, {100, 0}), 2);
                                 },
                                 [](Node* n) { return n->getPositionX(); }, 170.71f, 200},
                      HalfAndEnd{"EaseSineOut",
                                 [] {
                                     return EaseSineOut::create(MoveBy::create(1, {100, 0}));
                                 },
                                 [](Node* n) { return n->getPositionX(); }, 170.71f, 200},
                      HalfAndEnd{"EaseBackOut",
                                 [] {
                                     // The curve overshoots before it settles: half way it is
                                     // already at 1.0877 of the distance, past the end value of
                                     // 200.
                                     return EaseBackOut::create(MoveBy::create(1, {100, 0}));
                                 },
                                 [](Node* n) { return n->getPositionX(); }, 208.77f, 200}),
    [](const auto& info) {
        // GoogleTest wants only letters, digits and underscores in these names, so the RotateTo
        // case becomes RotateTo_takes_the_short_way. The cast is needed because isalnum is
        // undefined for negative char values.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(Actions, InstantActionsShowHidePlaceAndRemove) {
    node->runAction(Sequence::create(Hide::create(), Place::create({7, 8})));
    app.step();
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(7, 8));
    node->runAction(Show::create());
    app.step();
    EXPECT_TRUE(node->isVisible());

    RefPtr<Node> watch(node);
    node->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create()));
    app.step(6);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);  // removed with clean-up
}

TEST_F(Actions, StoppingFromInsideAnActionAndByTag) {
    int after = 0;
    // The callback stops the very sequence that is calling it, so the part behind it must not run,
    // in this frame or the next two.
    node->runAction(Sequence::create(CallFunc::create([&] { node->stopAllActions(); }),
                                     CallFunc::create([&] { ++after; })));
    app.step(3);
    EXPECT_EQ(after, 0);

    Action* tagged = MoveBy::create(1, {10, 0});
    tagged->setTag(5);
    node->runAction(tagged);
    node->runAction(MoveBy::create(1, {0, 10}));
    EXPECT_EQ(node->getActionByTag(5), tagged);
    node->stopActionByTag(5);
    EXPECT_EQ(node->getActionByTag(5), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // Reading the action after it was stopped works because no frame has passed since it was
    // created: the autorelease pool still holds it.
    EXPECT_EQ(tagged->getTarget(), nullptr);
}

TEST_F(Actions, ReverseAndClone) {
    LogCapture log;
    node->setPosition(0, 0);
    auto* there = MoveBy::create(0.5f, {40, 10});
    node->runAction(Sequence::create(there, there->reverse()));
    app.step(60);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));

    // An absolute move has no distance to turn round, so reverse() gives null, and a sequence
    // holding one such part gives null as a whole. Callers must check before use.
    EXPECT_EQ(MoveTo::create(1, {1, 1})->reverse(), nullptr);
    EXPECT_TRUE(log.contains("MoveTo has no reverse; use a \"By\" action"));
    EXPECT_EQ(Sequence::create(MoveBy::create(1, {}), MoveTo::create(1, {}))->reverse(), nullptr);

    // A clone runs on its own; the running original is refused a second target.
    auto* move = MoveBy::create(0.5f, {10, 0});
    node->runAction(move);
    Node* other = Node::create();
    scene->addChild(other);
    // An action has a single target. The refused call returns null and leaves the first run alone,
    // as the node's x of 10 shows later.
    EXPECT_EQ(other->runAction(move), nullptr);
    other->runAction(move->clone());
    app.step(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    EXPECT_FLOAT_EQ(other->getPositionX(), 10);
    EXPECT_TRUE(log.contains("runAction: the action already runs; run a clone() instead"));
}

TEST_F(Actions, MoveByAddsUpWithMovesMadeMeanwhile) {
    node->runAction(MoveBy::create(1, {60, 0}));
    app.step(30);
    // Half way x is 30; the jump makes it 1030 and the second half adds its 30 for 1060. An action
    // writing start plus progress would lose the 1000.
    node->setPositionX(node->getPositionX() + 1000);
    app.step(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 1060);
}

// An action that notes each of its steps and may do something to its node while stepped.
class Probe : public Action {
public:
    static Probe* create(std::string name, std::vector<std::string>& steps) {
        auto* probe = createObject<Probe>();
        probe->name_ = std::move(name);
        probe->steps_ = &steps;
        return probe;
    }
    bool init() { return true; }
    Probe* clone() const override { return nullptr; }
    Probe* reverse() const override { return nullptr; }
    void step(float) override {
        steps_->push_back(name_);
        // exchange empties onStep before the call, so the function runs once; held by the local
        // variable, it stays valid even if the probe is let go of meanwhile.
        if (std::function<void()> once = std::exchange(onStep, nullptr)) once();
    }
    bool isDone() const override { return done; }

    std::function<void()> onStep;  // the first step only
    bool done = false;

private:
    std::string name_;
    std::vector<std::string>* steps_ = nullptr;
};

struct WhileStepped {
    const char* what;
    // Done by B, the second of the node's actions A, B, C, on its first step.
    std::function<void(Node* node, Node* scene, Probe* a, Probe* b, Probe* c, Probe* d)> act;
    std::vector<std::string> firstFrame, secondFrame;  // the steps of each frame
};

class ActionsWhileStepped : public Actions, public ::testing::WithParamInterface<WhileStepped> {};

// A step may change the node's actions or the node itself; the frame goes on with what the
// node had at the start of its turn, as long as it runs and is not paused.
TEST_P(ActionsWhileStepped, TheFrameStepsWhatTheNodeHadAtTheStartOfItsTurn) {
    std::vector<std::string> steps;
    Probe* a = Probe::create("A", steps);
    Probe* b = Probe::create("B", steps);
    Probe* c = Probe::create("C", steps);
    Probe* d = Probe::create("D", steps);
    const RefPtr<Node> held(node);  // the node outlives the cases that let go of it
    const RefPtr<Probe> keepD(d);
    // The order of starting is the order of stepping, which puts A before B's change and C after
    // it.
    for (Probe* probe : {a, b, c}) node->runAction(probe);
    b->onStep = [&] { GetParam().act(node, scene, a, b, c, d); };
    app.step();
    EXPECT_EQ(steps, GetParam().firstFrame);
    steps.clear();
    app.step();
    EXPECT_EQ(steps, GetParam().secondFrame);
}

using Steps = std::vector<std::string>;

// A test's name made of the letters and digits of its case's `what`.
struct CaseName {
    // A template, since the two suites pass cases of different types. Two cases of one suite must
    // still differ once the spaces are dropped.
    template <class Info>
    std::string operator()(const Info& info) const {
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    }
};
// A has been stepped when B acts, so a change to it shows in the second frame. C is skipped at
// once if by its turn it is stopped, or the node is paused or off the scene. A newly started D
// waits for the next frame.
const WhileStepped kWhileStepped[] = {
    {"nothing", [](Node*, Node*, Probe*, Probe*, Probe*, Probe*) {}, Steps{"A", "B", "C"},
     Steps{"A", "B", "C"}},
    {"stops a later one",
     [](Node* node, Node*, Probe*, Probe*, Probe* c, Probe*) { node->stopAction(c); },
     Steps{"A", "B"}, Steps{"A", "B"}},
    {"stops an earlier one",
     [](Node* node, Node*, Probe* a, Probe*, Probe*, Probe*) { node->stopAction(a); },
     Steps{"A", "B", "C"}, Steps{"B", "C"}},
    {"stops itself",
     [](Node* node, Node*, Probe*, Probe* b, Probe*, Probe*) { node->stopAction(b); },
     Steps{"A", "B", "C"}, Steps{"A", "C"}},
    {"finishes", [](Node*, Node*, Probe*, Probe* b, Probe*, Probe*) { b->done = true; },
     Steps{"A", "B", "C"}, Steps{"A", "C"}},
    {"starts one", [](Node* node, Node*, Probe*, Probe*, Probe*, Probe* d) { node->runAction(d); },
     Steps{"A", "B", "C"}, Steps{"A", "B", "C", "D"}},
    {"stops all and starts one",
     [](Node* node, Node*, Probe*, Probe*, Probe*, Probe* d) {
         // C is gone before its turn and D wasn't there when the turn began, so the frame ends
         // after B and the next holds D alone.
         node->stopAllActions();
         node->runAction(d);
     },
     Steps{"A", "B"}, Steps{"D"}},
    {"stops a later one and starts it again",
     [](Node* node, Node*, Probe*, Probe*, Probe* c, Probe*) {
         // Unlike D, C was in the node's list when the turn began and is running again when it is
         // reached, so it is stepped in the same frame.
         node->stopAction(c);
         node->runAction(c);
     },
     Steps{"A", "B", "C"}, Steps{"A", "B", "C"}},
    {"pauses the node", [](Node* node, Node*, Probe*, Probe*, Probe*, Probe*) { node->pause(); },
     Steps{"A", "B"}, Steps{}},
    {"pauses and resumes the node",
     [](Node* node, Node*, Probe*, Probe*, Probe*, Probe*) {
         node->pause();
         node->resume();
     },
     Steps{"A", "B", "C"}, Steps{"A", "B", "C"}},
    {"takes the node off the scene",
     [](Node* node, Node*, Probe*, Probe*, Probe*, Probe*) { node->removeFromParent(false); },
     Steps{"A", "B"}, Steps{}},
    {"takes the node off with cleanup",
     [](Node* node, Node*, Probe*, Probe*, Probe*, Probe*) { node->removeFromParent(); },
     Steps{"A", "B"}, Steps{}},
    {"moves the node under another parent",
     [](Node* node, Node* scene, Probe*, Probe*, Probe*, Probe*) {
         // removeFromParent(false) keeps the actions, and the new parent is already in the scene,
         // so the node runs again by the time C is due.
         Node* other = Node::create();
         scene->addChild(other);
         node->removeFromParent(false);
         other->addChild(node);
     },
     Steps{"A", "B", "C"}, Steps{"A", "B", "C"}},
};
INSTANTIATE_TEST_SUITE_P(Cases, ActionsWhileStepped, ::testing::ValuesIn(kWhileStepped),
                         CaseName());

struct AloneCase {
    const char* what;
    // Done by B, the node's only action, on its second step (the autorelease pool has let go of
    // B by then: the node's list holds its last reference).
    std::function<void(Node* node, Probe* b, Probe* d)> act;
    // The acting frame holds one entry more than B's step: "B runs" or "B stopped", written by the
    // test after `act`.
    std::vector<std::string> actingFrame, nextFrame;  // the steps of each frame
    bool bRunsAfter;                                  // B is still the node's
};

class OnlyActionWhileStepped : public Actions, public ::testing::WithParamInterface<AloneCase> {};

// A node's only action is stepped without a copy of its list: whatever its step does to itself
// and its node, it lives to the end of the turn and the frames go on as with many actions.
TEST_P(OnlyActionWhileStepped, TheOnlyActionOfANodeLivesToTheEndOfItsTurn) {
    std::vector<std::string> steps;
    Probe* b = Probe::create("B", steps);
    Probe* d = Probe::create("D", steps);
    const RefPtr<Node> held(node);
    const RefPtr<Probe> keepD(d);
    node->runAction(b);
    // This plain frame comes before onStep is set, so that B acts in a frame it enters held by the
    // node's list alone.
    app.step();
    b->onStep = [&] {
        GetParam().act(node, b, d);
        steps.push_back(b->getTarget() == node ? "B runs" : "B stopped");  // B is touched after
    };
    steps.clear();
    app.step();
    EXPECT_EQ(steps, GetParam().actingFrame);
    steps.clear();
    app.step();
    EXPECT_EQ(steps, GetParam().nextFrame);
    // D counts only in the cases that started it, told by its target: "starts one" ends with 1 + 1
    // = 2, "finishes" with 0.
    EXPECT_EQ(node->getNumberOfRunningActions(),
              (GetParam().bRunsAfter ? 1u : 0u) + (d->getTarget() == node ? 1u : 0u));
}

// "finishes" still reads "B runs", since isDone takes effect only after the step returns; the next
// frame is empty.
const AloneCase kAloneCases[] = {
    {"nothing", [](Node*, Probe*, Probe*) {}, Steps{"B", "B runs"}, Steps{"B"}, true},
    {"stops itself", [](Node* node, Probe* b, Probe*) { node->stopAction(b); },
     Steps{"B", "B stopped"}, Steps{}, false},
    {"finishes", [](Node*, Probe* b, Probe*) { b->done = true; }, Steps{"B", "B runs"}, Steps{},
     false},
    {"starts one", [](Node* node, Probe*, Probe* d) { node->runAction(d); }, Steps{"B", "B runs"},
     Steps{"B", "D"}, true},
    {"stops all and starts one",
     [](Node* node, Probe*, Probe* d) {
         // This empties the list B is being stepped from and puts D into it: D must wait for the
         // next frame, not be taken for B's successor in this one.
         node->stopAllActions();
         node->runAction(d);
     },
     Steps{"B", "B stopped"}, Steps{"D"}, false},
    {"takes the node off with cleanup",
     [](Node* node, Probe*, Probe*) { node->removeFromParent(); }, Steps{"B", "B stopped"}, Steps{},
     false},
    {"pauses the node", [](Node* node, Probe*, Probe*) { node->pause(); }, Steps{"B", "B runs"},
     Steps{}, true},
};
INSTANTIATE_TEST_SUITE_P(Cases, OnlyActionWhileStepped, ::testing::ValuesIn(kAloneCases),
                         CaseName());

// The last reference to a node may go while one of its actions is stepped.
TEST_F(Actions, ANodeLetGoOfWhileItsActionIsSteppedGoesAfterTheStep) {
    std::vector<std::string> steps;
    Node* doomed = Node::create();
    scene->addChild(doomed);
    app.step();  // the autorelease pool lets go: the scene holds the last reference
    Probe* a = Probe::create("A", steps);
    Probe* b = Probe::create("B", steps);
    doomed->runAction(a);
    doomed->runAction(b);
    a->onStep = [&] {
        // Drops the scene's last reference during A's step. The node and A must last until the
        // step is over, as the next line still reads A; B is stopped before its turn. After the
        // frame `doomed` must not be read.
        doomed->removeFromParent();
        EXPECT_EQ(a->getTarget(), nullptr);  // stopped by the cleanup
    };
    app.step(2);
    EXPECT_EQ(steps, std::vector<std::string>{"A"});
}

}  // namespace
