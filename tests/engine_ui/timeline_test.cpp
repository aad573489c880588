#include <functional>
#include <string>
#include <vector>

#include "engine/actions_instant.h"
#include "engine/layout/timeline.h"
#include "engine/sprite.h"
#include "engine/ui/image_view.h"
#include "node_look.h"
#include "support/log_capture.h"
#include "ui_fixture.h"

namespace {

using eng::Vec2;
namespace layout = eng::layout;

// timeline.csb: "pic" moves from (0, 0) to (400, -80) over frames 0..40 and turns into
// "moon.png" at frame 52; "box/lamp" shows from frame 20; the root fades from 255 to 55
// over 0..40. "animation0" is 0..40, "animation1" 50..53; events "shoot" at 20, "step" at 51.
class TimelineTest : public UiTest {
protected:
    TimelineTest() {
        root = layout::createNode("timeline.csb");
        timeline = layout::createTimeline("timeline.csb");
        pic = dynamic_cast<eng::Sprite*>(layout::findNode(root, "pic"));
        lamp = layout::findNode(root, "box/lamp");
        scene->addChild(root);
        root->runAction(timeline);
        held = timeline;  // as the game keeps the timelines it runs again later
    }
    eng::Node* root = nullptr;
    eng::Timeline* timeline = nullptr;
    eng::Sprite* pic = nullptr;
    eng::Node* lamp = nullptr;
    eng::RefPtr<eng::Timeline> held;
};

TEST_F(TimelineTest, CountsFramesAtSixtyASecondAndStopsOnTheLastOneWhenPlayedOnce) {
    ASSERT_TRUE(pic && lamp);
    int lastFrames = 0;
    timeline->setLastFrameCallFunc([&] { ++lastFrames; });
    ASSERT_TRUE(timeline->play("animation0", false));
    EXPECT_EQ(timeline->getCurrentFrame(), 0);
    EXPECT_EQ(timeline->getStartFrame(), 0);
    EXPECT_EQ(timeline->getEndFrame(), 40);
    const struct {
        int frames;  // engine frames stepped so far
        int current;
        bool playing;
    } checkpoints[] = {{1, 1, true},    {10, 10, true},  {39, 39, true},
                       {40, 40, false}, {41, 40, false}, {100, 40, false}};
    int stepped = 0;
    for (const auto& c : checkpoints) {
        app.step(c.frames - stepped);
        stepped = c.frames;
        EXPECT_EQ(timeline->getCurrentFrame(), c.current) << "after " << c.frames;
        EXPECT_EQ(timeline->isPlaying(), c.playing) << "after " << c.frames;
    }
    EXPECT_EQ(lastFrames, 1);
    EXPECT_EQ(pic->getPosition(), Vec2(400, -80));
    EXPECT_EQ(root->getOpacity(), 55);

    timeline->resume();  // a range played once stays ended
    EXPECT_FALSE(timeline->isPlaying());
}

TEST_F(TimelineTest, InterpolatesKeysLinearlyAndHoldsStepKeys) {
    const struct {
        int frame;
        Vec2 position;
        uint8_t opacity;
        bool lampVisible;
    } cases[] = {{0, {0, 0}, 255, false},      {10, {100, -20}, 205, false},
                 {19, {190, -38}, 160, false}, {20, {200, -40}, 155, true},
                 {40, {400, -80}, 55, true},   {60, {400, -80}, 55, true}};
    for (const auto& c : cases) {
        timeline->gotoFrameAndPause(c.frame);
        EXPECT_FLOAT_EQ(pic->getPositionX(), c.position.x) << c.frame;
        EXPECT_FLOAT_EQ(pic->getPositionY(), c.position.y) << c.frame;
        EXPECT_EQ(root->getOpacity(), c.opacity) << c.frame;
        EXPECT_EQ(lamp->isVisible(), c.lampVisible) << c.frame;
    }
    EXPECT_FALSE(timeline->isPlaying());
    app.step(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 60);  // paused

    timeline->gotoFrameAndPause(51);
    EXPECT_EQ(pic->getTextureRect().size, eng::Size(32, 16));  // still "star.png"
    timeline->gotoFrameAndPause(52);
    EXPECT_EQ(pic->getTextureRect().size, eng::Size(32, 32));  // "moon.png"
    timeline->gotoFrameAndPause(500);
    EXPECT_EQ(timeline->getCurrentFrame(), 90);  // the last frame of the timeline
}

TEST_F(TimelineTest, LoopingWrapsToTheFirstFrameAndFiresEventsEachTime) {
    std::vector<std::string> events;
    timeline->setFrameEventCallFunc([&](const std::string& name, int frame) {
        events.push_back(name + "@" + std::to_string(frame));
    });
    int lastFrames = 0;
    timeline->setLastFrameCallFunc([&] { ++lastFrames; });
    timeline->play("animation1", true);
    std::vector<int> frames;
    for (int i = 0; i < 9; ++i) {
        app.step();
        frames.push_back(timeline->getCurrentFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{51, 52, 53, 50, 51, 52, 53, 50, 51}));
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_EQ(lastFrames, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"step@51", "step@51", "step@51"}));

    // A long frame (the app came back) wraps as many times as it must, in bounded work.
    timeline->play("animation1", true);
    timeline->step(10.0f);  // 600 frames of a 4-frame loop: back on its first frame
    EXPECT_EQ(timeline->getCurrentFrame(), 50);
}

