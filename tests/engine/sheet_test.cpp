/*
 * Checks how picture sizes and frame sheets are read: first the size parser on raw header bytes,
 * then a sprite frame cache loading JSON sheets from a temporary folder, then sprites made from
 * what was found or not found. The fixture writes one picture, points a Director at the folder and
 * captures the log. A test then writes a sheet, loads it by its relative path and compares return
 * values, stored frames and log text. Faulty sheets share one test that runs over a table.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/autorelease_pool.h"
#include "engine/director.h"
#include "engine/image_cache.h"
#include "engine/sprite.h"
#include "support/log_capture.h"
#include "temp_content.h"

namespace {

using namespace eng;

TEST(ImageHeader, ReadsPngAndJpegSizesAndRejectsTheRest) {
    EXPECT_EQ(imageSizeFromHeader(pngHeader(640, 1136)), Size(640, 1136));
    EXPECT_EQ(imageSizeFromHeader(jpegHeader(1080, 1920)), Size(1080, 1920));
    // A JPEG whose frame header comes after fill bytes and a marker without length.
    const std::string padded = std::string("\xFF\xD8\xFF\xFF\xD0", 5) + jpegHeader(3, 4).substr(2);
    EXPECT_EQ(imageSizeFromHeader(padded), Size(3, 4));

    EXPECT_FALSE(imageSizeFromHeader(""));
    EXPECT_FALSE(imageSizeFromHeader("GIF89a......................"));
    // Twenty bytes hold the 8-byte signature, the chunk's length and name, and the width. The
    // height is gone, so no size may be returned.
    EXPECT_FALSE(imageSizeFromHeader(pngHeader(10, 10).substr(0, 20)));  // cut short
    EXPECT_FALSE(imageSizeFromHeader(pngHeader(0, 10)));
    // The start marker takes 2 bytes, the APP0 segment 18, and the frame's marker, length and
    // precision 5. That makes 25, so 26 bytes stop after the first of the two height bytes.
    EXPECT_FALSE(imageSizeFromHeader(jpegHeader(5, 5).substr(0, 26)));  // ends inside the frame
    // The explicit length 6 keeps the zero byte, at which a plain literal would end.
    EXPECT_FALSE(imageSizeFromHeader(std::string("\xFF\xD8\xFF\xDA\x00\x02", 6)));  // data first
}

class Sheets : public ::testing::Test {
protected:
    // Header bytes are enough here: the tests need the picture's size, 128 x 64, and no pixels.
    Sheets() : director(content.root()) {
        content.write("Img_Effect/eff_gold.png", pngHeader(128, 64));
    }
    SpriteFrameCache& cache() { return director.getSpriteFrameCache(); }

    // The order of these members matters: content is built first because director takes its root,
    // and it is destroyed last, so the folder outlives the director.
    TempContent content;
    Director director;
    LogCapture log;
};

TEST_F(Sheets, LoadsFramesByNameWithThePictureBesideTheSheet) {
    content.write("Img_Effect/eff_gold.plist", R"({"image": "eff_gold.png", "frames": {
        "gold_00.png": {"x": 0, "y": 0, "w": 64, "h": 64},
        "gold_01.png": {"x": 64, "y": 0, "w": 64, "h": 64, "rotated": false}}})");
    ASSERT_TRUE(cache().addSpriteFramesWithFile("Img_Effect/eff_gold.plist"));
    EXPECT_TRUE(cache().isSheetLoaded("Img_Effect/eff_gold.plist"));
    const SpriteFrame* frame = cache().getSpriteFrameByName("gold_01.png");
    ASSERT_NE(frame, nullptr);
    // The image name is resolved against the sheet's own folder, which is why "eff_gold.png" comes
    // back with "Img_Effect/" in front.
    EXPECT_EQ(frame->image, "Img_Effect/eff_gold.png");
    EXPECT_EQ(frame->rect, Rect(64, 0, 64, 64));
    EXPECT_EQ(cache().frameCount(), 2u);

    // A second load reads nothing; a frame named again by another sheet keeps the first.
    content.write("Img_Effect/eff_gold.plist", "broken now");
    // The text now on disk is not JSON, so true shows that the sheet was remembered as loaded;
    // parsing it again would fail.
    EXPECT_TRUE(cache().addSpriteFramesWithFile("Img_Effect/eff_gold.plist"));
    content.write("other.plist", R"({"image": "Img_Effect/eff_gold.png", "frames": {
        "gold_01.png": {"x": 0, "y": 0, "w": 1, "h": 1}}})");
    EXPECT_TRUE(cache().addSpriteFramesWithFile("other.plist"));
    EXPECT_EQ(cache().getSpriteFrameByName("gold_01.png")->rect, Rect(64, 0, 64, 64));
    EXPECT_TRUE(log.lines().empty());
}

struct BadSheet {
    // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* name;
    std::string text;
    std::string message;  // the whole log line after the sheet's name
};

// The parameter comes through WithParamInterface because Sheets already derives from
// ::testing::Test; TestWithParam would bring in that base a second time.
class BadSheets : public Sheets, public ::testing::WithParamInterface<BadSheet> {};

TEST_P(BadSheets, AreNotLoadedAndTheLogNamesTheFileAndTheFault) {
    content.write("Img_UI/gem.plist", GetParam().text);
    EXPECT_FALSE(cache().addSpriteFramesWithFile("Img_UI/gem.plist"));
    EXPECT_FALSE(cache().isSheetLoaded("Img_UI/gem.plist"));
    // Each test gets a new cache, so zero means that the rejected sheet left no frame behind.
    EXPECT_EQ(cache().frameCount(), 0u);
    EXPECT_TRUE(log.contains("sheet \"Img_UI/gem.plist\": " + GetParam().message))
        << (log.lines().empty() ? "no log" : log.lines().back());
}

// Seen from Img_UI, where the test writes its sheet, this path leads to the fixture's picture.
// Rows using it thus fail for the fault they name and not for a missing picture.
const std::string kPicture = R"("image": "../Img_Effect/eff_gold.png")";

// In MalformedJson the stray comma is the 13th character of the second line, counting the leading
// space. OutsideThePicture misses by one pixel: 100 + 29 = 129 against a width of 128, while the
// height of 64 just fits.
INSTANTIATE_TEST_SUITE_P(
    Table, BadSheets,
    ::testing::Values(
        BadSheet{"MalformedJson", "{\"image\": \"a.png\",\n \"frames\": {,}}",
                 "malformed JSON: parse error at line 2, column 13: syntax error while parsing "
                 "object key - unexpected ','; expected string literal"},
        BadSheet{"NotAnObject", "[1, 2]",
                 "the top level must be an object with \"image\" and \"frames\""},
        BadSheet{"NoImage", R"({"frames": {}})",
                 "\"image\" (the picture's file name) is missing or not a text"},
        BadSheet{"NoFrames", "{" + kPicture + "}", "\"frames\" is missing or not an object"},
        BadSheet{"FrameMissingH", "{" + kPicture + R"(, "frames": {"a": {"x":0,"y":0,"w":1}}})",
                 "frame \"a\": \"h\" is missing"},
        BadSheet{"NegativeX", "{" + kPicture + R"(, "frames": {"a": {"x":-1,"y":0,"w":1,"h":1}}})",
                 "frame \"a\": \"x\" must be a whole number >= 0"},
        BadSheet{"ZeroWidth", "{" + kPicture + R"(, "frames": {"a": {"x":0,"y":0,"w":0,"h":1}}})",
                 "frame \"a\": \"w\" must be a whole number > 0"},
        BadSheet{"FractionalY",
                 "{" + kPicture + R"(, "frames": {"a": {"x":0,"y":0.5,"w":1,"h":1}}})",
                 "frame \"a\": \"y\" must be a whole number >= 0"},
        BadSheet{"Rotated",
                 "{" + kPicture + R"(, "frames": {"a": {"x":0,"y":0,"w":1,"h":1,"rotated":true}}})",
                 "frame \"a\": turned frames (\"rotated\": true) are not supported"},
        BadSheet{"OutsideThePicture",
                 "{" + kPicture + R"(, "frames": {"a": {"x":100,"y":0,"w":29,"h":64}}})",
                 "frame \"a\" reaches outside the picture (128 x 64)"},
        BadSheet{"MissingPicture", R"({"image": "gem.png", "frames": {}})",
                 "its picture \"Img_UI/gem.png\" cannot be used"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Sheets, AMissingSheetFileIsNamedWithWhereItWasLookedFor) {
    EXPECT_FALSE(cache().addSpriteFramesWithFile("Img_UI/none.plist"));
    EXPECT_TRUE(log.contains("sheet \"Img_UI/none.plist\": cannot read the file (looked for " +
                             content.root() + "/Img_UI/none.plist)"));
}

TEST_F(Sheets, SpritesOfMissingPicturesAndFramesArePlaceholdersLoggedOnce) {
    // The sprites below are raw pointers that get no parent and no release here, so the pool is
    // declared first and spans their whole use.
    AutoreleasePool pool;
    Sprite* a = Sprite::createWithSpriteFrameName("nowhere.png");
    Sprite* b = Sprite::createWithSpriteFrameName("nowhere.png");
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->isPlaceholder());
    EXPECT_EQ(a->getMissingName(), "nowhere.png");
    EXPECT_EQ(a->getContentSize(), Size(Sprite::kPlaceholderSize, Sprite::kPlaceholderSize));
    Sprite* c = Sprite::create("advice.png");
    EXPECT_TRUE(c->isPlaceholder());
    const auto lines = log.lines();
    // Three placeholders but two lines: the second request for "nowhere.png" adds none.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "engine: sprite frame \"nowhere.png\" not found (no loaded sheet has it)");
    EXPECT_EQ(lines[1], "engine: picture \"advice.png\" not found (looked for " + content.root() +
                            "/advice.png)");

    // Once the picture is there the sprite takes its size.
    Sprite* d = Sprite::create("Img_Effect/eff_gold.png");
    EXPECT_FALSE(d->isPlaceholder());
    EXPECT_EQ(d->getContentSize(), Size(128, 64));
    EXPECT_EQ(d->getTextureRect(), Rect(0, 0, 128, 64));
}

}  // namespace
