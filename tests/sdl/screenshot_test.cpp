// A scene of the engine drawn offscreen into a PNG file, and the file read back.
#include "sdl/screenshot.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>

#include "engine/director.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bmfont.h"
#include "sdl_fixture.h"

namespace {

// The label's text colour, looked for pixel by pixel in the saved picture.
constexpr eng::Color4B kYellow{255, 255, 0, 255};

// The PNG file as read back: its pixel under a design point.
class Png {
public:
    // IMG_Load picks a surface format to suit the file, so the pixels are converted to RGBA32,
    // whose bytes lie in the order r, g, b, a on every platform. at() depends on that order. The
    // loaded surface is freed at once and only the converted one is kept.
    explicit Png(const std::string& file) {
        SDL_Surface* loaded = IMG_Load(file.c_str());
        // A failed load leaves surface_ null, which ok() reports. The size methods and at()
        // dereference it, so a test asserts ok() before using them.
        if (!loaded) return;
        surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    ~Png() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    // Design y grows upwards and picture rows grow downwards, hence 1280 - y. The point (170, 300)
    // reads column 170 of row 980. The point must lie inside the picture: y = 0 would give row
    // 1280, one past the last.
    eng::Color4B at(float x, float y) const {
        const auto* p = static_cast<const uint8_t*>(surface_->pixels) +
                        static_cast<int>(1280 - y) * surface_->pitch + 4 * static_cast<int>(x);
        return {p[0], p[1], p[2], p[3]};
    }

private:
    SDL_Surface* surface_ = nullptr;
};

struct ExpectedPixel {
    const char* what;
    float x, y;
    eng::Color4B expected;
};

// EXPECT rather than ASSERT lets the remaining points be checked after a miss, each reported under
// its own name. The tolerance of 4 applies per colour channel, and alpha is not compared.
void expectPixels(const Png& png, std::initializer_list<ExpectedPixel> points) {
    for (const auto& p : points)
        EXPECT_TRUE(near(png.at(p.x, p.y), p.expected, 4))
            << p.what << ": " << describe(png.at(p.x, p.y));
}

class ScreenshotTest : public testing::Test {
protected:
    void SetUp() override {
        // White, so that the tint given to a sprite is the very colour that shows up in the
        // picture.
        content.writePng("pics/white.png", 100, 100, [](int, int) { return kWhite; });
        writeQuadrants(content, "pics/quadrants.png");
        // Two glyphs: "1" a red block, "0" a green one.
        content.writePng("fonts/digits.png", 20, 16,
                         [](int x, int) { return x < 10 ? kRed : kGreen; });
        // Ids 49 and 48 are the characters "1" and "0". Each glyph is 8 wide but advances by 10,
        // which leaves a gap of 2 where the background must show through.
        content.writeText(
            "fonts/digits.fnt",
            "info face=\"digits\" size=16\n"
            "common lineHeight=16 base=14 scaleW=20 scaleH=16 pages=1\n"
            "page id=0 file=\"digits.png\"\n"
            "chars count=2\n"
            "char id=49 x=0 y=0 width=8 height=16 xoffset=0 yoffset=0 xadvance=10 page=0\n"
            "char id=48 x=10 y=0 width=8 height=16 xoffset=0 yoffset=0 xadvance=10 page=0\n");
        // Nothing in the fixture makes the "shots" folder, so the tests that save here also need
        // saveScreenshot to make it.
        file = content.root() + "/shots/scene.png";
    }

    // The sprite is centred on `at`: with {200, 300} its 100 x 100 pixels cover 150-250 across and
    // 250-350 up. It is returned so that a caller can go on to hide it or fade it.
    eng::Sprite* whiteSprite(eng::Scene* scene, eng::Vec2 at, eng::Color3B color, int z) {
        eng::Sprite* sprite = eng::Sprite::create("pics/white.png");
        sprite->setPosition(at);
        sprite->setColor(color);
        scene->addChild(sprite, z);
        return sprite;
    }

    TempContent content;
    std::string file;
};

// One scene holds all the features, each in a spot of its own, so a wrong pixel points to the
// feature that failed.
TEST_F(ScreenshotTest, SceneDrawnOffscreenShowsOrderVisibilityOpacityTintAndTurns) {
    eng::Director director(content.root());
    director.createView("screenshot");
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create(kBlue), -10);
    // Added first but with the higher z-order: red lies over green where they overlap.
    whiteSprite(scene, {200, 300}, {255, 0, 0}, 5);
    // Red covers x 150-250 and green 200-300. That makes 170 red alone, 225 the overlap and 280
    // green alone.
    whiteSprite(scene, {250, 300}, {0, 255, 0}, 2);
    // Were it drawn, (500, 300) would be yellow; the check there expects the blue background.
    whiteSprite(scene, {500, 300}, {255, 255, 0}, 1)->setVisible(false);
    // Half-covering blue, white gives 255 * 128 / 255 = 128 in red and green, while blue gets 128
    // + 127 = 255.
    whiteSprite(scene, {500, 600}, {255, 255, 255}, 1)->setOpacity(128);
    eng::Sprite* bar = eng::Sprite::create("pics/quadrants.png");
    bar->setScale(25, 2.5f);  // 200 x 20
    // A quarter turn clockwise about (360, 900) makes the bar cover x 350-370 and y 800-1000. Its
    // left end goes up and its top edge goes right, so the red top-left quarter lands at (365,
    // 980) and the green top-right one at (365, 820). Unturned it would reach x 460, which is why
    // (440, 900) must stay blue.
    bar->setRotation(90);
    bar->setPosition(360, 900);
    scene->addChild(bar);
    eng::ui::TextBMFont* digits = eng::ui::TextBMFont::create("10", "fonts/digits.fnt");
    // With this anchor the position is the lower left corner of the text: "1" fills x 100-108 and
    // "0" fills 110-118, both from y 1000 to 1016.
    digits->setAnchorPoint(eng::Vec2::ANCHOR_BOTTOM_LEFT);
    digits->setPosition(100, 1000);
    scene->addChild(digits);
    eng::ui::Text* label = eng::ui::Text::create("金币", "", 40);
    label->setTextColor(kYellow);
    label->setAnchorPoint(eng::Vec2::ANCHOR_BOTTOM_LEFT);
    label->setPosition(500, 1000);
    scene->addChild(label);
    director.runWithScene(scene);
    // The frame has to run before the save, which is handed the director's draw list.
    director.mainLoopStep(0);

