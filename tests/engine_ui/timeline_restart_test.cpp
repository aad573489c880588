#include <functional>
#include <string>
#include <vector>

#include "engine/layout/timeline.h"
#include "engine/sprite.h"
#include "node_look.h"
#include "support/log_capture.h"
#include "ui_fixture.h"

namespace {

namespace layout = eng::layout;

// A timeline run again on the tree it was bound to keeps its bindings while that tree still
// gives every track the node it gave. Whatever was done to the tree while the timeline was
// stopped, the restarted timeline must drive the nodes a fresh timeline drives: two trees go
// through the same history, one gets its old timeline again, the other a fresh one, and every
// node (those taken off included) must look the same in both, frame after frame.
using TimelineRestart = UiTest;

// timeline.csb: root { pic (Sprite), box { lamp } }; tracks on "pic" (position, image),
// "box/lamp" (visible) and the root (opacity).
struct Tree {
    eng::RefPtr<eng::Node> root;
    std::vector<eng::RefPtr<eng::Node>> off;  // nodes a change took off the tree
    eng::Node* find(const std::string& path) const { return layout::findNode(root.get(), path); }
    std::vector<NodeLook> looks() const {
        std::vector<NodeLook> all;
        addLooks(root.get(), all);
        for (const auto& node : off) addLooks(node.get(), all);
        return all;
    }
};

eng::Node* namedNode(const std::string& name) {
    eng::Node* node = eng::Node::create();
    node->setName(name);
    return node;
}

TEST_F(TimelineRestart, DrivesWhatAFreshTimelineDrivesWhateverChangedTheTree) {
    using Change = std::function<void(Tree&)>;
    const auto takeOff = [](Tree& t, const std::string& path) {
        eng::Node* node = t.find(path);
        t.off.emplace_back(node);
        node->removeFromParent();
    };
    const struct {
        const char* name;
        Change change;
        bool otherTree = false;  // run again on another tree of the same file
    } cases[] = {
        {"nothing changed", [](Tree&) {}},
        {"game code set the nodes meanwhile",
         [](Tree& t) {
             auto* pic = dynamic_cast<eng::Sprite*>(t.find("pic"));
             pic->setSpriteFrame("moon.png");
             pic->setPosition(9, 9);
             t.find("box/lamp")->setVisible(true);
             t.root->setOpacity(3);
         }},
        {"a bound node taken off", [&](Tree& t) { takeOff(t, "box/lamp"); }},
        {"a bound node replaced by one of its name",
         [&](Tree& t) {
             takeOff(t, "box/lamp");
             t.find("box")->addChild(namedNode("lamp"));
         }},
        {"a bound node renamed", [](Tree& t) { t.find("box/lamp")->setName("lamp_1"); }},
        {"a parent on a path renamed", [](Tree& t) { t.find("box")->setName("case"); }},
        {"a node of a bound name put before it",
         [](Tree& t) {
             eng::Sprite* first = eng::Sprite::createWithSpriteFrameName("moon.png");
             first->setName("pic");
             t.root->addChild(first, -1);
         }},
        {"a node of a bound name put deeper, before it",
         [](Tree& t) {
             eng::Node* holder = namedNode("holder");
             holder->addChild(namedNode("lamp"));
             t.find("box")->addChild(holder, -1);
         }},
        {"a bound node moved under another parent",
         [](Tree& t) {
             const eng::RefPtr<eng::Node> lamp(t.find("box/lamp"));
             lamp->removeFromParent(false);
             t.find("pic")->addChild(lamp.get());
         }},
        {"another tree of the same file", [](Tree&) {}, true},
    };
    const auto build = [] { return Tree{layout::createNode("timeline.csb"), {}}; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both trees play, stop as a pooled tree does (off the scene, cleaned up), change.
        Tree kept = build(), fresh = build();
        const eng::RefPtr<eng::Timeline> timeline = layout::createTimeline("timeline.csb");
        for (Tree* tree : {&kept, &fresh}) {
            eng::Timeline* played =
                tree == &kept ? timeline.get() : layout::createTimeline("timeline.csb");
            scene->addChild(tree->root.get());
            tree->root->runAction(played);
            played->play("animation0", false);
            app.step(25);
            tree->root->removeFromParent();
            c.change(*tree);
        }
        const Tree restarted = c.otherTree ? build() : kept;
        const Tree reference = c.otherTree ? build() : fresh;
        const eng::RefPtr<eng::Timeline> newTimeline = layout::createTimeline("timeline.csb");
        const auto runLogged = [](const Tree& tree, eng::Timeline* run) {
            LogCapture log;
            tree.root->runAction(run);
            return log.lines();
        };
        EXPECT_EQ(runLogged(restarted, timeline.get()), runLogged(reference, newTimeline.get()))
            << "a track that finds no node is reported at each run";
        for (const Tree* tree : {&restarted, &reference}) scene->addChild(tree->root.get());
        const auto play = [&](const std::string& animation, int frame) {
            for (eng::Timeline* t : {timeline.get(), newTimeline.get()}) {
                if (animation.empty()) {
                    t->gotoFrameAndPause(frame);
                } else {
                    t->play(animation, false);
                }
            }
        };
        play("", 7);
        EXPECT_TRUE(restarted.looks() == reference.looks()) << "shown at once";
        play("animation0", 0);
        for (int frame = 0; frame < 60; ++frame) {
            if (frame == 45) play("animation1", 0);
            app.step();
            if (restarted.looks() != reference.looks()) {
                ADD_FAILURE() << "after " << frame + 1 << " frames";
                break;
            }
        }
        for (const Tree* tree : {&restarted, &reference}) tree->root->removeFromParent();
    }
}

}  // namespace
