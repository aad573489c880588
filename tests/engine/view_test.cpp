/*
 * Checks how a view maps window points, whose y grows downwards, to design points, whose y grows
 * upwards, and back again. One parameterised test runs a table of window sizes against a 720 x
 * 1280 design size, and a second covers the scales and a refused design size.
 */
#include <gtest/gtest.h>

#include "engine/view.h"

namespace {

struct Mapping {
    const char* name;
    eng::Size window;
    eng::Vec2 windowPoint;
    eng::Vec2 designPoint;
};

class WindowToDesign : public ::testing::TestWithParam<Mapping> {};

TEST_P(WindowToDesign, MapsEachAxisOnItsOwnAndBack) {
    const Mapping& m = GetParam();
    eng::View view("t", m.window);
    view.setDesignResolutionSize(720, 1280, eng::ResolutionPolicy::ExactFit);
    const eng::Vec2 design = view.windowToDesign(m.windowPoint);
    EXPECT_FLOAT_EQ(design.x, m.designPoint.x) << m.name;
    EXPECT_FLOAT_EQ(design.y, m.designPoint.y) << m.name;
    // The way back starts from the table's design point, not from the result above, so a wrong
    // forward mapping cannot hide behind an equally wrong inverse.
    const eng::Vec2 back = view.designToWindow(m.designPoint);
    EXPECT_NEAR(back.x, m.windowPoint.x, 1e-3) << m.name;
    EXPECT_NEAR(back.y, m.windowPoint.y, 1e-3) << m.name;
}

// In the landscape case x is 640 * 720 / 1280 = 360, and y is 1280 - 180 * 1280 / 720 = 960. An
// empty window has no ratio to divide by and counts as scale 1, so 20 down gives 1280 - 20 = 1260.
INSTANTIATE_TEST_SUITE_P(
    Table, WindowToDesign,
    ::testing::Values(Mapping{"same size, top-left corner", {720, 1280}, {0, 0}, {0, 1280}},
                      Mapping{"same size, bottom-right corner", {720, 1280}, {720, 1280}, {720, 0}},
                      Mapping{"half size, centre", {360, 640}, {180, 320}, {360, 640}},
                      Mapping{"half size, bottom-left", {360, 640}, {0, 640}, {0, 0}},
                      Mapping{"wide window stretches x only", {1440, 1280}, {1440, 0}, {720, 1280}},
                      Mapping{"landscape window, a point", {1280, 720}, {640, 180}, {360, 960}},
                      Mapping{"tall narrow window", {100, 2560}, {25, 2560}, {180, 0}},
                      Mapping{"minimised window maps one to one", {0, 0}, {10, 20}, {10, 1260}}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(View, ScalesFollowTheWindowAndAnInvalidDesignSizeIsIgnored) {
    eng::View view("solvarnHeros", {450, 800});
    EXPECT_EQ(view.getTitle(), "solvarnHeros");
    EXPECT_FLOAT_EQ(view.getScaleX(), 450.0f / 720);
    EXPECT_FLOAT_EQ(view.getScaleY(), 800.0f / 1280);
    // The zero width rejects the whole call: the height of 100 is not taken either.
    view.setDesignResolutionSize(0, 100, eng::ResolutionPolicy::ExactFit);
    EXPECT_EQ(view.getDesignResolutionSize(), eng::Size(720, 1280));
}

}  // namespace
