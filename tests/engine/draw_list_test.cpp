#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "engine/layer.h"
#include "engine/sprite.h"
#include "engine_fixture.h"
#include "temp_content.h"

namespace {

using namespace eng;

// A scene over a content root with one 40 x 20 picture, and the drawn images in order.
class DrawListTest : public ::testing::Test {
protected:
    DrawListTest() : app(options()) {
        scene = Scene::create();
        app.director().runWithScene(scene);
        app.step();
    }
    headless::HeadlessOptions options() {
        content.write("box.png", pngHeader(40, 20));
        return {content.root()};
    }
    std::vector<const DrawImage*> images() {
        std::vector<const DrawImage*> out;
        for (const auto& command : app.lastDrawList().commands)
            if (const auto* image = std::get_if<DrawImage>(&command)) out.push_back(image);
        return out;
    }
    Sprite* sprite(const std::string& name, int z, Node* parent) {
        Sprite* s = Sprite::create("box.png");
        s->setName(name);
        parent->addChild(s, z);
        return s;
    }

    TempContent content;
    headless::HeadlessApp app;
    Scene* scene;
};

void expectCorner(Vec2 actual, float x, float y) {
    EXPECT_NEAR(actual.x, x, 1e-3);
    EXPECT_NEAR(actual.y, y, 1e-3);
}

// Which corners of `quad` are not apply() of the rectangle's corners, bit for bit ("" when all
// are): bottom-left, bottom-right, top-right, top-left.
std::string cornersUnlikeApply(const Quad& quad, const AffineTransform& t, const Rect& r) {
    const Vec2 corners[] = {{r.getMinX(), r.getMinY()},
                            {r.getMaxX(), r.getMinY()},
                            {r.getMaxX(), r.getMaxY()},
                            {r.getMinX(), r.getMaxY()}};
    std::string unlike;
    for (int k = 0; k < 4; ++k) {
        if (std::bit_cast<uint64_t>(quad[k]) != std::bit_cast<uint64_t>(t.apply(corners[k])))
            unlike += std::to_string(k) + " ";
    }
    return unlike;
}

TEST_F(DrawListTest, DrawsBelowChildrenThenTheNodeThenTheRestSkippingHiddenSubtrees) {
    // Each node draws a picture of its own name.
    auto named = [&](const std::string& name, int z, Node* parent) {
        content.write(name + ".png", pngHeader(8, 8));
        Sprite* s = Sprite::create(name + ".png");
        parent->addChild(s, z);
        return s;
    };
    Sprite* parent = named("parent", 0, scene);
    named("under", -1, parent);
    named("over", 2, parent);
    named("middle", 1, parent);
    named("middle2", 1, parent);
    Sprite* hidden = named("hidden", 3, parent);
    named("insideHidden", 0, hidden);
    hidden->setVisible(false);
    named("last", 0, scene);
    app.step();
    std::string order;
    for (const DrawImage* image : images()) order += image->image.str() + " ";
    EXPECT_EQ(order, "under.png parent.png middle.png middle2.png over.png last.png ");
}

TEST_F(DrawListTest, QuadsCarryTheFullTransformTintOpacityAndFlip) {
    Node* holder = Node::create();
    holder->setPosition(300, 400);
    holder->setScale(2, 3);
    holder->setCascadeOpacityEnabled(true);
    holder->setCascadeColorEnabled(true);
    holder->setOpacity(128);
    holder->setColor({255, 128, 0});
    scene->addChild(holder);
    Sprite* s = sprite("s", 0, holder);
    s->setPosition(10, 0);
    s->setRotation(90);
    s->setOpacity(128);
    s->setColor({128, 255, 255});
    s->setFlippedX(true);
    app.step();
    const auto drawn = images();
    ASSERT_EQ(drawn.size(), 1u);
    const DrawImage& q = *drawn[0];
    EXPECT_EQ(q.image, "box.png");
    EXPECT_EQ(q.source, Rect(0, 0, 40, 20));
    // Turned a quarter clockwise about its centre (10, 0) of the holder, then scaled (2, 3)
    // and moved to (300, 400): its bottom-left corner (-20, -10 from the centre) goes to
    // (-10, 20), which is (0, 20) in the holder.
    expectCorner(q.corners[0], 300 + 2 * 0, 400 + 3 * 20);
    expectCorner(q.corners[1], 300 + 2 * 0, 400 + 3 * -20);
    expectCorner(q.corners[2], 300 + 2 * 20, 400 + 3 * -20);
    EXPECT_EQ(q.color, Color4B(128, 128, 0, 64));
    EXPECT_TRUE(q.flipX);
    EXPECT_FALSE(q.flipY);
}

// A sprite keeps its corners under the linear part of its world and adds the translation while
// only that moved: through every way its world or size can change, each corner is still the very
// number the whole transform gives.
TEST_F(DrawListTest, ASpriteCornersAreItsBoxUnderTheWorldTransformBitForBit) {
    content.write("wide.png", pngHeader(64, 8));
    Node* holder = Node::create();
    Node* turnedHolder = Node::create();
    turnedHolder->setRotation(-12.5f);
    turnedHolder->setPosition(100, 50);
    scene->addChild(holder);
    scene->addChild(turnedHolder);
    Sprite* s = sprite("s", 0, holder);
    app.step();

    const struct {
        const char* change;
        void (*apply)(Sprite& sprite, Node& holder, Node& turnedHolder);
    } steps[] = {
        {"moved", [](Sprite& s, Node&, Node&) { s.setPosition(100.25f, 200.5f); }},
        {"holder moved", [](Sprite&, Node& h, Node&) { h.setPosition(-33.3f, 7.1f); }},
        {"scaled", [](Sprite& s, Node&, Node&) { s.setScale(1.37f); }},
        {"moved while scaled", [](Sprite& s, Node&, Node&) { s.setPosition(12.7f, -0.3f); }},
        {"holder turned", [](Sprite&, Node& h, Node&) { h.setRotation(31.7f); }},
        {"holder moved while turned", [](Sprite&, Node& h, Node&) { h.setPosition(410.9f, 3.3f); }},
        {"holder scaled", [](Sprite&, Node& h, Node&) { h.setScale(0.5f, -2); }},
        {"turned", [](Sprite& s, Node&, Node&) { s.setRotation(-77); }},
        {"another picture", [](Sprite& s, Node&, Node&) { s.setTexture("wide.png"); }},
        {"sized",
         [](Sprite& s, Node&, Node&) {
             s.setContentSize({17.5f, 3});
         }},
        {"missing picture", [](Sprite& s, Node&, Node&) { s.setTexture("gone.png"); }},
        {"back to a picture", [](Sprite& s, Node&, Node&) { s.setTexture("box.png"); }},
        {"moved to another parent",
         [](Sprite& s, Node& h, Node& t) {
             s.retain();
             h.removeChild(&s, false);
             t.addChild(&s);
             s.release();
         }},
        {"new parent moved", [](Sprite&, Node&, Node& t) { t.setPosition(-5, 600); }},
        {"back to plain",
         [](Sprite& s, Node&, Node& t) {
             t.setRotation(0);
             s.setRotation(0);
             s.setScale(1);
         }},
    };
    for (const auto& step : steps) {
        step.apply(*s, *holder, *turnedHolder);
        app.step();
        const Quad* drawnCorners = nullptr;
        for (const auto& command : app.lastDrawList().commands) {
            if (const auto* image = std::get_if<DrawImage>(&command))
                drawnCorners = &image->corners;
            if (const auto* box = std::get_if<DrawPlaceholder>(&command))
                drawnCorners = &box->corners;
        }
        ASSERT_NE(drawnCorners, nullptr) << step.change;
        EXPECT_EQ(cornersUnlikeApply(*drawnCorners, s->getNodeToWorldTransform(),
                                     Rect(Vec2::ZERO, s->getContentSize())),
                  "")
            << step.change;
    }
}

// A sprite made without a picture draws nothing of its own, but its children; given one, it draws
// it.
TEST_F(DrawListTest, ASpriteWithoutAPictureDrawsOnlyItsChildrenUntilGivenOne) {
    Sprite* empty = Sprite::create();
    scene->addChild(empty);
    sprite("child", 0, empty);
    app.step();
    ASSERT_EQ(app.lastDrawList().commands.size(), 1u);
    EXPECT_EQ(images().size(), 1u);

    empty->setTexture("box.png");
    app.step();
    ASSERT_EQ(app.lastDrawList().commands.size(), 2u);
    EXPECT_EQ(images().size(), 2u);
}

TEST_F(DrawListTest, ColourLayersPlaceholdersAndClips) {
    LayerColor* layer = LayerColor::create(Color4B(0, 0, 0, 255), 720, 1280);
    scene->addChild(layer);
    Sprite* missing = Sprite::createWithSpriteFrameName("gone.png");
    missing->setPosition(360, 640);
    scene->addChild(missing);
    app.step();
    const auto& commands = app.lastDrawList().commands;
    ASSERT_EQ(commands.size(), 2u);
    const auto& rect = std::get<DrawRect>(commands[0]);
    EXPECT_EQ(rect.color, Color4B(0, 0, 0, 255));
    expectCorner(rect.corners[2], 720, 1280);
    const auto& box = std::get<DrawPlaceholder>(commands[1]);
    EXPECT_EQ(box.label, "gone.png");
    expectCorner(box.corners[0], 360 - 32, 640 - 32);

    DrawList list;
    list.pushClip(Rect(0, 0, 100, 100));
    list.pushClip(Rect(50, 50, 100, 100));
    list.popClip();
    list.popClip();
    list.popClip();  // unbalanced: ignored
    ASSERT_EQ(list.commands.size(), 4u);
    EXPECT_EQ(std::get<PushClip>(list.commands[1]).rect, Rect(50, 50, 50, 50));
    EXPECT_EQ(list.currentClip(), nullptr);
}

TEST_F(DrawListTest, TheFrameCarriesTheStatisticsFlagAndNumber) {
    app.director().setDisplayStats(true);
    const long before = app.lastDrawList().frameNumber;
    app.step(3);
    EXPECT_TRUE(app.lastDrawList().showStats);
    EXPECT_EQ(app.lastDrawList().frameNumber, before + 3);
    EXPECT_EQ(app.renderer().images.count("box.png"), 0u);
    sprite("s", 0, scene);
    EXPECT_EQ(app.renderer().images.count("box.png"), 1u);  // told as soon as it is known
}

// The list keeps the characters of its texts: the strings they came from may change or go,
// and a copy of the list stays whole when the original is cleared for the next frame.
TEST(DrawListTexts, OutliveTheirSourceAndSurviveCopiesAndLongRuns) {
    const std::string longRun(5000, 'x');  // more than one block of the list's text store
    DrawList list;
    for (const std::string& text : {std::string("金币 12345 and a bit more"), longRun}) {
        std::string source = text;
        DrawText run;
        run.text = source;
        run.font = "fonts/a.ttf";
        list.add(run);
        source.assign(source.size(), '?');
    }
    DrawList copy = list;
    list.clear();
    DrawText other;
    other.text = "overwrites the cleared store";
    list.add(other);
    ASSERT_EQ(copy.commands.size(), 2u);
    EXPECT_EQ(std::get<DrawText>(copy.commands[0]).text, "金币 12345 and a bit more");
    EXPECT_EQ(std::get<DrawText>(copy.commands[0]).font, "fonts/a.ttf");
    EXPECT_EQ(std::get<DrawText>(copy.commands[1]).text, longRun);
    EXPECT_EQ(std::get<DrawText>(list.commands[0]).text, "overwrites the cleared store");
}

// The store fills its blocks one after the other and refills them after clear(): no text kept
// since the last clear() is ever overwritten, whatever the mix of sizes (a run that fills a block
// to its last character, one larger than a block, a block too small for the next run).
TEST(DrawListTexts, TheStoreNeverOverwritesATextKeptSinceTheLastClear) {
    const std::vector<std::size_t> frames[] = {
        {10, 4086, 1, 7},          // the first block filled exactly, then a new one
        {4095, 2, 9000, 3, 4096},  // a run larger than a block; small ones after it
        {1, 4096, 4096, 5},        // the large block of the frame before is reused
    };
    TextStore store;
    for (int round = 0; round < 2; ++round) {
        for (const auto& sizes : frames) {
            store.clear();
            std::vector<std::pair<std::string, std::string_view>> kept;
            char fill = 'a';
            for (std::size_t size : sizes) {
                const std::string text(size, fill++);
                kept.emplace_back(text, store.keep(text));
            }
            for (const auto& [text, view] : kept) EXPECT_EQ(view, text);
        }
        // A moved store goes on filling its blocks; the one it left starts afresh.
        TextStore moved = std::move(store);
        EXPECT_EQ(moved.keep("after the move"), "after the move");
        store = std::move(moved);
        EXPECT_EQ(moved.keep("left behind"), "left behind");
    }
}

// Short texts are copied by a few moves that may overlap: every length from 1 to past 16, of
// characters all different, comes out whole, and none writes into the text kept before it.
TEST(DrawListTexts, EveryShortLengthIsKeptWhole) {
    const std::string letters = "abcdefghijklmnopqrstuvwxyz";
    TextStore store;
    std::vector<std::pair<std::string, std::string_view>> kept;
    for (std::size_t size = 0; size <= 20; ++size) {
        const std::string text = letters.substr(size % 3, size);
        kept.emplace_back(text, store.keep(text));
    }
    for (const auto& [text, view] : kept) EXPECT_EQ(view, text) << text.size();
}

// Each corner of a transformed rectangle is apply() of it, bit for bit: the signs of zeros, a
// mirror, a turn and a NaN in the transform all come out as the corner-by-corner product gives.
TEST(TransformRect, EachCornerIsApplyOfItsCornerBitForBit) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const AffineTransform transforms[] = {
        AffineTransform::IDENTITY,
        AffineTransform::translation(-0.0f, 12.5f),
        AffineTransform::scaling(-1, 2) * AffineTransform::translation(3, -4),
        AffineTransform::translation(360, 640) * AffineTransform::rotationClockwise(33),
        {0.3f, -0.0f, 0.0f, -0.7f, 1e7f, -1e-7f},
        {nan, 1, 0, 1, 5, 5},
    };
    const Rect rects[] = {
        {0, 0, 40, 20}, {-3.25f, 7, 0.1f, 1e6f}, {0, 0, -0.0f, 0}, {5, -0.0f, 0, 3}};
    for (const AffineTransform& t : transforms) {
        for (const Rect& r : rects) {
            EXPECT_EQ(cornersUnlikeApply(transformRect(t, r), t, r), "")
                << "(" << r.origin.x << ", " << r.origin.y << ", " << r.size.width << ", "
                << r.size.height << ") under a = " << t.a;
        }
    }
}

TEST(InternedStrings, EqualNamesShareOneIdAndTheEmptyNameIsZero) {
    const InternedString a("Img_UI/a.png"), b(std::string("Img_UI/") + "a.png"), c("Img_UI/c.png");
    EXPECT_EQ(a.id(), b.id());
    EXPECT_NE(a.id(), c.id());
    EXPECT_EQ(InternedString().id(), 0u);
    EXPECT_TRUE(InternedString("").empty());
    EXPECT_EQ(a, "Img_UI/a.png");
    EXPECT_LT(c.id(), InternedString::count());
}

}  // namespace