    std::string error;
    ASSERT_TRUE(sdl::saveScreenshot(director.getDrawList(), content.root(), file, error)) << error;
    const Png png(file);
    ASSERT_TRUE(png.ok()) << IMG_GetError();
    // at() turns design points straight into pixels, which holds only while the picture has one
    // pixel per design unit.
    EXPECT_EQ(png.width(), 720);
    EXPECT_EQ(png.height(), 1280);

    expectPixels(png, {
                          {"background", 600, 150, kBlue},
                          {"red alone", 170, 300, kRed},
                          {"red over green (higher z-order)", 225, 300, kRed},
                          {"green alone", 280, 300, kGreen},
                          {"invisible sprite", 500, 300, kBlue},
                          {"half-transparent white over blue", 500, 600, {128, 128, 255, 255}},
                          {"turned bar, its left end up: top-left quarter", 365, 980, kRed},
                          {"turned bar: bottom-left quarter", 355, 980, kBlue},
                          {"turned bar: top-right quarter", 365, 820, kGreen},
                          {"where the unturned bar would be", 440, 900, kBlue},
                          {"bitmap digit 1", 104, 1008, kRed},
                          {"between the digits", 109, 1008, kBlue},
                          {"bitmap digit 0", 114, 1008, kGreen},
                      });

    // Where exactly a glyph has its strokes depends on the font, so yellow pixels are counted over
    // a 100 x 50 area instead of probing single points. The added 0.5 aims at pixel centres: y =
    // 1000.5 reads row 279, whereas 1000 itself would read row 280, just below the area.
    int yellow = 0;
    for (int x = 500; x < 600; ++x)
        for (int y = 1000; y < 1050; ++y) yellow += near(png.at(x + 0.5f, y + 0.5f), kYellow, 40);
    EXPECT_GT(yellow, 300) << "the Chinese label";
}

// The critical-hit shake moves the running scene: its pictures land moved on the screen.
TEST_F(ScreenshotTest, AMovedSceneIsDrawnMoved) {
    eng::Director director(content.root());
    director.createView("screenshot");
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create(kBlue), -10);
    whiteSprite(scene, {200, 300}, {255, 0, 0}, 1);  // 150-250 x 250-350 where it stands
    director.runWithScene(scene);
    director.mainLoopStep(0);
    // The sprite now covers 155-255 x 245-345. Each point checked below lies in a strip that
    // changes colour with the move, such as x = 152, red before and blue after. The second frame
    // is needed because the first was drawn at the old place.
    scene->setPosition(5, -5);
    director.mainLoopStep(0);

    std::string error;
    ASSERT_TRUE(sdl::saveScreenshot(director.getDrawList(), content.root(), file, error)) << error;
    const Png png(file);
    ASSERT_TRUE(png.ok()) << IMG_GetError();
    expectPixels(png, {
                          {"left edge, moved right", 152, 300, kBlue},
                          {"right edge, moved right", 253, 300, kRed},
                          {"top edge, moved down", 200, 347, kBlue},
                          {"bottom edge, moved down", 200, 247, kRed},
                      });
}

TEST_F(ScreenshotTest, UnwritableFileIsAnErrorNamingIt) {
    std::string error;
    // A plain file stands where a folder is needed, so the path cannot be written whatever rights
    // the tests run with.
    const std::string blocked = content.root() + "/occupied";
    content.writeText("occupied", "a file where the folder should be");
    EXPECT_FALSE(
        sdl::saveScreenshot(eng::DrawList{}, content.root(), blocked + "/shot.png", error));
    EXPECT_NE(error.find("occupied"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(blocked + "/shot.png"));
}

TEST_F(ScreenshotTest, MissingPicturesStillGiveAPicture) {
    std::string error;
    // The quad covers 100-300 both ways and names a picture that was never written. Saving must
    // still succeed, and the point just inside the quad's left edge must be magenta.
    const eng::DrawList list = listOf({eng::DrawImage{
        "pics/none_such.png", {0, 0, 10, 10}, quadOf({100, 100, 200, 200}), kWhite}});
    ASSERT_TRUE(sdl::saveScreenshot(list, content.root(), file, error)) << error;
    const Png png(file);
    ASSERT_TRUE(png.ok());
    EXPECT_TRUE(near(png.at(101, 200), {255, 0, 255, 255})) << describe(png.at(101, 200));
}

}  // namespace
