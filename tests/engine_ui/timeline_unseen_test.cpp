// A timeline whose nodes are hidden goes on counting frames without setting them, and shows
// the frame it reached once seen again: the same as a twin that set every frame.
#include <functional>
#include <string>

#include "engine/layout/timeline.h"
#include "ui_fixture.h"

namespace {

namespace layout = eng::layout;

// timeline.csb: "pic" moves from (0, 0) to (400, -80) over frames 0..40; "animation0" is
// 0..40, "animation1" 50..53.
struct Animated {
    explicit Animated(eng::Scene* scene)
        : root(layout::createNode("timeline.csb")),
          timeline(layout::createTimeline("timeline.csb")) {
        pic = layout::findNode(root.get(), "pic");
        scene->addChild(root.get());
        root->runAction(timeline.get());
    }
    eng::RefPtr<eng::Node> root;
    eng::RefPtr<eng::Timeline> timeline;
    eng::Node* pic = nullptr;
};

class TimelineUnseenTest : public UiTest {
protected:
    Animated seen{scene}, unseen{scene};
};

TEST_F(TimelineUnseenTest, SeenAgainItShowsTheFrameItsTwinShows) {
    const struct {
        const char* what;
        int framesUnseen;
        std::function<void(eng::Timeline&)> whileUnseen;  // done to both
    } cases[] = {
        {"a few frames", 10, {}},
        {"round the loop's end", 50, {}},
        {"played anew while unseen", 12, [](eng::Timeline& t) { t.play("animation1", false); }},
        {"paused while unseen", 20, [](eng::Timeline& t) { t.pause(); }},
        {"sent to a frame while unseen", 5, [](eng::Timeline& t) { t.gotoFrameAndPlay(30, true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (Animated* a : {&seen, &unseen}) a->timeline->play("animation0", true);
        app.step(3);
        unseen.timeline->setUnseen(true);
        unseen.root->setVisible(false);
        const eng::Vec2 hiddenAt = unseen.pic->getPosition();
        app.step(c.framesUnseen);
        EXPECT_EQ(unseen.timeline->getCurrentFrame(), seen.timeline->getCurrentFrame());
        EXPECT_EQ(unseen.pic->getPosition(), hiddenAt) << "nothing set while unseen";
        if (c.whileUnseen) {
            for (Animated* a : {&seen, &unseen}) c.whileUnseen(*a->timeline);
            app.step(2);
        }
        unseen.root->setVisible(true);
        unseen.timeline->setUnseen(false);
        EXPECT_EQ(unseen.pic->getPosition(), seen.pic->getPosition());
        EXPECT_EQ(unseen.timeline->getCurrentFrame(), seen.timeline->getCurrentFrame());
        app.step(7);
        EXPECT_EQ(unseen.pic->getPosition(), seen.pic->getPosition());
    }
}

TEST_F(TimelineUnseenTest, SeenAgainWithNoStepPassedItSetsNothing) {
    unseen.timeline->play("animation0", true);
    app.step(4);
    unseen.timeline->setUnseen(true);
    unseen.pic->setPosition(7, 7);  // set by game code, after the last frame shown
    unseen.timeline->setUnseen(false);
    EXPECT_EQ(unseen.pic->getPosition(), eng::Vec2(7, 7));
}

}  // namespace
