// The draw list as pixels: pictures the right way up, tints, transforms, clips, placeholders
// and batching.
#include <gtest/gtest.h>

#include <cmath>

#include "sdl_fixture.h"
#include "support/log_capture.h"

namespace {

// In design points, so y grows upwards and the box's top edge is at y = 200.
constexpr eng::Rect kBox(100, 100, 100, 100);

// The colours seen at the box's four quarters.
struct Quarters {
    // The order matters: the tables below fill these by position, top row first, left before
    // right.
    eng::Color4B topLeft, topRight, bottomLeft, bottomRight;
};

// Samples the middle of each quarter, which for kBox means 125 and 175 on both axes. That is far
// from the edges and from the seams between colours, so rounding or smoothing there cannot change
// the result. The top has the larger y.
Quarters quartersOf(const Canvas& canvas, const eng::Rect& box) {
    const float left = box.getMinX() + box.size.width / 4,
                right = box.getMaxX() - box.size.width / 4;
    const float bottom = box.getMinY() + box.size.height / 4,
                top = box.getMaxY() - box.size.height / 4;
    return {canvas.at(left, top), canvas.at(right, top), canvas.at(left, bottom),
            canvas.at(right, bottom)};
}

class RendererTest : public testing::Test {
protected:
    // The quadrant picture is red, green, blue and white, read from top left to bottom right, so
    // any flip or turn shows. The two white pictures have equal pixels but different names, which
    // lets the batching test change texture without changing the look.
    void SetUp() override {
        writeQuadrants(content, "pics/quadrants.png");
        content.writePng("pics/white.png", 8, 8, [](int, int) { return kWhite; });
        content.writePng("pics/other.png", 8, 8, [](int, int) { return kWhite; });
    }
    TempContent content;
};

// The source is in picture pixels counted from the top left, y downwards, unlike the quad: {4, 0,
// 4, 4} is the top-right quarter of the 8 x 8 picture. The expected colours are those on the
// screen, after the cut and the flips.
struct OrientationCase {
    const char* name;
    eng::Rect source;
    bool flipX, flipY;
    Quarters expected;
};

// A cut is stretched over the whole box. The bottom half holds only blue and white, so both rows
// of the box show blue on the left and white on the right. The one-pixel case takes the last pixel
// of the picture, where a cut off by one would leave the picture or pick up a neighbour.
TEST_F(RendererTest, PicturesLandTheRightWayUpFlippedAndCut) {
    const OrientationCase cases[] = {
        {"whole", {0, 0, 8, 8}, false, false, {kRed, kGreen, kBlue, kWhite}},
        {"flipped x", {0, 0, 8, 8}, true, false, {kGreen, kRed, kWhite, kBlue}},
        {"flipped y", {0, 0, 8, 8}, false, true, {kBlue, kWhite, kRed, kGreen}},
        {"flipped both", {0, 0, 8, 8}, true, true, {kWhite, kBlue, kGreen, kRed}},
        {"top-right quarter", {4, 0, 4, 4}, false, false, {kGreen, kGreen, kGreen, kGreen}},
        {"one pixel", {7, 7, 1, 1}, false, false, {kWhite, kWhite, kWhite, kWhite}},
        {"bottom half", {0, 4, 8, 4}, false, false, {kBlue, kWhite, kBlue, kWhite}},
        {"no source: the whole picture", {0, 0, 0, 0}, false, false, {kRed, kGreen, kBlue, kWhite}},
    };
    // Shared by all cases, so each draw must also replace the frame before it.
    Canvas canvas(content.root());
    for (const OrientationCase& c : cases) {
        SCOPED_TRACE(c.name);
        eng::DrawImage image{
            "pics/quadrants.png", c.source, quadOf(kBox), kWhite, c.flipX, c.flipY};
        canvas.draw(listOf({image}));
        const Quarters seen = quartersOf(canvas, kBox);
        EXPECT_TRUE(near(seen.topLeft, c.expected.topLeft)) << describe(seen.topLeft);
        EXPECT_TRUE(near(seen.topRight, c.expected.topRight)) << describe(seen.topRight);
        EXPECT_TRUE(near(seen.bottomLeft, c.expected.bottomLeft)) << describe(seen.bottomLeft);
        EXPECT_TRUE(near(seen.bottomRight, c.expected.bottomRight)) << describe(seen.bottomRight);
        // Ten points left of the box, to catch a quad drawn too wide or in the wrong place.
        EXPECT_TRUE(near(canvas.at(90, 150), kBlack)) << "outside the quad";
    }
}

// The tint multiplies the picture, so a white picture takes on the tint itself. The two pictures
// overlap from x = 200 to 300, which gives a sample of the first alone, of both, and of the second
// over the background.
TEST_F(RendererTest, TintOpacityAndOrderMixAsExpected) {
    Canvas canvas(content.root());
    const eng::Rect left(100, 100, 200, 100), right(200, 100, 200, 100);
    canvas.draw(listOf({
        eng::DrawRect{quadOf({0, 0, 720, 1280}), kBlue},
        eng::DrawImage{"pics/white.png", {0, 0, 8, 8}, quadOf(left), {255, 128, 0, 255}},
        eng::DrawImage{"pics/white.png", {0, 0, 8, 8}, quadOf(right), {255, 255, 255, 128}},
        eng::DrawRect{quadOf({500, 500, 50, 50}), {0, 255, 0, 0}},  // fully transparent
    }));
    EXPECT_TRUE(near(canvas.at(150, 150), {255, 128, 0, 255})) << describe(canvas.at(150, 150));
    // Drawn later, the half-transparent white lies over the orange and over the blue.
    EXPECT_TRUE(near(canvas.at(250, 150), {255, 192, 128, 255}, 4))
        << describe(canvas.at(250, 150));
    // An opacity of 128 is about a half. Over blue, red and green rise from 0 to 128 and blue
    // stays 255; over the orange, green goes from 128 halfway to 255, about 192. The tolerance of
    // 4 allows for rounding in the blend.
    EXPECT_TRUE(near(canvas.at(350, 150), {128, 128, 255, 255}, 4))
        << describe(canvas.at(350, 150));
    EXPECT_TRUE(near(canvas.at(525, 525), kBlue));
}

TEST_F(RendererTest, TurnedPicturesKeepTheirOrientation) {
    // A 200 x 20 bar of the quadrant picture, turned about its centre (360, 640). Each quarter
    // of the bar must show its colour wherever the turn takes it.
    const struct {
        // Given before the turn, with y upwards, so y = 15 lies in the bar's upper half and y = 5
        // in its lower half.
        eng::Vec2 node;  // a point of the bar
        eng::Color4B unflipped, flipped;
    } quarters[] = {
        {{50, 15}, kRed, kGreen},
        {{150, 15}, kGreen, kRed},
        {{50, 5}, kBlue, kWhite},
        {{150, 5}, kWhite, kBlue},
    };
    Canvas canvas(content.root());
    // Right angles, where width and height swap or signs change, as well as slanting ones and a
    // negative one. Each is tried with the flip too, since a flip and a turn applied in the wrong
    // order would give other colours.
    for (const float degrees : {0.0f, 90.0f, 180.0f, 270.0f, 30.0f, -135.0f}) {
        for (const bool flipX : {false, true}) {
            SCOPED_TRACE(testing::Message() << degrees << " degrees" << (flipX ? ", flipped" : ""));
            // Read from right to left: the bar's centre goes to the origin, the bar is turned
            // there, and then it moves to (360, 640). At 180 degrees the point (50, 15) becomes
            // (-50, 5), then (50, -5), and lands at (410, 635).
            const eng::AffineTransform turn = eng::AffineTransform::translation(360, 640) *
                                              eng::AffineTransform::rotationClockwise(degrees) *
                                              eng::AffineTransform::translation(-100, -10);
            canvas.draw(listOf({eng::DrawImage{"pics/quadrants.png",
                                               {0, 0, 8, 8},
                                               eng::transformRect(turn, {0, 0, 200, 20}),
                                               kWhite,
                                               flipX}}));
            for (const auto& q : quarters) {
                const eng::Vec2 p = turn.apply(q.node);
                const eng::Color4B expected = flipX ? q.flipped : q.unflipped;
                EXPECT_TRUE(near(canvas.at(p.x, p.y), expected))
                    << "bar point " << q.node.x << ", " << q.node.y << ": "
                    << describe(canvas.at(p.x, p.y));
            }
            EXPECT_EQ(canvas.renderer().lastFrameStats().copies, 1) << "copied, not rasterised";
            // Twenty points beyond the bar's long edge. It goes through the same turn, so it stays
            // outside the bar at every angle.
            const eng::Vec2 outside = turn.apply({100, 40});
            EXPECT_TRUE(near(canvas.at(outside.x, outside.y), kBlack));
        }
    }
}

// Clips nest by intersection, and a pop brings back the enclosing one. The fills are far larger
// than the clips, so what is left of them shows the clip and not the shape of the fill.
TEST_F(RendererTest, ClipsCutWhatIsDrawnUntilTheyArePopped) {
    Canvas canvas(content.root());
    eng::DrawList list;
    list.pushClip({0, 0, 360, 1280});
    list.add(eng::DrawRect{quadOf({0, 0, 720, 640}), kRed});
    list.pushClip({300, 0, 200, 1280});  // cut to 300..360 by the enclosing clip
    list.add(eng::DrawRect{quadOf({0, 640, 720, 640}), kGreen});
    list.popClip();
    list.popClip();
    list.add(eng::DrawRect{quadOf({0, 1200, 720, 80}), kBlue});
    // An empty clip must hide everything and not be read as "no clip", unlike the empty source of
    // a picture, which stands for the whole picture. Were it ignored, this white fill would cover
    // the whole frame and fail the checks below.
    list.pushClip({100, 100, 0, 0});  // empty: nothing shows
    list.add(eng::DrawRect{quadOf({0, 0, 720, 1280}), kWhite});
    list.popClip();
    canvas.draw(list);

    EXPECT_TRUE(near(canvas.at(200, 300), kRed));
    EXPECT_TRUE(near(canvas.at(500, 300), kBlack)) << describe(canvas.at(500, 300));
    EXPECT_TRUE(near(canvas.at(330, 900), kGreen));
    // Inside the outer clip but left of the inner one.
    EXPECT_TRUE(near(canvas.at(200, 900), kBlack));
    // Inside the inner rectangle as pushed, 300 to 500, but beyond the outer clip's edge at 360.
    // Green here would mean that the inner clip replaced the outer one instead of being cut by it.
    EXPECT_TRUE(near(canvas.at(400, 900), kBlack));
    EXPECT_TRUE(near(canvas.at(600, 1240), kBlue)) << "after the pops nothing is cut";
}

// The same list is drawn twice: the log line must come once, while the box has to be drawn in each
// frame.
TEST_F(RendererTest, MissingPictureIsALabelledBoxAndOneLogLine) {
    LogCapture log;
    Canvas canvas(content.root());
    const eng::DrawList list = listOf({eng::DrawImage{
        "pics/none_such.png", {0, 0, 10, 10}, quadOf({100, 100, 300, 200}), kWhite}});
    canvas.draw(list);
    canvas.draw(list);

    int lines = 0;
    // Counts the lines that name the picture; the comparison adds 1 or 0. Other log lines do not
    // matter.
    for (const std::string& line : log.lines())
        lines += line.find("pics/none_such.png") != std::string::npos;
    EXPECT_EQ(lines, 1);
    // The statistics cover the last frame only, so two draws still give 1.
    EXPECT_EQ(canvas.renderer().lastFrameStats().placeholders, 1);
    EXPECT_TRUE(near(canvas.at(101, 200), {255, 0, 255, 255})) << "the box's edge";
    EXPECT_FALSE(near(canvas.at(110, 120), kBlack)) << "the box's fill";
    // The label: white glyphs inside the box.
    EXPECT_GT(
        canvas.count({100, 100, 300, 200}, [](eng::Color4B c) { return near(c, kWhite, 40); }), 20);
}

// A quad of the rectangle turned about its centre, and one slanted (no longer a rectangle).
eng::Quad turnedQuad(const eng::Rect& r, float degrees) {
    // The centre goes to the origin for the turn and back afterwards, so it stays where it was.
    // Tests can sample the centre at any angle.
    return eng::transformRect(eng::AffineTransform::translation(r.getMidX(), r.getMidY()) *
                                  eng::AffineTransform::rotationClockwise(degrees) *
                                  eng::AffineTransform::translation(-r.getMidX(), -r.getMidY()),
                              r);
}

// A shear about the centre, which therefore stays in place. With a slant of 0.3 a 40 x 40 square
// has two opposite edges moved by 6 points in opposite directions, and its corners are no longer
// right angles.
eng::Quad slantedQuad(const eng::Rect& r, float slant) {
    return eng::transformRect(eng::AffineTransform::translation(r.getMidX(), r.getMidY()) *
                                  eng::AffineTransform{1, 0, slant, 1, 0, 0} *
                                  eng::AffineTransform::translation(-r.getMidX(), -r.getMidY()),
                              r);
}

// Slanted quads go to SDL as triangles, gathered while the texture stays the same; upright ones
// are picture copies and rectangle fills, each a call of its own, in the same order.
TEST_F(RendererTest, BatchingJoinsRunsOfOneTextureAndDrawsTheSame) {
    // The list is three runs of ten pictures, then a fill and an upright picture. The third run
    // uses the first one's texture again but may not join it, because the drawing order has to be
    // kept. The tints differ within a run and must not split it.
    eng::DrawList list;
    const char* runs[] = {"pics/white.png", "pics/other.png", "pics/white.png"};
    for (int run = 0; run < 3; ++run)
        for (int i = 0; i < 10; ++i)
            list.add(eng::DrawImage{runs[run],
                                    {0, 0, 8, 8},
                                    slantedQuad({20.0f + 60 * i, 100.0f + 200 * run, 40, 40}, 0.3f),
                                    {static_cast<uint8_t>(25 * i), 200, 100, 255}});
    list.add(eng::DrawRect{quadOf({0, 800, 100, 100}), kRed});
    list.add(eng::DrawImage{"pics/white.png", {0, 0, 8, 8}, quadOf({200, 800, 100, 100}), kGreen});

    // Both canvases get the same list, one with batching switched off, so the pixel comparison
    // further down checks that gathering changes the number of calls and nothing else.
    Canvas batched(content.root()), single(content.root());
    single.renderer().setBatching(false);
    batched.draw(list);
    single.draw(list);
    EXPECT_EQ(batched.renderer().lastFrameStats().drawCalls, 5);  // three runs, fill, copy
    // One call for each item: thirty slanted pictures, the fill and the upright copy.
    EXPECT_EQ(single.renderer().lastFrameStats().drawCalls, 32);
    EXPECT_EQ(batched.renderer().lastFrameStats().quads, 32);
    EXPECT_TRUE(batched.samePixels(single));
    // The centre of the second run's first picture: 20 + 20 across and 100 + 200 + 20 up. Its
    // index is 0, so the tint has no red.
    EXPECT_TRUE(near(batched.at(40, 320), {0, 200, 100, 255}, 4)) << describe(batched.at(40, 320));
    EXPECT_TRUE(near(batched.at(50, 850), kRed, 4)) << describe(batched.at(50, 850));
    EXPECT_TRUE(near(batched.at(250, 850), kGreen, 4)) << describe(batched.at(250, 850));
}

// Only a rectangle of whole source pixels is copied (turned or not); anything else goes to the
// triangles. Either way the picture shows with its tint and opacity, inside the clip.
TEST_F(RendererTest, OnlyRectanglesOfWholePixelsAreCopied) {
    const eng::Rect box(300, 500, 120, 80);
    const eng::Rect all(0, 0, 8, 8);
    // The flip turns both axes at once. On an all-white picture it cannot change the colour, so
    // these cases check the way of drawing and the coverage; orientation is checked elsewhere.
    const auto white = [&](eng::Quad corners, eng::Color4B color = kWhite, bool flip = false) {
        return eng::DrawImage{"pics/white.png", all, corners, color, flip, flip};
    };
    const auto quadrants = [&](eng::Rect source, eng::Quad corners) {
        return eng::DrawImage{"pics/quadrants.png", source, corners, kWhite};
    };
    // Half of orange and half of blue: 255 / 2, 128 / 2 and 255 / 2 give about 128, 64 and 128.
    const eng::Color4B orange{255, 128, 0, 128}, orangeOverBlue{128, 64, 128, 255};
    const struct {
        const char* name;
        eng::DrawCommand command;
        int copies;
        eng::Color4B centre;
        bool missing = false;
    } cases[] = {
        {"upright", white(quadOf(box)), 1, kWhite},
        {"turned", white(turnedQuad(box, 30)), 1, kWhite},
        {"turned a half", white(turnedQuad(box, 180)), 1, kWhite},
        {"turned and flipped", white(turnedQuad(box, -100), kWhite, true), 1, kWhite},
        {"turned, tinted, half opaque", white(turnedQuad(box, 45), orange), 1, orangeOverBlue},
        {"turned part of a picture", quadrants({4, 0, 4, 4}, turnedQuad(box, 60)), 1, kGreen},
        {"slanted", white(slantedQuad(box, 0.4f)), 0, kWhite},
        {"turned, half pixels", quadrants({4.5f, 0, 3, 3}, turnedQuad(box, 30)), 0, kGreen},
        {"turned rectangle", eng::DrawRect{turnedQuad(box, 30), kWhite}, 0, kWhite},
        // Its label is a text picture, copied turned.
        {"turned, missing picture",
         eng::DrawImage{"pics/none_such.png", all, turnedQuad(box, 30), kWhite},
         1,
         {},
         true},
    };
    LogCapture log;
    Canvas canvas(content.root());
    for (const auto& c : cases) {
        // In the table, the half-pixel source runs from 4.5 to 7.5 across and 0 to 3 down, still
        // within the green quarter. The colour is thus the same as for a copy, and only the count
        // of copies tells the two ways apart.
        SCOPED_TRACE(c.name);
        eng::DrawList list;
        list.add(eng::DrawRect{quadOf({0, 0, 720, 1280}), kBlue});
        // The clip cuts the quad's right half away.
        list.pushClip({0, 0, box.getMidX() + 10, 1280});
        list.add(c.command);
        list.popClip();
        canvas.draw(list);
        const sdl::FrameStats& stats = canvas.renderer().lastFrameStats();
        // A count of 0 means the quad went to the triangles. The missing picture counts 1 although
        // its box is turned, because of its label.
        EXPECT_EQ(stats.copies, c.copies);
        EXPECT_EQ(stats.placeholders, c.missing ? 1 : 0);
        // The label may cover the centre of a placeholder, so no colour is expected there.
        if (!c.missing) {
            EXPECT_TRUE(near(canvas.at(box.getMidX(), box.getMidY()), c.centre, 4))
                << describe(canvas.at(box.getMidX(), box.getMidY()));
        }
        // The clip ends at x = 370 and this sample is at 385. It is only 25 points from the
        // centre, while the box reaches at least 40 from it in every direction, so without the
        // clip the picture would show here at any angle.
        EXPECT_TRUE(near(canvas.at(box.getMidX() + 25, box.getMidY()), kBlue))
            << "clipped away: " << describe(canvas.at(box.getMidX() + 25, box.getMidY()));
        // A hundred points from the centre. The box's corners reach about 72 points, a little more
        // when slanted, so no case may colour this spot.
        EXPECT_TRUE(near(canvas.at(box.getMinX() - 40, box.getMidY()), kBlue)) << "outside";
    }
}

// Opaque pictures are kept without alpha; turned, faded or see-through pictures must still
// leave what is around and under them.
TEST_F(RendererTest, OpaqueAndSeeThroughPicturesBlendAsDrawn) {
    // One picture is opaque and can only be faded by the draw's opacity; the other carries its own
    // alpha of 128. Both ways must lead to the same half red over blue.
    content.writePng("pics/red64.png", 64, 64, [](int, int) { return kRed; });
    content.writePng("pics/glass.png", 64, 64, [](int, int) {
        return eng::Color4B{255, 0, 0, 128};
    });
    // The centre (360, 640) stays put when the quad is turned, so a single sample point serves all
    // cases.
    const eng::Rect own(328, 608, 64, 64);  // drawn at its own size about (360, 640)
    const eng::Color4B halfRedOverBlue{128, 0, 128, 255};
    const struct {
        const char* name;
        const char* image;
        float degrees;
        uint8_t opacity;
        eng::Color4B centre;
    } cases[] = {
        {"opaque, turned", "pics/red64.png", 45, 255, kRed},
        {"opaque, turned, half faded", "pics/red64.png", 45, 128, halfRedOverBlue},
        {"opaque, upright, half faded", "pics/red64.png", 0, 128, halfRedOverBlue},
        {"see-through, upright", "pics/glass.png", 0, 255, halfRedOverBlue},
        {"see-through, turned", "pics/glass.png", 45, 255, halfRedOverBlue},
    };
    Canvas canvas(content.root());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        canvas.draw(listOf({eng::DrawRect{quadOf({0, 0, 720, 1280}), kBlue},
                            eng::DrawImage{c.image,
                                           {0, 0, 64, 64},
                                           turnedQuad(own, c.degrees),
                                           {255, 255, 255, c.opacity}}}));
        EXPECT_TRUE(near(canvas.at(360, 640), c.centre, 4)) << describe(canvas.at(360, 640));
        // Inside the turned picture's bounding box, outside the picture.
        if (c.degrees != 0) {
            // This point is 30 left of and 30 below the centre, about 42 along the diagonal. The
            // square turned by 45 degrees reaches only 32 in that direction, though its bounding
            // box reaches about 45 along each axis. If the turned copy lost its transparency, its
            // corners would cover the blue here.
            EXPECT_TRUE(near(canvas.at(330, 610), kBlue)) << describe(canvas.at(330, 610));
        }
        // Sixty points from the centre, beyond even the turned picture's corner at about 45.
        EXPECT_TRUE(near(canvas.at(300, 640), kBlue)) << describe(canvas.at(300, 640));
    }
}

