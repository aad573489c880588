/*
 * Checks how a KtNode takes its kind, shape and place, how reinit reuses it, and how hitTest
 * decides whether a point meets it. Creation with arguments marks the node as initialised, and
 * reinit refuses a node without that mark. A KtSize carries the shape used for hits, while the
 * engine's content size is kept separately and follows it only when the shape changes. The last
 * test covers the track that a scene starts on re-entry.
 */
#include <gtest/gtest.h>

#include "engine/actions_interval.h"
#include "engine/ref.h"
#include "shell/shell_fixture.h"
#include "toolkit/KtNode.h"

namespace {

using kt::KtNode;
using kt::KtSize;

// Passes its arguments on to the node's init and returns an owning reference, so nodes live
// without a parent or a running scene.
eng::RefPtr<KtNode> makeNode(int type, eng::Vec2 position, KtSize size) {
    return eng::createObject<KtNode>(type, position, size);
}

using KtNodeTest = ShellTest;

TEST_F(KtNodeTest, InitTakesKindShapeAndPlace) {
    auto first = makeNode(7, {10, 20}, KtSize::rectangle({30, 40}));
    auto second = makeNode(8, {0, 0}, KtSize::circle(5));
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->isInit);
    EXPECT_EQ(first->type, 7);
    EXPECT_TRUE(first->size.equal(KtSize::rectangle({30, 40})));
    EXPECT_EQ(first->getContentSize(), eng::Size(30, 40));
    EXPECT_EQ(first->getPosition(), eng::Vec2(10, 20));
    // Ids are handed out in order of initialisation, so two nodes made one after the other differ
    // by exactly 1.
    EXPECT_EQ(second->id, first->id + 1);
    // a circle's size field (0 x 0) becomes the content size
    EXPECT_EQ(second->getContentSize(), eng::Size(0, 0));
}

TEST_F(KtNodeTest, ReinitOfANodeNeverInitialisedChangesNothing) {
    eng::RefPtr<KtNode> node = eng::createObject<KtNode>();  // the engine's own init only
    ASSERT_TRUE(node);
    node->setPosition(3, 4);
    node->setContentSize({1, 2});
    // The refusal comes before any field is written: type, position, content size and shape below
    // are all as they were.
    EXPECT_FALSE(node->reinit(5, {50, 60}, KtSize::rectangle({9, 9})));
    EXPECT_EQ(node->type, 0);
    EXPECT_EQ(node->getPosition(), eng::Vec2(3, 4));
    EXPECT_EQ(node->getContentSize(), eng::Size(1, 2));
    EXPECT_TRUE(node->size.equal(KtSize::ZERO));
}

TEST_F(KtNodeTest, ReinitTouchesTheContentSizeOnlyForAnotherShape) {
    auto node = makeNode(1, {0, 0}, KtSize::circle(50));
    node->setContentSize({11, 12});  // e.g. set by its picture
    const int firstId = node->id;

    // The shape equals the old one, so the content size set from outside stays, while type and
    // position are taken over. The node also gets a new id, so an id stored before a reinit no
    // longer matches it.
    ASSERT_TRUE(node->reinit(2, {5, 6}, KtSize::circle(50)));
    EXPECT_EQ(node->getContentSize(), eng::Size(11, 12));
    EXPECT_EQ(node->type, 2);
    EXPECT_EQ(node->getPosition(), eng::Vec2(5, 6));
    EXPECT_GT(node->id, firstId);

    // The radius is still 50 but the type differs, which makes the shapes unequal, so the content
    // size is taken from the new size field.
    ASSERT_TRUE(node->reinit(2, {5, 6}, KtSize{50, {20, 30}, KtSize::RECTANGLE}));
    EXPECT_EQ(node->getContentSize(), eng::Size(20, 30));
    EXPECT_EQ(node->size.type, KtSize::RECTANGLE);
}

