// The reward pop-up on its own: it waits for a tap or three seconds, flies the icon to its
// counter in half a second and closes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/sprite.h"
#include "engine/ui/text.h"
#include "panels/MyGetReward.h"
#include "panels/PanelFixture.h"
#include "support/nodes.h"
#include "toolkit/findChild.h"

namespace {

using eng::Node;

// The flight's target, above the start: a tap test relies on the icon moving up.
constexpr eng::Vec2 DIAMONDS{90, 1224};

class RewardPopUp : public PanelTest {
protected:
    void showReward(const std::string& icon = "iteam_04.png", const std::string& caption = "x1") {
        popUp.setReward(icon, caption, DIAMONDS);
        popUp.show();
    }
    // The node that flies. The icon is its child Image_4 and moves along with it, which is why the
    // tests read the flight from the holder's position.
    Node* holder() const { return kt::findChild(root, "Image_3"); }
    int iconCount() const {
        int count = 0;
        for (Node* child : holder()->getChildren()) count += child->getName() == "Image_4";
        return count;
    }
    // Caption and its backing are both visible while the reward waits. The tests take the moment
    // this turns false as the start of the flight.
    bool captionShown() const {
        return kt::findChild(root, "Text_1")->isVisible() &&
               kt::findChild(root, "Image_2")->isVisible();
    }

    // Frames of the pop-up's own run until the condition holds, within ten seconds.
    bool runUntil(const std::function<bool()>& condition) {
        // The limit of 600 frames keeps a pop-up that never gets there from hanging the test; the
        // caller then sees false.
        for (int i = 0; i < 600 && !condition(); ++i) frame({&popUp});
        return condition();
    }

    // Must stay declared before popUp, which is built from it.
    Node* root = layoutNode("Ui_get");
    MyGetReward popUp{root};
};

TEST_F(RewardPopUp, ShowsTheIconAndCaptionAtTheCentre) {
    showReward("iteam_04.png", "魔力卷轴");
    EXPECT_TRUE(popUp.isShowing());
    EXPECT_EQ(holder()->getPosition(), MyGetReward::FLIGHT_START);
    auto* icon = dynamic_cast<eng::Sprite*>(holder()->getChildByName("Image_4"));
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->isPlaceholder());
    EXPECT_EQ(icon->getPosition(), (eng::Vec2{58.5f, 58.5f}));
    EXPECT_EQ(icon->getLocalZOrder(), 1);
    EXPECT_EQ(nodeOf<eng::ui::Text>(root, "Text_1")->getString(), "魔力卷轴");
    EXPECT_TRUE(captionShown());

    Node* light = kt::findChild(root, "light");
    frames(10, {&popUp});
    const float turned = light->getRotation();
    frames(10, {&popUp});
    EXPECT_GT(light->getRotation(), turned) << "the light turns while the reward waits";
}

// Closed, the light rests; shown again, it turns from the start as on the first show.
TEST_F(RewardPopUp, TheLightRestsWhileClosedAndTurnsAsNewOnTheNextShow) {
    Node* light = kt::findChild(root, "light");
    showReward();
    frames(10, {&popUp});
    const float firstTen = light->getRotation();
    frames(20, {&popUp});
    popUp.close();
    const float closed = light->getRotation();
    frames(30, {&popUp});
    // An exact match: the angle is read after close, and a closed pop-up's frames must not turn
    // the light at all.
    EXPECT_EQ(light->getRotation(), closed);
    showReward();
    frames(10, {&popUp});
    // Equal only if show puts the angle back to its start. Carrying on from the angle at close
    // would give a larger turn after the same ten frames.
    EXPECT_EQ(light->getRotation(), firstTen);
}

