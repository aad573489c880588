/*
 * Runs the toolkit's float and resize actions on a node in a running scene and compares the node
 * after quarter-second frames. Both actions add their change since the last frame to whatever the
 * node has now, so changes made by others in between survive.
 */
#include <gtest/gtest.h>

#include "engine/node.h"
#include "engine/ref.h"
#include "shell/shell_fixture.h"
#include "toolkit/FloatAction.h"
#include "toolkit/ResizeBy.h"

namespace {

// A node at (100, 200), 10 x 10, in the running scene; frames of a quarter second.
class KtActions : public ShellTest {
protected:
    // The scene holds the node as its child, so the raw pointer stays good while the scene lives.
    // The zero-length frame brings the scene in before an action starts, without using up time.
    void SetUp() override {
        RecordingScene* scene = RecordingScene::create("actions");
        node = eng::Node::create();
        node->setPosition(100, 200);
        node->setContentSize({10, 10});
        scene->addChild(node);
        director.runWithScene(scene);
        frame(0);
    }
    void quarter() { frame(0.25f); }

    eng::Node* node = nullptr;
};

// The offsets after each quarter are +10, 0, -10 and 0. With the node moved to 220 at the first,
// the later steps of -10, -10 and +10 give 210, 200 and 210.
TEST_F(KtActions, FloatBobsOnceAndKeepsOtherMoves) {
    node->runAction(kt::FloatAction::create(1, 10));
    quarter();
    EXPECT_NEAR(node->getPositionY(), 210, 1e-3);
    node->setPosition(105, 220);  // moved meanwhile by someone else
    quarter();
    EXPECT_NEAR(node->getPositionX(), 105, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 210, 1e-3);
    quarter();
    EXPECT_NEAR(node->getPositionY(), 200, 1e-3);
    quarter();
    EXPECT_NEAR(node->getPositionY(), 210, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(KtActions, FloatReverseAndClone) {
    eng::RefPtr<kt::FloatAction> action = kt::FloatAction::create(1, 10);
    // Reversing turns the height to -10 and the clone keeps that, so the first quarter ends at
    // 190.
    eng::RefPtr<kt::FloatAction> down = action->reverse();
    eng::RefPtr<kt::FloatAction> copy = down->clone();
    EXPECT_FLOAT_EQ(copy->getDuration(), 1);
    node->runAction(copy.get());
    quarter();
    EXPECT_NEAR(node->getPositionY(), 190, 1e-3);
}

TEST_F(KtActions, ResizeGrowsOnTopOfOtherChanges) {
    // Half of 100 x 40 on top of 10 x 10 gives 60 x 30. The second half is added to the changed 65
    // x 35, which gives 115 x 55.
    node->runAction(kt::ResizeBy::create(1, {100, 40}));
    quarter();
    quarter();
    EXPECT_NEAR(node->getContentSize().width, 60, 1e-3);
    EXPECT_NEAR(node->getContentSize().height, 30, 1e-3);
    node->setContentSize({65, 35});
    quarter();
    quarter();
    EXPECT_NEAR(node->getContentSize().width, 115, 1e-3);
    EXPECT_NEAR(node->getContentSize().height, 55, 1e-3);
}

TEST_F(KtActions, ResizeReverseShrinks) {
    eng::RefPtr<kt::ResizeBy> grow = kt::ResizeBy::create(0.5f, {4, 2});
    // The sign is flipped, so the node goes from 10 x 10 to 6 x 8 over two quarters.
    eng::RefPtr<kt::ResizeBy> shrink = grow->clone()->reverse();
    node->runAction(shrink.get());
    quarter();
    quarter();
    EXPECT_NEAR(node->getContentSize().width, 6, 1e-3);
    EXPECT_NEAR(node->getContentSize().height, 8, 1e-3);
}

}  // namespace