// Turned copies are sampled as the triangles sample them; a picture drawn smooth (as the
// window draws scaled pictures) stays smooth after one.
TEST_F(RendererTest, TurnedCopiesLeaveSmoothPicturesSmooth) {
    // SDL reads this hint when a texture is created, so it is set before the canvases exist and
    // stays until the drawing is done.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    const eng::Rect box(200, 200, 160, 160);
    const eng::DrawImage upright{"pics/quadrants.png", {0, 0, 8, 8}, quadOf(box), kWhite};
    const eng::DrawImage turned{
        "pics/quadrants.png", {0, 0, 8, 8}, turnedQuad({400, 800, 160, 160}, 30), kWhite};
    // One canvas draws the upright picture alone as the reference; the other draws it after a
    // turned copy, which may have changed how the shared texture is sampled.
    Canvas alone(content.root()), after(content.root());
    alone.draw(listOf({upright}));
    after.draw(listOf({turned, upright}));
    after.draw(listOf({turned, upright}));  // the second frame starts from the first one's state
    // The hint belongs to the whole process, so it is cleared for the tests that follow.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, nullptr);

    EXPECT_EQ(after.renderer().lastFrameStats().copies, 2);
    // On the seam between red and green in the upper half. Eight pixels are stretched over 160
    // points, 20 for each, so smooth sampling gives a clear mix here. Without this check the
    // comparison below could pass with both pictures drawn unsmoothed.
    const eng::Color4B edge = alone.at(box.getMidX(), box.getMidY() + 40);
    EXPECT_FALSE(near(edge, kRed, 40) || near(edge, kGreen, 40))
        << "red and green mix at their edge: " << describe(edge);
    // Compares all 160 x 160 points at their pixel centres with no tolerance, since both pictures
    // come from the same drawing command.
    int differing = 0;
    for (float x = box.getMinX(); x < box.getMaxX(); ++x)
        for (float y = box.getMinY(); y < box.getMaxY(); ++y)
            differing += !near(alone.at(x + 0.5f, y + 0.5f), after.at(x + 0.5f, y + 0.5f), 0);
    EXPECT_EQ(differing, 0);
}

TEST_F(RendererTest, StatisticsShowOnlyWhenSwitchedOn) {
    Canvas canvas(content.root());
    // The channels are added as int, so the sum can go up to 765 without wrapping; the bound of
    // 300 passes bright text and leaves out the black background.
    const auto lit = [](eng::Color4B c) { return c.r + c.g + c.b > 300; };
    eng::DrawList list;
    // The list is empty, so whatever lights up in the strip at the bottom left can only come from
    // the statistics. The first draw leaves the switch at its default, which has to be off.
    canvas.draw(list);
    EXPECT_EQ(canvas.count({0, 0, 400, 40}, lit), 0);
    list.showStats = true;
    list.frameNumber = 42;
    canvas.draw(list);
    EXPECT_GT(canvas.count({0, 0, 400, 40}, lit), 50);
}

}  // namespace