TEST_F(RewardPopUp, WaitsThreeSecondsThenFliesForHalfASecond) {
    showReward();
    // 175 frames are about 2.9 seconds, just short of the wait.
    frames(175, {&popUp});
    EXPECT_TRUE(captionShown());
    EXPECT_EQ(holder()->getPosition(), MyGetReward::FLIGHT_START);
    // The flight starts on the frame after the wait is over.
    ASSERT_TRUE(runUntil([this] { return !captionShown(); }));
    EXPECT_GE(popUp.flightStart, MyGetReward::WAIT_SECONDS);
    // Time moves in whole frames, so the start may lie slightly past three seconds but not by more
    // than a couple of frames.
    EXPECT_LE(popUp.flightStart, MyGetReward::WAIT_SECONDS + 2.5f * FRAME);

    frames(15, {&popUp});  // a quarter of a second into the flight
    // The share of the flight that is done, taken from the pop-up's own clock so that the frame on
    // which it started does not matter. 15 frames are 0.25 of 0.5 seconds, so about half. The
    // position must lie at that share of the straight line from start to target.
    const float u = (popUp.elapsed - popUp.flightStart) / MyGetReward::FLIGHT_SECONDS;
    const eng::Vec2 expected =
        MyGetReward::FLIGHT_START + (DIAMONDS - MyGetReward::FLIGHT_START) * u;
    EXPECT_NEAR(u, 0.5f, 0.01f);
    EXPECT_NEAR(holder()->getPositionX(), expected.x, 0.01f);
    EXPECT_NEAR(holder()->getPositionY(), expected.y, 0.01f);

    ASSERT_TRUE(runUntil([this] { return !popUp.isShowing(); }));
    EXPECT_GE(popUp.elapsed - popUp.flightStart, MyGetReward::FLIGHT_SECONDS);
    EXPECT_LE(popUp.elapsed - popUp.flightStart, MyGetReward::FLIGHT_SECONDS + 1.5f * FRAME);
}

TEST_F(RewardPopUp, ATapCollectsAtOnceAndASecondTapDoesNotRestartTheFlight) {
    showReward();
    frames(30, {&popUp});
    tapOn(kt::findChild(root, "Button_1"));
    frame({&popUp});
    EXPECT_FALSE(captionShown());
    const float flightStart = popUp.flightStart;
    // 30 frames of waiting and the one that handles the tap.
    EXPECT_NEAR(flightStart, 31 * FRAME, 0.001f);
    frames(10, {&popUp});
    const eng::Vec2 before = holder()->getPosition();
    tapOn(kt::findChild(root, "Button_1"));
    frame({&popUp});
    // The start time is what the position is worked out from, so a second tap that set it anew
    // would throw the icon back to the centre.
    EXPECT_EQ(popUp.flightStart, flightStart);
    EXPECT_GT(holder()->getPositionY(), before.y) << "still flying up to the diamonds";
    ASSERT_TRUE(runUntil([this] { return !popUp.isShowing(); }));
    EXPECT_LE(popUp.elapsed - flightStart, MyGetReward::FLIGHT_SECONDS + 1.5f * FRAME)
        << "half a second after the first tap";
}

TEST_F(RewardPopUp, EachShowHasOneIconOfItsOwn) {
    showReward("iteam_01.png");
    // Shown again with no frame in between: the second show has to remove the first icon itself,
    // or two would lie on top of each other.
    showReward("iteam_02.png");
    EXPECT_EQ(iconCount(), 1);
    const eng::SpriteFrame* second =
        app.director().getSpriteFrameCache().getSpriteFrameByName("iteam_02.png");
    ASSERT_NE(second, nullptr);
    // The texture rectangle tells which picture is drawn, so this proves that the icon left is the
    // second one.
    EXPECT_EQ(dynamic_cast<eng::Sprite*>(holder()->getChildByName("Image_4"))->getTextureRect(),
              second->rect);
    // Clock and flight start are reset too; otherwise a reward shown during a flight would begin
    // in the middle of it.
    EXPECT_EQ(popUp.elapsed, 0);
    EXPECT_EQ(popUp.flightStart, MyGetReward::WAITING);
}

TEST_F(RewardPopUp, AnIconThatIsNoFrameShowsAPlaceholder) {
    showReward("no_such_icon.png");
    auto* icon = dynamic_cast<eng::Sprite*>(holder()->getChildByName("Image_4"));
    ASSERT_NE(icon, nullptr);
    // The icon node must exist even without a picture, since the wait, flight and close go on as
    // usual.
    EXPECT_TRUE(icon->isPlaceholder());
    EXPECT_TRUE(runUntil([this] { return !popUp.isShowing(); })) << "it still flies and closes";
}

}  // namespace