TEST_F(TimelineTest, GotoFrameAndPlayRunsToTheEndOfTheTimeline) {
    std::vector<std::string> events;
    timeline->setFrameEventCallFunc([&](const std::string& name, int) { events.push_back(name); });
    timeline->gotoFrameAndPlay(15);
    EXPECT_EQ(timeline->getStartFrame(), 0);
    EXPECT_EQ(timeline->getEndFrame(), 90);
    app.step(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 25);
    timeline->pause();
    app.step(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 25);
    timeline->resume();
    app.step(100);
    EXPECT_EQ(timeline->getCurrentFrame(), 90);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(events, (std::vector<std::string>{"shoot", "step"}));

    timeline->setTimeSpeed(2);
    timeline->play("animation0", false);
    app.step(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 20);
}

TEST_F(TimelineTest, NothingRunsWhileTheTargetIsNotInTheRunningScene) {
    const eng::RefPtr<eng::Node> offstage = layout::createNode("timeline.csb");
    eng::Timeline* parked = layout::createTimeline("timeline.csb");
    offstage->runAction(parked);
    parked->play("animation0", false);
    auto* offstagePic = layout::findNode(offstage.get(), "pic");
    app.step(30);
    EXPECT_EQ(parked->getCurrentFrame(), 0);
    EXPECT_EQ(offstagePic->getPosition(), Vec2(0, 0));

    scene->addChild(offstage.get());
    app.step(10);
    EXPECT_EQ(parked->getCurrentFrame(), 10);
    offstage->removeFromParent(false);  // leaves the scene, keeps its actions
    app.step(10);
    EXPECT_EQ(parked->getCurrentFrame(), 10);
}

// A picture track finds out, when it binds, what kind of node shows its pictures. The same
// timeline run in turn on trees whose "pic" is an image view, a plain node and a sprite (each
// bound anew): the pictures change on the image view and the sprite, and the plain node is left
// alone.
TEST_F(TimelineTest, APictureTrackShowsOnWhateverKindOfNodeItIsBoundTo) {
    const eng::Rect star = pic->getTextureRect();
    timeline->gotoFrameAndPause(60);
    const eng::Rect moon = pic->getTextureRect();
    ASSERT_FALSE(star == moon);

    const auto runOn = [&](eng::Node* shows) {
        root->stopAllActions();
        root = eng::Node::create();
        shows->setName("pic");
        root->addChild(shows);
        scene->addChild(root);
        root->runAction(timeline);
    };
    eng::ui::ImageView* view = eng::ui::ImageView::create();
    runOn(view);
    EXPECT_EQ(view->getPicture().getName(), "moon.png");  // shown at once, as by new bindings
    EXPECT_EQ(view->getPicture().getType(), eng::ui::TextureType::Frame);
    timeline->gotoFrameAndPause(0);
    EXPECT_EQ(view->getPicture().getName(), "star.png");

    eng::Node* plain = eng::Node::create();
    runOn(plain);
    timeline->gotoFrameAndPause(60);
    EXPECT_EQ(plain->getPositionX(), 400);  // its other tracks still drive it

    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName("star.png");
    runOn(sprite);
    EXPECT_EQ(sprite->getTextureRect(), moon);
    timeline->gotoFrameAndPause(0);
    EXPECT_EQ(sprite->getTextureRect(), star);
    EXPECT_EQ(view->getPicture().getName(), "star.png");  // no longer bound
}

