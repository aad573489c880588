// Texts with SDL_ttf and the system's Chinese font: drawn, coloured, outlined, aligned and
// measured as they are drawn.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/text_measure.h"
#include "sdl/fonts.h"
#include "sdl/text_measurer.h"
#include "sdl_fixture.h"
#include "support/log_capture.h"

namespace {

constexpr eng::Color4B kYellow{255, 220, 0, 255};

// Takes in nearly full yellow only. Glyph edges blended with the background mostly fall outside
// it, which is why the tests ask for a minimum count and not an exact one.
bool isYellow(eng::Color4B c) {
    return near(c, kYellow, 30);
}
// Catches paler traces as well, for areas that must stay empty. Over black, a pixel with half of
// kYellow sums to about 237 and is lit, while one with a quarter sums to about 119 and still
// passes as dark.
bool isLit(eng::Color4B c) {
    return c.r + c.g + c.b > 120;
}

// The box is split: its size goes into the run, for the alignment, and its origin into the
// transform, which moves the laid-out text into place.
eng::DrawText chinese(std::string_view text, eng::Rect box,
                      eng::TextHAlign h = eng::TextHAlign::Left,
                      eng::TextVAlign v = eng::TextVAlign::Center) {
    eng::DrawText run;
    run.text = text;
    run.fontSize = 40;
    run.color = kYellow;
    run.hAlign = h;
    run.vAlign = v;
    run.box = box.size;
    run.transform = eng::AffineTransform::translation(box.origin.x, box.origin.y);
    return run;
}

class TextTest : public testing::Test {
protected:
    TempContent content;
};

TEST_F(TextTest, FontconfigFindsAChineseFont) {
    const std::optional<sdl::FontFace> face = sdl::findChineseFont();
    // Checked with ASSERT because the face is dereferenced on the next line. The message names a
    // package that supplies a suitable font.
    ASSERT_TRUE(face.has_value()) << "install fonts-wqy-microhei";
    EXPECT_FALSE(face->file.empty());
    sdl::FontCache fonts(content.root());
    TTF_Font* font = fonts.get("", 32);
    ASSERT_NE(font, nullptr);
    // Looping over a string literal also visits its closing zero, which is no glyph to look for;
    // hence c == 0 passes.
    for (const char32_t c : U"你好金币")
        EXPECT_TRUE(c == 0 || TTF_GlyphIsProvided32(font, c)) << static_cast<uint32_t>(c);
}

TEST_F(TextTest, ChineseTextLightsPixelsInItsColourInsideItsBox) {
    Canvas canvas(content.root());
    const eng::Rect box(100, 600, 400, 80);
    canvas.draw(listOf({chinese("英雄升级成功", box)}));
    const int yellow = canvas.count(box, isYellow);
    EXPECT_GT(yellow, 1000);
    // The box spans y 600-680. The two dark areas end at 590 and begin at 690, leaving 10 units of
    // slack on either side.
    EXPECT_EQ(canvas.count({0, 0, 720, 590}, isLit), 0) << "nothing below the box";
    EXPECT_EQ(canvas.count({0, 690, 720, 590}, isLit), 0) << "nothing above the box";
    EXPECT_EQ(canvas.renderer().lastFrameStats().texts, 1);
}

TEST_F(TextTest, OutlineSurroundsTheGlyphsInItsOwnColour) {
    // Two canvases let the same text be compared with and without an outline. Finding no blue on
    // the plain one shows that the blue on the other comes from the outline.
    Canvas plain(content.root()), outlined(content.root());
    const eng::Rect box(100, 600, 400, 80);
    eng::DrawText run = chinese("金币", box);
    plain.draw(listOf({run}));
    run.outlineWidth = 3;
    run.outlineColor = {0, 0, 255, 255};
    outlined.draw(listOf({run}));
    const auto isBlue = [](eng::Color4B c) { return c.b > 200 && c.r < 60 && c.g < 60; };
    EXPECT_EQ(plain.count(box, isBlue), 0);
    EXPECT_GT(outlined.count(box, isBlue), 300);
    EXPECT_GT(outlined.count(box, isYellow), 300) << "the fill stays on top";
}

TEST_F(TextTest, AlignmentPlacesTheTextInItsBox) {
    const eng::Rect box(0, 600, 720, 200);
    // At size 40 the two characters are about 80 wide in a box of 720. Centred, they take up
    // roughly x 320-400, well within the lit area of 260-460 and clear of the dark one, which ends
    // at 180.
    const struct {
        eng::TextHAlign h;
        eng::TextVAlign v;
        eng::Rect litArea;   // where the text must be
        eng::Rect darkArea;  // where it must not be
    } cases[] = {
        {eng::TextHAlign::Left, eng::TextVAlign::Top, {0, 700, 200, 100}, {360, 600, 360, 200}},
        {eng::TextHAlign::Right, eng::TextVAlign::Bottom, {520, 600, 200, 100}, {0, 600, 360, 200}},
        {eng::TextHAlign::Center,
         eng::TextVAlign::Center,
         {260, 650, 200, 100},
         {0, 600, 180, 200}},
    };
    // One canvas serves all the cases, so each draw must also wipe the frame before it: the
    // left-aligned text of the first case lies inside the dark area of the second.
    Canvas canvas(content.root());
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.h));
        canvas.draw(listOf({chinese("金币", box, c.h, c.v)}));
        EXPECT_GT(canvas.count(c.litArea, isYellow), 200);
        EXPECT_EQ(canvas.count(c.darkArea, isLit), 0);
    }
}