// A reused node carries over its old children, hidden state and running actions even when the
// shape changes. Callers that want a clean node have to clear these themselves.
TEST_F(KtNodeTest, ReinitKeepsActionsChildrenAndVisibility) {
    auto node = makeNode(1, {0, 0}, KtSize::circle(50));
    node->addChild(eng::Node::create());
    node->setVisible(false);
    node->runAction(eng::MoveBy::create(1, {10, 0}));
    ASSERT_TRUE(node->reinit(1, {100, 100}, KtSize::circle(30)));
    EXPECT_EQ(node->getChildrenCount(), 1u);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

struct HitCase {
    KtSize shape;
    eng::Vec2 point;
    bool hit;
};

class KtNodeHitTest : public testing::TestWithParam<HitCase> {};

// Nodes stand at (100, 200); circles of radius 50, rectangles of 10 x 20 (x 95..105,
// y 190..210), the point widened to a 1 x 1 square.
TEST_P(KtNodeHitTest, Hits) {
    const HitCase& c = GetParam();
    auto node = makeNode(0, {100, 200}, c.shape);
    EXPECT_EQ(node->hitTest(c.point), c.hit);
}

// A circle is hit up to radius + 1, so a distance of 51 counts and 51.1 does not. A rectangle
// reaches half its side plus half of the point's square: 5 + 0.5 across, 10 + 0.5 along y. The
// last row has the unknown shape type 3, which misses even at the node's own position.
INSTANTIATE_TEST_SUITE_P(
    Cases, KtNodeHitTest,
    testing::Values(HitCase{KtSize::circle(50), {100, 200}, true},
                    HitCase{KtSize::circle(50), {151, 200}, true},  // one unit of slack
                    HitCase{KtSize::circle(50), {151.1f, 200}, false},
                    HitCase{KtSize::circle(50), {100, 148.9f}, false},
                    HitCase{KtSize::circle(50), {136, 236}, true},              // 50.9 away
                    HitCase{KtSize::rectangle({10, 20}), {105.5f, 200}, true},  // edges touch
                    HitCase{KtSize::rectangle({10, 20}), {105.6f, 200}, false},
                    HitCase{KtSize::rectangle({10, 20}), {94.5f, 200}, true},
                    HitCase{KtSize::rectangle({10, 20}), {94.4f, 200}, false},
                    HitCase{KtSize::rectangle({10, 20}), {100, 210.5f}, true},
                    HitCase{KtSize::rectangle({10, 20}), {100, 210.6f}, false},
                    HitCase{KtSize::rectangle({10, 20}), {100, 189.5f}, true},
                    HitCase{KtSize::rectangle({10, 20}), {100, 189.4f}, false},
                    // no shape: an empty rectangle still meets a point on its place
                    HitCase{KtSize::ZERO, {100.5f, 200}, true},
                    HitCase{KtSize::ZERO, {100.6f, 200}, false},
                    HitCase{KtSize{50, {10, 20}, 3}, {100, 200}, false}));

TEST_F(KtNodeTest, NegativeRectangleMissesAndLogs) {
    // The point is the node's own position, so a miss here can only come from the refused negative
    // width.
    auto node = makeNode(0, {100, 200}, KtSize::rectangle({-10, 20}));
    EXPECT_FALSE(node->hitTest({100, 200}));
    EXPECT_TRUE(log.contains("ktGame: 矩形的长、宽不能小于0"));
}

TEST_F(KtNodeTest, SceneReentryPlaysTheNormalTrack) {
    eng::RefPtr<kt::KtScene> scene = eng::createObject<kt::KtScene>();
    ASSERT_TRUE(scene);
    // Called directly on a scene the director has never run, so the music comes from reinit itself
    // and not from entering the scene.
    scene->reinit(19, [] {});
    EXPECT_EQ(audio.musicCalls, (std::vector<std::string>{"play sound/bgm_song.ogg loop"}));
}

}  // namespace