TEST_F(TimelineTest, UnknownAnimationsAndNodesAreReportedNotFatal) {
    LogCapture log;
    EXPECT_FALSE(timeline->play("animation7", true));
    EXPECT_TRUE(log.contains("timeline of \"timeline.csb\": no animation \"animation7\""));
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_TRUE(timeline->hasAnimation("animation0"));
    EXPECT_EQ(timeline->getDuration(), 90);

    // Run on a tree that lacks "box": the other tracks still work.
    eng::Node* other = eng::Node::create();
    eng::Sprite* otherPic = eng::Sprite::createWithSpriteFrameName("star.png");
    otherPic->setName("pic");
    other->addChild(otherPic);
    scene->addChild(other);
    eng::Timeline* copy = timeline->clone();
    other->runAction(copy);
    EXPECT_TRUE(
        log.contains("timeline of \"timeline.csb\": no node \"box/lamp\" under \"\"; its "
                     "track is skipped"));
    copy->gotoFrameAndPause(20);
    EXPECT_EQ(otherPic->getPosition(), Vec2(200, -40));
}

TEST_F(TimelineTest, CallbacksMayStopTheTimelineOrStartAnotherAnimation) {
    timeline->setLastFrameCallFunc([this] { timeline->play("animation1", false); });
    timeline->play("animation0", false);
    app.step(40);
    EXPECT_EQ(timeline->getStartFrame(), 50);
    EXPECT_EQ(timeline->getCurrentFrame(), 50);  // the new animation starts on its first frame
    EXPECT_TRUE(timeline->isPlaying());

    timeline->setFrameEventCallFunc([this](const std::string&, int) { root->stopAllActions(); });
    app.step(3);
    EXPECT_EQ(timeline->getCurrentFrame(), 51);
    EXPECT_EQ(root->getNumberOfRunningActions(), 0u);
    root->runAction(timeline);  // a stopped timeline can run again
    EXPECT_EQ(root->getNumberOfRunningActions(), 1u);
}

// The timeline holds itself through its step only while a callback is set: one that stops it,
// as the last thing holding it, must leave it alive until the step is over (clean under the
// address sanitizer), whether the frame steps it or its step is called directly.
using TimelineLetGo = UiTest;