TEST_F(TextTest, MeasuredSizeIsTheDrawnSize) {
    sdl::FontCache fonts(content.root());
    sdl::TextMeasurer measurer(fonts);
    const eng::Size one = measurer.measure("金币", "", 40);
    // The widest line sets the width. The second line has four characters against two in `one`, so
    // the width doubles, and the two lines nearly double the height.
    const eng::Size two = measurer.measure("金币\n金币金币", "", 40);
    EXPECT_NEAR(one.width, 80, 8);  // two full-width characters
    EXPECT_GT(one.height, 40 * 0.9);
    EXPECT_NEAR(two.width, 2 * one.width, 2);
    EXPECT_GT(two.height, 1.8 * one.height);
    // Narrow letters are narrow: the font measured, not the engine's estimate.
    EXPECT_LT(measurer.measure("iiii", "", 40).width, eng::estimateTextSize("iiii", 40).width / 2);

    // Laid out in a box of exactly its measured size, the text fills it and stays inside.
    Canvas canvas(content.root());
    const eng::Rect box(200, 600, one.width, one.height);
    canvas.draw(listOf({chinese("金币", box, eng::TextHAlign::Left, eng::TextVAlign::Top)}));
    // Two units of slack are allowed below and above the box, for rounding at the glyph edges.
    EXPECT_EQ(canvas.count({0, 0, 720, 598}, isLit) +
                  canvas.count({0, 602 + one.height, 720, 600}, isLit),
              0);
    // One character falls in each half, so yellow in both halves shows that neither was cut off or
    // wrapped out of sight.
    EXPECT_GT(canvas.count({200, 600, one.width / 2, one.height}, isYellow), 100);
    EXPECT_GT(canvas.count({200 + one.width / 2, 600, one.width / 2, one.height}, isYellow), 100);
}

TEST_F(TextTest, MissingFontFileFallsBackToTheChineseFontWithOneLine) {
    LogCapture log;
    Canvas canvas(content.root());
    eng::DrawText run = chinese("金币", {100, 600, 400, 80});
    run.font = "fonts/none_such.ttf";
    canvas.draw(listOf({run}));
    // Drawn a second time, because a missing font must be reported once and not again on every
    // frame.
    canvas.draw(listOf({run}));
    EXPECT_GT(canvas.count({100, 600, 400, 80}, isYellow), 300);
    int lines = 0;
    for (const std::string& line : log.lines())
        lines += line.find("none_such.ttf") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(TextTest, TextCacheDropsTextsNoLongerShown) {
    Canvas canvas(content.root());
    // A counter that changes every frame leaves no pile of textures behind; a label shown
    // all along stays.
    for (int frame = 0; frame < 600; ++frame)
        canvas.draw(listOf({chinese(std::to_string(frame), {0, 600, 400, 80}),
                            chinese("金币", {0, 200, 400, 80})}));
    // Without dropping, the 600 numbers and the label would pile up to 601 cached texts.
    EXPECT_LE(canvas.renderer().cachedTextCount(), sdl::TextCache::kKeepFrames + 62);
    // The label has been in use since the first frame and must have survived the clearing; the
    // number from the last frame must be there as well.
    EXPECT_GT(canvas.count({0, 200, 400, 80}, isYellow), 300);
    EXPECT_GT(canvas.count({0, 600, 400, 80}, isYellow), 300);
}

}  // namespace
