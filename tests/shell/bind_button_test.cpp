/*
 * Checks when a button bound with kt::bindButton runs its callback and which sound it plays. The
 * fixture puts a real button into a running scene, and touches go through the director's
 * dispatcher as a player's would. Results are read from the call counter and from the list of
 * effects the audio fixture recorded.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/touch.h"
#include "engine/ui/button.h"
#include "save/SaveData.h"
#include "shell/shell_fixture.h"
#include "sound/sound.h"
#include "toolkit/bindButton.h"

namespace {

using eng::TouchPhase;

// A 100 x 100 button centred on (200, 300) in a running scene, with sound ready.
class BindButton : public ShellTest {
protected:
    void SetUp() override {
        RecordingScene* scene = RecordingScene::create("buttons");
        button = eng::ui::Button::create();
        button->setContentSize({100, 100});
        button->setPosition(200, 300);
        scene->addChild(button);
        director.runWithScene(scene);
        // Touches are dispatched to the running scene, so a frame is run after runWithScene before
        // the first touch is sent.
        frame();
        sound::initSound();
        advanceMillis(200);
    }

    // Each touch has the id 0: one finger, whose phases must be sent in order.
    void touch(TouchPhase phase, eng::Vec2 point) {
        director.getTouchDispatcher().dispatch(phase, 0, point, director.getRunningScene());
    }
    void tap(eng::Vec2 point) {
        touch(TouchPhase::Began, point);
        touch(TouchPhase::Ended, point);
    }

    eng::ui::Button* button = nullptr;
    int calls = 0;
};

TEST_F(BindButton, DefaultsCallBackAndClickWhenTheFingerLifts) {
    kt::bindButton(button, [this] { ++calls; });
    touch(TouchPhase::Began, {200, 300});
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(audio.effects.empty());
    touch(TouchPhase::Moved, {210, 310});  // still inside
    touch(TouchPhase::Ended, {210, 310});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(audio.effects, (std::vector<int>{sound::SE_CLICK}));
}

TEST_F(BindButton, OnPressRunsWhenTheTouchBegins) {
    // The third argument, true, moves the callback and its sound to the start of the touch; the
    // fourth picks the sound.
    kt::bindButton(
        button, [this] { ++calls; }, true, sound::SE_HIT);
    touch(TouchPhase::Began, {200, 300});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(audio.effects, (std::vector<int>{sound::SE_HIT}));
    // Lifting the finger afterwards must not run the callback a second time.
    touch(TouchPhase::Ended, {200, 300});
    EXPECT_EQ(calls, 1);
}

TEST_F(BindButton, MovedOutOrCancelledRunsNothing) {
    kt::bindButton(button, [this] { ++calls; });
    // The button covers x 150-250, so the finger is lifted 150 units beyond its right edge. The
    // cancelled touch and the tap at x = 260 are the other two ways to miss.
    touch(TouchPhase::Began, {200, 300});
    touch(TouchPhase::Moved, {400, 300});
    touch(TouchPhase::Ended, {400, 300});
    touch(TouchPhase::Began, {200, 300});
    director.onTouchesCancelled();
    tap({260, 300});  // a tap beside the button
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(audio.effects.empty());
}

TEST_F(BindButton, SilenceAndRebinding) {
    // Counts calls of the first callback: binding again must replace it, not add to it. The -1 in
    // the second binding stands for no sound.
    int earlier = 0;
    kt::bindButton(button, [&earlier] { ++earlier; });
    kt::bindButton(
        button, [this] { ++calls; }, false, -1);
    tap({200, 300});
    EXPECT_EQ(earlier, 0);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(audio.effects.empty());
}

// The callback runs before the click: turning effects off in it silences its own click.
TEST_F(BindButton, CallbackRunsBeforeTheClick) {
    kt::bindButton(button, [] { SaveData::_isSE = false; });
    tap({200, 300});
    EXPECT_TRUE(audio.effects.empty());
}

// A close button that takes its own panel away still clicks.
TEST_F(BindButton, CallbackMayRemoveItsButton) {
    // Leaving its parent may destroy the button while its own touch is still being handled, so the
    // click that follows must not depend on the button being there.
    kt::bindButton(button, [this] {
        ++calls;
        button->removeFromParent();
    });
    tap({200, 300});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(audio.effects, (std::vector<int>{sound::SE_CLICK}));
}

TEST_F(BindButton, ResultPicksTheSound) {
    bool answer = true;
    // For a callback that returns a bool, true plays the fourth argument and false the fifth.
    // `answer` is captured by reference, so changing it between the taps changes what the second
    // one plays.
    kt::bindButton(
        button, [&answer] { return answer; }, false, sound::SE_HIT, sound::SE_CLICK);
    tap({200, 300});
    answer = false;
    advanceMillis(200);
    tap({200, 300});
    EXPECT_EQ(audio.effects, (std::vector<int>{sound::SE_HIT, sound::SE_CLICK}));
}

}  // namespace