TEST_F(TimelineLetGo, ACallbackThatStopsTheOnlyHoldOfTheTimelineEndsItsStepSafely) {
    const struct {
        const char* name;
        bool frameEvent;  // else the last-frame callback
        bool direct;      // step called on the timeline, not by the frame
    } cases[] = {{"last frame, by the frame", false, false},
                 {"last frame, directly", false, true},
                 {"frame event, by the frame", true, false},
                 {"frame event, directly", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Node* root = layout::createNode("timeline.csb");
        scene->addChild(root);
        eng::Timeline* timeline = layout::createTimeline("timeline.csb");
        root->runAction(timeline);
        app.step();  // the frame's autorelease pool lets go: the node's action list holds it alone
        int calls = 0;
        const auto stop = [root, &calls] {
            ++calls;
            root->stopAllActions();
        };
        if (c.frameEvent) {
            timeline->setFrameEventCallFunc([stop](const std::string&, int) { stop(); });
            timeline->gotoFrameAndPlay(19);  // "shoot" at 20
        } else {
            timeline->setLastFrameCallFunc(stop);
            timeline->gotoFrameAndPlay(89);
        }
        if (c.direct) {
            timeline->step(1.0f / 60);
        } else {
            app.step();
        }
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(root->getNumberOfRunningActions(), 0u);
        app.step(3);
        EXPECT_EQ(calls, 1);
        root->removeFromParent();
    }
}

// A timeline that does not play is passed over by the frame work; every way of setting it
// playing again must have it stepped from that frame on.
TEST_F(TimelineTest, IsSteppedAgainWhicheverWayItStartsPlaying) {
    const struct {
        const char* name;
        std::function<void()> start;
        int frameAfterFive;  // frames stepped after start()
    } cases[] = {
        {"play", [&] { timeline->play("animation0", false); }, 5},
        {"gotoFrameAndPlay", [&] { timeline->gotoFrameAndPlay(10); }, 15},
        {"paused, then resumed",
         [&] {
             timeline->play("animation0", false);
             app.step(2);
             timeline->pause();
             app.step(3);
             timeline->resume();
         },
         7},
        {"played to its end, then played again",
         [&] {
             timeline->play("animation1", false);
             app.step(10);
             timeline->play("animation0", false);
         },
         5},
        {"paused on a frame, then played",
         [&] {
             timeline->gotoFrameAndPause(30);
             app.step(3);
             timeline->play("animation0", false);
         },
         5},
        {"played while stopped, then run",
         [&] {
             root->stopAllActions();
             timeline->play("animation0", false);
             root->runAction(timeline);
         },
         5},
        {"played by a node stepped before it, in that frame",
         [&] {
             const eng::RefPtr<eng::Node> keep(root);
             root->removeFromParent(false);
             eng::Node* first = eng::Node::create();
             scene->addChild(first);
             first->runAction(eng::CallFunc::create([&] { timeline->play("animation0", false); }));
             scene->addChild(root);  // its frame work now comes after first's
         },
         5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        timeline->gotoFrameAndPause(0);
        app.step(2);
        c.start();
        app.step(5);
        EXPECT_EQ(timeline->getCurrentFrame(), c.frameAfterFive);
        EXPECT_EQ(pic->getPositionX(), 10.0f * static_cast<float>(c.frameAfterFive));
    }
}

// held_keys.csb has keys held before the first, after the last and between keys alike, on every
// kind of track. A timeline samples a track again only when the frame leaves what the last
// sample holds for; whatever moves its frame, the nodes must show what a fresh timeline shows
// at the same frame.
using TimelineSampling = UiTest;

TEST_F(TimelineSampling, ShowsWhatAFreshTimelineShowsAtTheSameFrame) {
    struct Tree {
        eng::Node* root;
        eng::Node* pic;
        eng::Node* mark;
        eng::Timeline* timeline;
    };
    const auto build = [] {
        eng::Node* root = layout::createNode("held_keys.csb");
        return Tree{root, layout::findNode(root, "pic"), layout::findNode(root, "mark"),
                    layout::createTimeline("held_keys.csb")};
    };
    using Script = std::function<void(Tree&, int frame)>;
    // The timeline goes on on a new tree of the file, which its cursors know nothing of.
    const auto moveToAnotherTree = [&](Tree& t) {
        Tree other = build();
        other.timeline = t.timeline;
        t.root->stopAllActions();
        t.root->removeFromParent();
        scene->addChild(other.root);
        other.root->runAction(other.timeline);
        t = other;
    };
    const struct {
        const char* name;
        Script script;  // run before each frame
    } cases[] = {
        {"played once, then stays on its last frame",
         [](const Tree& t, int f) {
             if (f == 0) t.timeline->play("middle", false);
         }},
        {"looping wraps to its first frame",
         [](const Tree& t, int f) {
             if (f == 0) t.timeline->play("middle", true);
         }},
        {"goto back and forth",
         [](const Tree& t, int f) {
             if (f == 0) t.timeline->gotoFrameAndPlay(0, true);
             if (f == 20) t.timeline->gotoFrameAndPause(3);
             if (f == 22) t.timeline->gotoFrameAndPlay(40, true);
             if (f == 45) t.timeline->gotoFrameAndPause(17);
             if (f == 46) t.timeline->gotoFrameAndPause(33);
             if (f == 47) t.timeline->gotoFrameAndPlay(26, false);
             if (f == 70) t.timeline->play("tail", true);
         }},
        {"paused and resumed",
         [](const Tree& t, int f) {
             if (f == 0) t.timeline->play("middle", true);
             if (f == 10 || f == 40) t.timeline->pause();
             if (f == 20 || f == 41) t.timeline->resume();
         }},
        {"speed changes, frames skipped",
         [](const Tree& t, int f) {
             if (f == 0) t.timeline->gotoFrameAndPlay(0, true);
             if (f == 0) t.timeline->setTimeSpeed(2.5f);
             if (f == 30) t.timeline->setTimeSpeed(0.3f);
             if (f == 60) t.timeline->setTimeSpeed(7);
             if (f == 70) t.timeline->setTimeSpeed(0);
         }},
        {"a callback jumps back",
         [](const Tree& t, int f) {
             if (f != 0) return;
             eng::Timeline* timeline = t.timeline;
             timeline->setLastFrameCallFunc([timeline] { timeline->gotoFrameAndPlay(12); });
             timeline->play("middle", false);
         }},
        {"game code moves the nodes between frames",
         [](const Tree& t, int f) {
             if (f == 0) t.timeline->play("middle", true);
             if (f % 3 != 1) return;
             t.pic->setPosition(7, 7);
             t.pic->setRotation(1);
             t.mark->setScale(3);
             t.mark->setVisible(f % 2 == 0);
             t.root->setOpacity(9);
             t.root->setColor(eng::Color3B(1, 2, 3));
         }},
        {"a bound node is taken off the tree",
         [](const Tree& t, int f) {
             if (f == 0) t.timeline->play("middle", true);
             if (f == 10) t.mark->removeFromParent();
         }},
        {"stopped and run again",
         [](const Tree& t, int f) {
             if (f == 0) t.timeline->play("middle", true);
             if (f == 10) t.root->stopAllActions();
             if (f == 15) t.root->runAction(t.timeline);
         }},
        {"run again on its frame, over a picture game code set meanwhile",
         [](const Tree& t, int f) {
             if (f == 0) t.timeline->play("middle", true);
             if (f == 10) t.root->stopAllActions();
             if (f != 15) return;
             dynamic_cast<eng::Sprite*>(t.pic)->setSpriteFrame("star.png");
             t.root->runAction(t.timeline);
         }},
        {"run on another tree of the file, playing and paused",
         [&](Tree& t, int f) {
             if (f == 0) t.timeline->play("middle", true);
             if (f == 20) t.timeline->gotoFrameAndPause(26);
             if (f == 10 || f == 20 || f == 21) moveToAnotherTree(t);
             if (f == 30) t.timeline->play("tail", false);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tree tree = build();
        const eng::RefPtr<eng::Timeline> keep(tree.timeline);
        scene->addChild(tree.root);
        tree.root->runAction(tree.timeline);
        for (int frame = 0; frame < 90; ++frame) {
            c.script(tree, frame);
            app.step();
            const Tree fresh = build();
            fresh.root->runAction(fresh.timeline);
            fresh.timeline->gotoFrameAndPause(tree.timeline->getCurrentFrame());
            for (auto [node, same] :
                 {std::pair{tree.root, fresh.root}, std::pair{tree.pic, fresh.pic},
                  std::pair{tree.mark, fresh.mark}}) {
                ASSERT_TRUE(lookOf(node) == lookOf(same))
                    << node->getName() << " at frame " << tree.timeline->getCurrentFrame()
                    << " after " << frame + 1 << " frames";
            }
        }
        tree.root->removeFromParent();
    }
}

}  // namespace
