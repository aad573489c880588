/*
 * Drives an application without a window through its own interface: frames and time, the lock
 * around them, taps by node name, recorded sound, text input and the launch cycle. The fixture has
 * already put a running scene on screen and drawn one frame, so the tests compare with a starting
 * value or count from the moment they install something. Time moves as frames are stepped, in
 * units of a sixtieth of a second, and a worker sleeping on the clock wakes from that movement,
 * not from real time. The launch test builds an application of its own, because it needs one that
 * has not run a scene yet.
 */
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/layer.h"
#include "engine/text_input.h"
#include "engine_fixture.h"

namespace {

using namespace eng;

using Headless = EngineTest;

// Sixty frames add up to exactly 1,000,000 microseconds, so the sixtieths are not rounded one by
// one: 60 times 16,667 would give 1,000,020.
TEST_F(Headless, SixtyFramesMoveTheManualClockByExactlyOneSecond) {
    const int64_t start = app.clock().nowMicros();
    app.step(60);
    EXPECT_EQ(app.clock().nowMicros() - start, 1'000'000);
    app.advanceSeconds(0.5);
    EXPECT_EQ(app.clock().nowMicros() - start, 1'500'000);
    app.advanceSeconds(0.01);  // less than a frame: owed to the next call
    EXPECT_EQ(app.clock().nowMicros() - start, 1'500'000);
    // The two calls of 0.01 s make 0.02 s, more than a frame's 0.016667 s, so one frame runs and
    // the clock stands at 1,516,667.
    app.advanceSeconds(0.01);
    EXPECT_NEAR(app.clock().nowMicros() - start, 1'516'667, 1);
    // Engine code that asks for the global clock gets this application's manual one, which is how
    // workers follow stepped time.
    EXPECT_EQ(&eng::clock(), &app.clock());
}

TEST_F(Headless, FramesAndInputRunInsideTheGuardAndTheClockMovesOutsideIt) {
    std::mutex storeLock;
    bool inGuard = false, tickedInGuard = false, workerDoneBeforeFrame = false;
    std::atomic<bool> workerDone{false};
    int guarded = 0;
    app.setFrameGuard([&](const std::function<void()>& work) {
        std::lock_guard lock(storeLock);
        // Looks at the worker's flag in the first guarded call alone, which is the first frame;
        // later calls would find it set even if the clock moved too late.
        if (guarded++ == 0) workerDoneBeforeFrame = workerDone;
        inGuard = true;
        work();
        inGuard = false;
    });
    Node* probe = Node::create();
    probe->schedule([&](float) { tickedInGuard = inGuard; }, 0, "probe");
    scene->addChild(probe);
    // A worker waking on the clock takes the game's lock: the clock must move outside it, so
    // the worker is done before the frame that follows.
    std::thread worker = eng::startWorker([&] {
        // The sleep is shorter than one frame, so the first step is already enough to wake the
        // worker.
        eng::clock().sleepSeconds(0.01);
        std::lock_guard lock(storeLock);
        workerDone = true;
    });
    // The worker has to be waiting on the clock before time moves; otherwise the first frame could
    // run before it has even begun its sleep.
    ASSERT_TRUE(app.clock().settle());
    app.step(2);
    worker.join();
    app.tap({1, 1});
    EXPECT_TRUE(workerDoneBeforeFrame);
    EXPECT_TRUE(tickedInGuard);
    EXPECT_EQ(guarded, 4);  // two frames, a press and a release
}

TEST_F(Headless, TapNodeFindsTheTopmostVisibleNodeOfThatName) {
    auto button = [&](Vec2 at, int z) {
        LayerColor* b = LayerColor::create(Color4B::WHITE, 100, 50);
        b->setName("Button_1");
        b->setPosition(at);
        scene->addChild(b, z);
        return b;
    };
    button({0, 0}, 0);
    // This is the expected hit: z-order 5 puts it above the first button, and the one at 9 is
    // hidden. Its centre is (200 + 50, 300 + 25).
    LayerColor* top = button({200, 300}, 5);
    button({400, 400}, 9)->setVisible(false);
    EXPECT_EQ(app.findTopmostVisible("Button_1"), top);
    EXPECT_EQ(app.centreOf("Button_1"), Vec2(250, 325));
    EXPECT_FALSE(app.centreOf("Button_2"));

    bool tapped = false;
    TouchListener* l = TouchListener::create();
    l->onTouchBegan = [&](Touch& t) {
        // Accepts the touch only inside the button's own box, so `tapped` also proves that the tap
        // landed on the node that was found.
        return Rect(Vec2::ZERO, top->getContentSize())
            .containsPoint(top->convertTouchToNodeSpace(t));
    };
    l->onTouchEnded = [&](Touch&) { tapped = true; };
    top->addTouchListener(l);
    EXPECT_TRUE(app.tapNode("Button_1"));
    EXPECT_TRUE(tapped);
    EXPECT_FALSE(app.tapNode("Button_2"));
}

// Layouts repeat names ("Button_1_0" is a tab and a row's button): a path names the one inside
// the right parent, each name looked up below the node before it.
TEST_F(Headless, TapNodeFollowsAPathOfNames) {
    auto box = [](Node* parent, const char* name, Vec2 at, int z = 0) {
        LayerColor* b = LayerColor::create(Color4B::WHITE, 40, 40);
        b->setName(name);
        b->setPosition(at);
        parent->addChild(b, z);
        return b;
    };
    Node* shop = box(scene, "Ui_shop", {0, 0});
    Node* tab = box(box(shop, "Image_2", {0, 600}), "Button_1_0", {10, 10});
    Node* row = box(box(shop, "libao", {0, 0}), "Image_12_1", {100, 100});
    // World centre: the row's (100, 100), plus (50, 0), plus half of 40 x 40, gives (170, 120).
    Node* rowButton = box(row, "Button_1_0", {50, 0});
    Node* sameName = box(row, "Image_12_1", {0, 200}, -1);  // drawn under its parent

    EXPECT_EQ(app.findTopmostVisible("Ui_shop/Image_2/Button_1_0"), tab);
    EXPECT_EQ(app.findTopmostVisible("Ui_shop/Image_12_1/Button_1_0"), rowButton);
    EXPECT_EQ(app.findTopmostVisible("Ui_shop/Image_12_1"), row);
    EXPECT_EQ(app.findTopmostVisible("Image_12_1/Image_12_1"), sameName)
        << "a name is looked up below the node before it, never the node itself";
    EXPECT_EQ(app.centreOf("Ui_shop/Image_12_1/Button_1_0"), Vec2(170, 120));

    struct Miss {
        const char* path;
        const char* missing;
    };
    row->setVisible(false);
    // With the row hidden its name counts as missing, although the other Image_12_1 lies below it.
    // A trailing slash asks for an empty name, which is not found either.
    for (const Miss& m : {Miss{"Ui_shop/Image_12_1/Button_1_0", "Image_12_1"},
                          Miss{"Ui_shop/Image_2/Button_9", "Button_9"},
                          Miss{"Nowhere/Button_1_0", "Nowhere"}, Miss{"Ui_shop/", ""}}) {
        EXPECT_EQ(app.findTopmostVisible(m.path), nullptr) << m.path;
        EXPECT_FALSE(app.tapNode(m.path)) << m.path;
        EXPECT_EQ(app.firstMissingName(m.path), m.missing) << m.path;
    }
    // A path found whole also gives an empty string, as "Ui_shop/" does above, so this result
    // alone does not tell a hit from a miss.
    EXPECT_EQ(app.firstMissingName("Ui_shop/Image_2/Button_1_0"), "");
}

TEST_F(Headless, RecordsMusicAndEffects) {
    Audio& audio = app.director().getAudio();
    audio.playMusic("sound/bgm_song.ogg", true);
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.rewindMusic();
    audio.playEffect(31);
    // Rewinding after the stop sets the recorded state to playing again, with the file and loop
    // flag of the earlier playMusic.
    EXPECT_TRUE(app.audio().playing);
    EXPECT_EQ(app.audio().musicFile, "sound/bgm_song.ogg");
    EXPECT_TRUE(app.audio().looping);
    EXPECT_EQ(app.audio().effects, std::vector<int>{31});
    EXPECT_EQ(app.audio().calls,
              (std::vector<std::string>{"playMusic sound/bgm_song.ogg loop", "stopMusic",
                                        "rewindMusic", "playEffect 31"}));
}

// A text field stand-in: what it receives while focused.
struct Field : TextInputReceiver {
    std::string text, composing;
    int detached = 0;
    void insertText(const std::string& t) override { text += t; }
    void setCompositionText(const std::string& t) override { composing = t; }
    void deleteBackward() override {
        // Takes off one byte, not one character, so the test deletes the "b" and leaves the three
        // bytes of "你" alone.
        if (!text.empty()) text.pop_back();
    }
    void didDetach() override { ++detached; }
};

TEST_F(Headless, TextInputGoesToTheFocusedReceiverAndRunsThePlatformsInputMeanwhile) {
    Field a, b;
    TextInput& input = app.director().getTextInput();
    app.textInput("lost");  // nobody has focus
    input.attach(&a);
    EXPECT_TRUE(app.platform().textInputActive);
    app.textComposition("ni");
    app.textInput("你");
    app.textInput("ab");
    app.backspace();
    EXPECT_EQ(a.text, "你a");
    EXPECT_EQ(a.composing, "ni");

    input.attach(&b);  // focus moves; the platform's input stays on
    EXPECT_EQ(a.detached, 1);
    // Still one start after two attaches: handing the focus over does not restart the platform's
    // input.
    EXPECT_EQ(app.platform().textInputStarts, 1);
    input.detach(&a);  // not focused: nothing
    EXPECT_TRUE(app.platform().textInputActive);
    input.detach(&b);
    EXPECT_FALSE(app.platform().textInputActive);
    EXPECT_EQ(b.detached, 1);
    app.textInput("x");
    EXPECT_EQ(b.text, "");
}

TEST(HeadlessLaunch, LaunchAsksForTheSurfaceAndBackgroundStopsFrames) {
    // Declared before the application, so it is destroyed after it and the application's pointer
    // to it stays valid.
    struct App : ApplicationDelegate {
        void initSurfaceAttributes(SurfaceAttributes& s) override { s.depthBits = 16; }
        bool applicationDidFinishLaunching() override {
            director().createView("solvarnHeros");
            director().runWithScene(Scene::create());
            return true;
        }
        void applicationDidEnterBackground() override { director().stopAnimation(); }
        void applicationWillEnterForeground() override { director().startAnimation(); }
    } delegate;
    headless::HeadlessApp app;
    app.setDelegate(&delegate);
    EXPECT_TRUE(app.launch());
    EXPECT_EQ(app.surface.depthBits, 16);
    EXPECT_EQ(app.platform().title, "solvarnHeros");
    app.step();
    app.enterBackground();
    // Five steps while the animation is stopped render nothing, so the count stays at the one
    // frame drawn before.
    app.step(5);
    EXPECT_EQ(app.renderer().framesRendered, 1);
    app.enterForeground();
    app.step();
    EXPECT_EQ(app.renderer().framesRendered, 2);
}

}  // namespace
