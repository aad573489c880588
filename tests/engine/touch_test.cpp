/*
 * Plays touches into a small scene and checks which listeners hear them, and in what order.
 * Listeners append to a list named heard as they are called, and a test compares that list with
 * the expected sequence after driving the app through press, move, release or cancel. The first
 * fixture covers claiming, swallowing, visibility, pausing, fixed priorities and window scaling.
 * The second changes a tree in many ways and compares the dispatcher's order with a plain
 * recursive walk made by the test itself.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/touch.h"
#include "engine_fixture.h"

namespace {

using namespace eng;

// A square node whose listener claims touches inside it and logs what it hears.
class TouchDispatch : public EngineTest {
protected:
    // The centre is in the parent's space, and without a parent the node goes straight into the
    // scene. At {300, 300} in the scene the square spans 250 to 350 on both axes.
    Node* square(const std::string& name, Vec2 centre, int z, bool swallow,
                 Node* parent = nullptr) {
        Node* n = Node::create();
        n->setName(name);
        n->setContentSize({100, 100});
        n->setAnchorPoint({0.5f, 0.5f});
        n->setPosition(centre);
        TouchListener* l = TouchListener::create();
        l->setSwallowTouches(swallow);
        // The call is logged before the hit test, so a "began" entry means the node was asked, not
        // that it claimed the touch. The returned value is the claim.
        l->onTouchBegan = [this, n](Touch& t) {
            heard.push_back(n->getName() + " began");
            // Node space starts at the square's corner, not at its centre: a press at 310 on a
            // square centred at 300 gives 310 - 250 = 60, inside 0 to 100.
            const Vec2 p = n->convertTouchToNodeSpace(t);
            return Rect(0, 0, 100, 100).containsPoint(p);
        };
        l->onTouchMoved = [this, n](Touch&) { heard.push_back(n->getName() + " moved"); };
        l->onTouchEnded = [this, n](Touch&) { heard.push_back(n->getName() + " ended"); };
        l->onTouchCancelled = [this, n](Touch&) { heard.push_back(n->getName() + " cancelled"); };
        n->addTouchListener(l);
        (parent ? parent : scene)->addChild(n, z);
        return n;
    }

    // Shared by the listeners of a test and only ever appended to by them; a test with several
    // phases clears it in between.
    std::vector<std::string> heard;
};

TEST_F(TouchDispatch, TheNodeDrawnOnTopHearsFirstAndASwallowingClaimerKeepsTheTouch) {
    square("low", {300, 300}, 0, true);
    square("high", {300, 300}, 5, true);
    square("beside", {600, 600}, 9, true);
    app.press({310, 310});
    app.move({320, 320});
    app.release({320, 320});
    // "beside" is on top but the touch misses it; "high" claims and swallows.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"beside began", "high began", "high moved", "high ended"}));
}

TEST_F(TouchDispatch, ANonSwallowingClaimerLetsTheNodesBelowClaimToo) {
    square("low", {300, 300}, 0, true);
    square("high", {300, 300}, 5, false);
    app.press({300, 300});
    // Both nodes claimed the touch, so both hear its end, in the order in which they were asked.
    app.release({300, 300});
    EXPECT_EQ(heard,
              (std::vector<std::string>{"high began", "low began", "high ended", "low ended"}));
}

TEST_F(TouchDispatch, DrawingOrderDecidesAmongNestedNodes) {
    // Children with z < 0 are drawn below their parent, so they hear after it.
    Node* parent = square("parent", {300, 300}, 0, false);
    // {50, 50} is the middle of the 100 x 100 parent, so all three squares cover the same area and
    // only the drawing order can tell them apart.
    square("under", {50, 50}, -1, false, parent);
    square("over", {50, 50}, 1, false, parent);
    app.press({300, 300});
    EXPECT_EQ(heard, (std::vector<std::string>{"over began", "parent began", "under began"}));
}

TEST_F(TouchDispatch, OnlyTheClaimerHearsTheRestAndCancellationEndsIt) {
    square("a", {300, 300}, 0, true);
    app.press({900, 900});  // outside: nobody claims, nothing follows
    // The move enters the square, yet nothing is heard: a claim is made at the press and cannot be
    // made up for later.
    app.move({300, 300});
    app.release({300, 300});
    EXPECT_EQ(heard, std::vector<std::string>{"a began"});

    heard.clear();
    app.press({300, 300});
    app.cancelTouches();
    app.release({300, 300});  // the touch is over; its late end goes nowhere
    EXPECT_EQ(heard, (std::vector<std::string>{"a began", "a cancelled"}));
}

TEST_F(TouchDispatch, NodesOffTheRunningSceneOrPausedDoNotHear) {
    Node* a = square("a", {300, 300}, 0, true);
    a->pause();
    app.press({300, 300});
    app.release({300, 300});
    // Not even "began" is there, so a paused node is passed over before its callback runs.
    EXPECT_TRUE(heard.empty());

    a->resume();
    app.press({300, 300});
    // Keeps the node alive after its parent lets go of it. The callbacks use the raw pointer, and
    // the missing "a ended" must come from the node having left the scene, not from its
    // destruction.
    RefPtr<Node> keep(a);
    a->removeFromParent();  // while it holds the touch
    app.release({300, 300});
    EXPECT_EQ(heard, std::vector<std::string>{"a began"});
}

TEST_F(TouchDispatch, HiddenNodesAndEverythingUnderThemDoNotHearANewTouch) {
    // Each node would claim the touch without swallowing it if it heard it.
    Node* shown = square("shown", {300, 300}, 0, false);
    Node* hidden = square("hidden", {300, 300}, 1, false);
    square("under hidden", {50, 50}, 1, false, hidden);
    Node* hiddenChild = square("hidden child", {50, 50}, 2, false, shown);
    square("under shown", {50, 50}, -1, false, shown);
    hidden->setVisible(false);
    hiddenChild->setVisible(false);
    app.press({300, 300});
    EXPECT_EQ(heard, (std::vector<std::string>{"shown began", "under shown began"}));

    // A touch held before its node was hidden still follows it to its end.
    heard.clear();
    // Hiding this node hides "under shown" with it. Both claimed the earlier press, and visibility
    // is not asked again for a touch already held.
    shown->setVisible(false);
    app.release({300, 300});
    EXPECT_EQ(heard, (std::vector<std::string>{"shown ended", "under shown ended"}));

    heard.clear();
    // The parts are now swapped: the "shown" branch is hidden and this one is visible. "under
    // hidden" has z 1 and is drawn over its parent, so it hears first.
    hidden->setVisible(true);
    app.press({300, 300});
    EXPECT_EQ(heard, (std::vector<std::string>{"under hidden began", "hidden began"}));
}

TEST_F(TouchDispatch, FixedPrioritiesWrapTheSceneGraph) {
    square("node", {300, 300}, 0, false);
    // Builds a listener that belongs to no node. It returns false, so it logs the press and leaves
    // it to the next in line.
    auto fixed = [this](const std::string& name, int priority) {
        TouchListener* l = TouchListener::create();
        l->onTouchBegan = [this, name](Touch&) {
            heard.push_back(name);
            return false;
        };
        app.director().getTouchDispatcher().addFixedPriorityListener(l, priority);
        return l;
    };
    // Registered out of order on purpose of the check: lower numbers go first, negative ones
    // before the scene's nodes and positive ones after them, giving -20, -10, node, 10.
    fixed("late", 10);
    fixed("early", -10);
    TouchListener* earliest = fixed("earliest", -20);
    app.press({300, 300});
    EXPECT_EQ(heard, (std::vector<std::string>{"earliest", "early", "node began", "late"}));

    heard.clear();
    app.director().getTouchDispatcher().removeFixedPriorityListener(earliest);
    // The first touch was not released, so this press uses another id. "node began" still appears
    // although {0, 0} misses the square, because the entry is written before the hit test.
    app.press({0, 0}, 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"early", "node began", "late"}));
}

TEST_F(TouchDispatch, AClaimerMayRemoveItsOwnNodeWhenTheTouchEnds) {
    Node* a = square("a", {300, 300}, 0, true);
    // Replaces the logging callback with one that takes the node out of the tree while the
    // dispatcher is still delivering to that node's listener. The empty scene afterwards shows
    // that it ran.
    a->getTouchListeners().front()->onTouchEnded = [a](Touch&) { a->removeFromParent(); };
    app.tap({300, 300});
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(TouchDispatch, TouchPointsArriveInDesignSpaceThroughAStretchedWindow) {
    app.director().createView("t");
    app.director().onWindowResized({360, 1280});  // half as wide: x is stretched alone
    Vec2 seen;
    TouchListener* l = TouchListener::create();
    l->onTouchBegan = [&](Touch& t) {
        seen = t.getLocation();
        return false;
    };
    scene->addTouchListener(l);
    // At half width, window x 90 becomes 90 * 2 = 180. The height is unscaled, and y 1150 from the
    // top is 1280 - 1150 = 130 from the bottom.
    app.director().onTouch(TouchPhase::Began, 0, {90, 1280 - 130});  // window: y from the top
    EXPECT_EQ(seen, Vec2(180, 130));
    app.press({600, 700});  // headless takes design points and maps them through the window
    EXPECT_EQ(seen, Vec2(600, 700));
}

// The touch passes over subtrees without listeners, by counts each node keeps of its subtree's.
// Every way a tree gains or loses listeners is played on the same tree; after each, every
// node's count must match one made afresh, and a touch must reach the listeners in the order a
// walk over the whole tree gives.
class TouchListenerCounts : public EngineTest {
protected:
    // The listener is added before the node gets its parent, so here addChild has to carry the
    // count upwards. With a null parent the node stays outside the tree.
    Node* node(const std::string& name, Node* parent, int z = 0, bool listens = false) {
        Node* n = Node::create();
        n->setName(name);
        if (listens) listen(n);
        if (parent) parent->addChild(n, z);
        return n;
    }
    // Ignores the position and claims nothing, so one tap at any point runs through every listener
    // that can be reached.
    void listen(Node* n) {
        TouchListener* l = TouchListener::create();
        l->onTouchBegan = [this, n](Touch&) {
            heard.push_back(n->getName());
            return false;
        };
        n->addTouchListener(l);
    }

    // Adds up the whole subtree without using the kept counts. Paused and hidden nodes are
    // included, since the count is about listeners that exist, not about who may hear.
    static std::size_t countAfresh(const Node* n) {
        std::size_t count = n->getTouchListeners().size();
        for (const Node* child : n->getChildren()) count += countAfresh(child);
        return count;
    }
    static void expectCountsMatch(const Node* n) {
        // Compares presence, not the number: a subtree with one listener and one with two both
        // expect true.
        EXPECT_EQ(n->hasTouchListenersInTree(), countAfresh(n) != 0) << n->getName();
        for (const Node* child : n->getChildren()) expectCountsMatch(child);
    }
    // Every node of the tree, the one drawn on top first.
    static void walkTopFirst(const Node* n, std::vector<std::string>& out) {
        // A node that is hidden or not running cuts off its whole subtree.
        if (!n->isRunning() || !n->isVisible()) return;
        const auto& children = n->getChildren();
        std::size_t i = children.size();
        // Relies on children being stored in ascending z order. With z of -1, 0 and 2 it visits 2
        // and 0, stops at -1, and leaves i there for the last loop, which runs after the node
        // itself.
        for (; i > 0 && children[i - 1]->getLocalZOrder() >= 0; --i)
            walkTopFirst(children[i - 1], out);
        // Pausing silences just this node; its children are still walked. A node with two
        // listeners is entered twice, as it would be heard twice.
        if (!n->isPaused())
            for (std::size_t k = 0; k < n->getTouchListeners().size(); ++k)
                out.push_back(n->getName());
        for (; i > 0; --i) walkTopFirst(children[i - 1], out);
    }

    std::vector<std::string> heard;
};

TEST_F(TouchListenerCounts, FollowEveryChangeOfTheTreeAndItsListeners) {
    // One change to the tree. Both callbacks' nodes are built anew for each case, so a change may
    // destroy or move what it likes.
    struct Case {
        const char* change;
        std::function<void(Node* root, Node* detached)> apply;
        std::vector<std::string> firstTouch = {};  // empty: as the walk gives it
    };
    const Case cases[] = {
        {"nothing", [](Node*, Node*) {}},
        {"a listener on a node of a silent branch",
         [this](Node* root, Node*) { listen(root->getChildByName("plain")->getChildren()[0]); }},
        {"the only listener of a branch removed",
         [](Node* root, Node*) {
             Node* monster = root->getChildByName("field")->getChildByName("monster");
             // Takes the "field" branch down to no listeners, so the change must reach the
             // ancestors and not stop at "monster".
             monster->removeTouchListener(monster->getTouchListeners()[0].get());
         }},
        {"all of a node's listeners removed",
         [](Node* root, Node*) {
             // "row" still listens in this panel, so the branch must not be taken for a silent
             // one.
             root->getChildByName("panel")->getChildByName("button")->removeAllTouchListeners();
         }},
        {"a branch with listeners removed",
         [](Node* root, Node*) { root->getChildByName("panel")->removeFromParent(); }},
        {"a branch with listeners removed without cleanup",
         [](Node* root, Node*) { root->getChildByName("field")->removeFromParent(false); }},
        {"every child removed", [](Node* root, Node*) { root->removeAllChildren(); }},
        {"a branch moved under a silent one",
         [](Node* root, Node*) {
             // Holds the node between leaving its old parent and joining the new one, when no
             // parent owns it.
             const RefPtr<Node> monster(root->getChildByName("field")->getChildByName("monster"));
             monster->removeFromParent();
             // The child is "deco". It and "plain" gain a listener below them while "field" loses
             // its only one.
             root->getChildByName("plain")->getChildren()[0]->addChild(monster.get(), -1);
         }},
        {"a branch with listeners added",
         [](Node* root, Node* detached) { root->getChildByName("plain")->addChild(detached, 3); }},
        {"a listener added below a node already in the tree",
         [this](Node* root, Node* detached) {
             root->getChildByName("plain")->addChild(detached, -2);
             // The branch is attached first, so the new listener on "icon" must be counted through
             // "frame", "detached" and "plain" up to the scene.
             listen(detached->getChildren()[0]->getChildren()[0]);
         }},
        {"a listening branch reordered",
         [](Node* root, Node*) { root->getChildByName("field")->setLocalZOrder(9); }},
        {"a listening node paused and a branch hidden",
         [](Node* root, Node*) {
             // Together these two changes leave nobody to hear the touch, yet the counts stay as
             // they were, for the listeners still exist.
             root->getChildByName("field")->getChildByName("monster")->pause();
             root->getChildByName("panel")->setVisible(false);
         }},
        {"a listener that removes its node's branch during the touch",
         [this](Node* root, Node*) {
             Node* button = root->getChildByName("panel")->getChildByName("button");
             // Removing the panel in the middle of the touch also takes away "row", which would
             // have come next. The walk made beforehand still lists it, hence the explicit order
             // for the first touch.
             button->getTouchListeners()[0]->onTouchBegan = [this, root](Touch&) {
                 heard.push_back("button");
                 root->getChildByName("panel")->removeFromParent();
                 return false;
             };
         },
         {"button", "monster"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Untouched, this tree is heard as button, row, monster: "panel" has z 2 and comes first,
        // with "button" above it and "row" below; "plain" is silent, and "field" is last.
        Node* root = node("root", scene);
        Node* panel = node("panel", root, 2);
        node("row", panel, -1, true);
        node("button", panel, 1, true);
        Node* monster = node("monster", node("field", root, 0), 0, true);
        node("hp", monster, 1);
        node("deco", node("plain", root, 1), 0);
        Node* detached = node("detached", nullptr);
        node("icon", node("frame", detached, 0, true), 0);

        c.apply(root, detached);
        // The second touch checks the tree as the first one left it, which matters when a listener
        // changes it on the way.
        for (int touch = 0; touch < 2; ++touch) {
            expectCountsMatch(scene);
            std::vector<std::string> expected;
            // The walk has to come before the tap, because the tap itself may alter the tree.
            walkTopFirst(scene, expected);
            if (touch == 0 && !c.firstTouch.empty()) expected = c.firstTouch;
            heard.clear();
            app.tap({0, 0});
            EXPECT_EQ(heard, expected) << "touch " << touch;
        }
        // Clears the scene for the next case; a tree left behind would add its own listeners to
        // the order.
        root->removeFromParent();
    }
}
}  // namespace
