/*
 * Checks a node tree through its public calls: child order, lookup and removal, refused parents,
 * coordinate conversion, bounding boxes, the transform a node keeps between readings, and what a
 * node takes from its ancestors. The tests share a fixture with an autorelease pool and a root
 * node, and the pool keeps new nodes alive until a parent holds them. Geometry is checked against
 * numbers worked by hand, with y pointing up. The two tests of the kept transform read a node
 * before changing it, since a result left over from before can only show after a reading.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/autorelease_pool.h"
#include "engine/node.h"
#include "support/log_capture.h"

namespace {

using eng::Node;

std::string names(const std::vector<Node*>& nodes) {
    std::string out;
    for (const Node* n : nodes) out += n->getName();
    return out;
}

// The new node has no owner but the pool current at the call, so that pool must stay open until a
// parent or a RefPtr takes the node.
Node* named(const std::string& name) {
    Node* n = Node::create();
    n->setName(name);
    return n;
}

class NodeTree : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse: the pool is there when root's
    // initializer calls Node::create(), and root drops its reference before the pool ends.
    eng::AutoreleasePool pool;
    eng::RefPtr<Node> root{Node::create()};
};

TEST_F(NodeTree, ChildrenSortByZOrderAndKeepArrivalOrderAmongEqualZ) {
    root->addChild(named("a"), 1);
    root->addChild(named("b"), -1);
    root->addChild(named("c"), 1);
    root->addChild(named("d"), 0);
    root->addChild(named("e"), -1);
    // b and e are at -1, d at 0, a and c at 1; ties stay in the order of adding.
    EXPECT_EQ(names(root->getChildren()), "bedac");

    // A reordered node goes behind its new equals; the same z-order changes nothing.
    root->getChildByName("a")->setLocalZOrder(1);
    EXPECT_EQ(names(root->getChildren()), "bedac");
    // b goes from -1 to 0, where d already is, so it lands after d and before a.
    root->getChildByName("b")->setLocalZOrder(0);
    EXPECT_EQ(names(root->getChildren()), "edbac");
    root->reorderChild(root->getChildByName("c"), -5);
    EXPECT_EQ(names(root->getChildren()), "cedba");
}

TEST_F(NodeTree, LookupsAndRemovalsByNameAndTag) {
    root->addChild(named("x"), 0, 7);
    // The third argument may be a tag or a name; this node gets its name from it, and
    // removeChildByName finds it below.
    root->addChild(Node::create(), 0, "y");
    root->addChild(named("x"), 0, 8);
    EXPECT_EQ(root->getChildByTag(8)->getName(), "x");
    EXPECT_EQ(root->getChildByName("x")->getTag(), 7);  // the first in drawing order
    EXPECT_EQ(root->getChildByName("nobody"), nullptr);
    EXPECT_EQ(root->getChildByTag(99), nullptr);

    root->removeChildByTag(7);
    EXPECT_EQ(root->getChildByName("x")->getTag(), 8);
    root->removeChildByName("y");
    EXPECT_EQ(root->getChildrenCount(), 1u);
    root->getChildren().front()->removeFromParent();
    EXPECT_EQ(root->getChildrenCount(), 0u);

    root->addChild(named("p"));
    root->addChild(named("q"));
    root->removeAllChildren();
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

TEST_F(NodeTree, RefusesASecondParentACycleAndNull) {
    LogCapture log;
    Node* child = named("c");
    root->addChild(child);
    eng::RefPtr<Node> other(Node::create());
    other->addChild(child);
    EXPECT_EQ(child->getParent(), root.get());
    EXPECT_EQ(other->getChildrenCount(), 0u);
    // root has no parent, so the rule about a second parent does not stop this call. It is refused
    // because child already hangs below root, and a cycle would leave walks up the parents without
    // an end.
    child->addChild(root.get());
    EXPECT_EQ(child->getChildrenCount(), 0u);
    root->addChild(nullptr);
    EXPECT_EQ(root->getChildrenCount(), 1u);
    EXPECT_TRUE(log.contains("already has a parent; remove it first"));
    EXPECT_TRUE(log.contains("a node cannot become its own descendant"));
    EXPECT_TRUE(log.contains("addChild: the child is null"));
}

// Positions through a parent that is moved, scaled and turned; back and forth.
TEST_F(NodeTree, NodeToWorldAndBackThroughAnchorsScaleAndRotation) {
    root->setPosition(100, 200);
    root->setScale(2);
    Node* child = Node::create();
    child->setContentSize({10, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(5, 5);
    root->addChild(child);

    // The anchor (5, 10 in the child) sits at the child's position (5, 5) of the root.
    const eng::Vec2 anchorInWorld = child->convertToWorldSpace({5, 10});
    EXPECT_FLOAT_EQ(anchorInWorld.x, 110);
    EXPECT_FLOAT_EQ(anchorInWorld.y, 210);
    // In root the child's corner is its position less the anchor offset, (5 - 5, 5 - 10) = (0,
    // -5); doubled and moved by root, that is (100, 190).
    const eng::Vec2 corner = child->convertToWorldSpace({0, 0});
    EXPECT_FLOAT_EQ(corner.x, 100);
    EXPECT_FLOAT_EQ(corner.y, 190);

    child->setRotation(90);  // clockwise: the child's +x now points down
    // (10, 10) lies 5 to the right of the anchor. Turned, it lies 5 below it, at (5, 0) in root,
    // which gives (100 + 2 * 5, 200 + 0). The tolerance is for the sine and cosine, which are not
    // exact in floats.
    const eng::Vec2 right = child->convertToWorldSpace({10, 10});
    EXPECT_NEAR(right.x, 110, 1e-4);
    EXPECT_NEAR(right.y, 200, 1e-4);
    const eng::Vec2 back = child->convertToNodeSpace(right);
    EXPECT_NEAR(back.x, 10, 1e-4);
    EXPECT_NEAR(back.y, 10, 1e-4);
}

TEST_F(NodeTree, BoundingBoxAndIgnoredAnchor) {
    Node* box = Node::create();
    box->setContentSize({40, 20});
    box->setAnchorPoint({0.5f, 0.5f});
    box->setPosition(100, 100);
    EXPECT_EQ(box->getBoundingBox(), eng::Rect(80, 90, 40, 20));
    box->setRotation(90);
    // A quarter turn about (100, 100) swaps width and height, so the lower-left corner is now (100
    // - 10, 100 - 20).
    const eng::Rect turned = box->getBoundingBox();
    EXPECT_NEAR(turned.origin.x, 90, 1e-4);
    EXPECT_NEAR(turned.origin.y, 80, 1e-4);
    EXPECT_NEAR(turned.size.width, 20, 1e-4);
    EXPECT_NEAR(turned.size.height, 40, 1e-4);

    box->setRotation(0);
    box->setIgnoreAnchorPointForPosition(true);  // the position is the lower-left corner
    EXPECT_EQ(box->getBoundingBox(), eng::Rect(100, 100, 40, 20));
    box->setScale(2);  // scaled about the anchor, which stays at (120, 110)
    // 80 by 40 around (120, 110) starts at (120 - 40, 110 - 20).
    EXPECT_EQ(box->getBoundingBox(), eng::Rect(80, 90, 80, 40));
}

// The transform is kept between changes: every geometry setter, after it has been read, must
// make the next reading follow. Each case changes one thing of a node read just before.
TEST_F(NodeTree, TheKeptTransformFollowsEveryGeometryChange) {
    // Every case starts with a 20 by 20 node anchored at its middle and placed at (10, 10), so its
    // corner begins at (0, 0). With scale 2, for example, the corner lies 20 instead of 10 from
    // the anchor on both axes, at (-10, -10).
    const struct {
        const char* change;
        void (*apply)(Node&);
        eng::Vec2 cornerAfter;  // where the node's (0, 0) lands in its parent
    } cases[] = {
        {"position", [](Node& n) { n.setPosition(30, 40); }, {20, 30}},
        {"position x", [](Node& n) { n.setPositionX(30); }, {20, 0}},
        {"position y", [](Node& n) { n.setPositionY(40); }, {0, 30}},
        {"anchor",
         [](Node& n) {
             n.setAnchorPoint({0, 0});
         },
         {10, 10}},
        {"size",
         [](Node& n) {
             n.setContentSize({40, 40});
         },
         {-10, -10}},
        {"scale", [](Node& n) { n.setScale(2); }, {-10, -10}},
        {"scale x", [](Node& n) { n.setScaleX(2); }, {-10, 0}},
        {"scale y", [](Node& n) { n.setScaleY(2); }, {0, -10}},
        {"rotation", [](Node& n) { n.setRotation(180); }, {20, 20}},
        {"ignored anchor", [](Node& n) { n.setIgnoreAnchorPointForPosition(true); }, {10, 10}},
    };
    for (const auto& c : cases) {
        Node* node = Node::create();
        node->setContentSize({20, 20});
        node->setAnchorPoint({0.5f, 0.5f});
        node->setPosition(10, 10);
        // This reading gives the node a transform to keep. Without it the reading after the change
        // would be the first one, and a setter that left an old result in place would go
        // unnoticed.
        const eng::Vec2 before = node->getNodeToParentTransform().apply({0, 0});
        EXPECT_FLOAT_EQ(before.x, 0) << c.change;
        c.apply(*node);
        const eng::Vec2 after = node->getNodeToParentTransform().apply({0, 0});
        EXPECT_NEAR(after.x, c.cornerAfter.x, 1e-4) << c.change;
        EXPECT_NEAR(after.y, c.cornerAfter.y, 1e-4) << c.change;
    }
}

// What a moved node keeps of its transform (the turned anchor) gives the very bits of a transform
// made fresh: each case is a run of changes to a node read after every step, compared with a node
// never read until all of them are made.
TEST_F(NodeTree, AMovedNodesTransformIsTheFreshOneBitForBit) {
    using Step = void (*)(Node&);
    const struct {
        const char* change;
        std::vector<Step> steps;
    } cases[] = {
        {"moved twice",
         {[](Node& n) { n.setPosition(7, -8); }, [](Node& n) { n.setPosition(9.5f, 1); }}},
        {"moved along x, then y",
         {[](Node& n) { n.setPositionX(-3); }, [](Node& n) { n.setPositionY(1e6f); }}},
        {"turned, then moved",
         {[](Node& n) { n.setRotation(-33.3f); }, [](Node& n) { n.setPosition(2, 2); }}},
        {"moved, then turned back to no turn",
         {[](Node& n) { n.setPosition(2, 2); }, [](Node& n) { n.setRotation(0); }}},
        {"scaled, then moved",
         {[](Node& n) { n.setScale(-0.25f, 3); }, [](Node& n) { n.setPosition(-1, 5); }}},
        {"anchor, then moved",
         {[](Node& n) {
              n.setAnchorPoint({1, 0});
          },
          [](Node& n) { n.setPositionY(-6); }}},
        {"size, then moved",
         {[](Node& n) {
              n.setContentSize({3, 90});
          },
          [](Node& n) { n.setPositionX(4); }}},
        {"anchor ignored, then moved",
         {[](Node& n) { n.setIgnoreAnchorPointForPosition(true); },
          [](Node& n) { n.setPosition(11, 12); }, [](Node& n) { n.setPosition(12, 11); }}},
        {"moved and scaled between two readings",
         {[](Node& n) {
              n.setPosition(1, 1);
              n.setScaleY(0.5f);
          },
          [](Node& n) { n.setPosition(2, 1); }}},
    };
    for (const auto& c : cases) {
        // Uneven size, off-centre anchor, odd angle and a negative scale keep the terms of the
        // transform from dropping out as zero or one, so a difference in rounding has a chance to
        // show.
        const auto shaped = [] {
            Node* node = Node::create();
            node->setContentSize({20, 10});
            node->setAnchorPoint({0.3f, 0.7f});
            node->setRotation(17);
            node->setScale(1.5f, -2);
            node->setPosition(3, 4);
            return node;
        };
        Node* kept = shaped();
        Node* fresh = shaped();
        for (Step step : c.steps) {
            (void)kept->getNodeToParentTransform();
            step(*kept);
            step(*fresh);
        }
        // Bits are compared, not nearness, because a tolerance would hide a kept part that was
        // rounded in a different order from a fresh calculation.
        EXPECT_TRUE(
            eng::sameBits(kept->getNodeToParentTransform(), fresh->getNodeToParentTransform()))
            << c.change;
    }
}

TEST_F(NodeTree, DisplayedColourAndOpacityCascadeOnlyWhenTheParentCascades) {
    Node* child = Node::create();
    root->addChild(child);
    root->setOpacity(128);
    root->setColor({255, 0, 128});
    child->setOpacity(128);
    // Cascading is off until it is switched on, so root's values do not reach the child: it shows
    // its own 128 and the white it began with.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), eng::Color3B::WHITE);

    root->setCascadeOpacityEnabled(true);
    root->setCascadeColorEnabled(true);
    // 128 * 128 / 255 is about 64.25, hence 64; white times root's colour is root's colour. No
    // setter of the child ran since the last check, so the parent's switches alone must change
    // what it shows.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), (eng::Color3B{255, 0, 128}));
}

TEST_F(NodeTree, VisibleInTreeNeedsEveryAncestorVisible) {
    Node* child = Node::create();
    Node* grandchild = Node::create();
    root->addChild(child);
    child->addChild(grandchild);
    EXPECT_TRUE(grandchild->isVisibleInTree());
    // The hidden node is two levels above grandchild, so a look at the direct parent would not be
    // enough.
    root->setVisible(false);
    EXPECT_FALSE(grandchild->isVisibleInTree());
    EXPECT_TRUE(grandchild->isVisible());
}

}  // namespace
