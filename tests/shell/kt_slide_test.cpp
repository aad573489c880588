/*
 * Drives a KtSlide with drags, releases and direct jumps, and reads back the node's position and
 * the selected item. A slide takes the node's position at construction as its origin, so the node
 * has to be placed before the slide is made. Touch calls are followed by run, and selected stays
 * -1 unless the release counts as a tap.
 */
#include <gtest/gtest.h>

#include "engine/node.h"
#include "engine/ref.h"
#include "toolkit/KtSlide.h"

namespace {

using kt::KtSlide;

// A list dragged along y: items of 50 units, the view's edge at 400, room to scroll 300 up
// from its start at y = 100.
class KtSlideTest : public testing::Test {
protected:
    KtSlideTest() : node(eng::Node::create()) { node->setPosition(20, 100); }
    // Presses at from, moves to to and releases there. The two runs of 0.1 add 0.2 to the slide's
    // time per call.
    void drag(KtSlide& slide, float from, float to) {
        slide.move({0, from});
        slide.move({0, to});
        slide.run(0.1f);
        slide.endMove({0, to});
        slide.run(0.1f);
    }

    // Slides get a bare pointer to it; as a fixture member it outlives the slides local to a test.
    eng::RefPtr<eng::Node> node;
};

TEST_F(KtSlideTest, ShortDragIsATap) {
    // A drag of 4 units still counts as a tap, although the node has moved by them; 6 units in the
    // next test do not. The result is (96 + 4) / 50 = 2.
    KtSlide slide(node.get(), 50, 400, 300, KtSlide::DIRECTION_Y);
    drag(slide, 300, 304);
    EXPECT_FLOAT_EQ(node->getPositionY(), 104);
    // (400 - 304 + (104 - 100)) / 50
    EXPECT_EQ(slide.selected, 2);
    EXPECT_FALSE(slide.isTouching);
}

TEST_F(KtSlideTest, LongerDragOnlyScrolls) {
    KtSlide slide(node.get(), 50, 400, 300, KtSlide::DIRECTION_Y);
    drag(slide, 300, 306);
    EXPECT_EQ(slide.selected, -1);
    EXPECT_FLOAT_EQ(node->getPositionY(), 106);
    EXPECT_FLOAT_EQ(slide.time, 0.2f);
}

TEST_F(KtSlideTest, MovesStayWithinTheRange) {
    KtSlide slide(node.get(), 50, 400, 300, KtSlide::DIRECTION_Y);
    // Dragging down by 50 from the origin is held at 100, and the 800 of the next drag stops at
    // 100 + 300 = 400.
    drag(slide, 300, 250);
    EXPECT_FLOAT_EQ(node->getPositionY(), 100);
    drag(slide, 100, 900);
    EXPECT_FLOAT_EQ(node->getPositionY(), 400);

    // An item index becomes origin + index * 50: 2 gives 200, 10 would give 600 and is cut to 400,
    // and -1 would give 50 and is raised to 100.
    slide.moveTo(2);
    EXPECT_FLOAT_EQ(node->getPositionY(), 200);
    slide.moveTo(10);
    EXPECT_FLOAT_EQ(node->getPositionY(), 400);
    slide.moveTo(-1);
    EXPECT_FLOAT_EQ(node->getPositionY(), 100);
    EXPECT_FLOAT_EQ(node->getPositionX(), 20);
}

// Along x the tapped item follows the node's x scroll, not its y.
TEST_F(KtSlideTest, HorizontalSlideUsesItsOwnAxis) {
    node->setPosition(10, 500);
    KtSlide slide(node.get(), 50, 400, 300, KtSlide::DIRECTION_X);
    EXPECT_FLOAT_EQ(slide.origin, 10);
    slide.moveTo(1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
    slide.move({100, 0});
    slide.endMove({101, 0});
    slide.run(0.1f);
    // (400 - 101 + (60 - 10)) / 50
    EXPECT_EQ(slide.selected, 6);
    EXPECT_FLOAT_EQ(node->getPositionY(), 500);
}

TEST_F(KtSlideTest, ReleaseWithoutADragDoesNothing) {
    KtSlide slide(node.get(), 50, 400, 300, KtSlide::DIRECTION_Y);
    // No move came before it, so there is no press to turn into a tap.
    slide.endMove({0, 300});
    slide.run(0.1f);
    EXPECT_EQ(slide.selected, -1);
    EXPECT_FLOAT_EQ(node->getPositionY(), 100);
}

TEST_F(KtSlideTest, NoItemSizeSelectsNothing) {
    // The drag of 1 unit is short enough for a tap, but with an item size of 0 there is nothing to
    // divide by, so no item is chosen.
    KtSlide slide(node.get(), 0, 400, 300, KtSlide::DIRECTION_Y);
    drag(slide, 300, 301);
    EXPECT_EQ(slide.selected, -1);
}

}  // namespace
