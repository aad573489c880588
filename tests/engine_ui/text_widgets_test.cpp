/*
 * Runs the text field, text label, bitmap font label and loading bar inside a headless app and
 * checks them from the outside. Input goes in through the app as taps, typed text, composition and
 * backspace. The results are read back from the widgets' getters, the platform's text input state
 * and the draw list of the last frame. That list is refreshed by a step, so a test that changes a
 * widget steps the app before it looks at what was drawn. The text field tests also share a log of
 * the events the field reported, compared as a whole and in order.
 */
#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "engine/text_measure.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bmfont.h"
#include "engine/ui/text_field.h"
#include "support/log_capture.h"
#include "ui_fixture.h"

namespace {

using eng::ui::TextField;
using eng::ui::TextFieldEvent;

// Keeps the commands of one type, in drawing order, and skips the rest, since get_if gives null
// for another alternative. The commands are copied, so the result does not depend on the list
// staying as it is.
template <class Command>
std::vector<Command> drawn(const eng::DrawList& list) {
    std::vector<Command> found;
    for (const auto& command : list.commands) {
        if (const auto* c = std::get_if<Command>(&command)) found.push_back(*c);
    }
    return found;
}

// The switch has no default, so a compiler that warns about unhandled enumerators can point at a
// new event. Such an event would read "?" and fail the comparisons of the event log.
const char* nameOf(TextFieldEvent event) {
    switch (event) {
        case TextFieldEvent::ATTACH_WITH_IME:
            return "attach";
        case TextFieldEvent::DETACH_WITH_IME:
            return "detach";
        case TextFieldEvent::INSERT_TEXT:
            return "insert";
        case TextFieldEvent::DELETE_BACKWARD:
            return "delete";
    }
    return "?";
}

// Outlives the engine: a field leaving the scene at teardown still reports its detach.
struct HeardEvents {
    std::vector<std::string> events;
};

// The order of the bases matters: they are built left to right and destroyed in reverse, so the
// event log is still there while UiTest tears down. As a member of this class it would be gone
// before that, and the listener would write to a dead vector.
class TextFieldTest : public HeardEvents, public UiTest {
protected:
    TextFieldTest() {
        field = TextField::create("your name", "", 20);
        field->setTextAreaSize({300, 40});
        field->setPosition(360, 640);  // covers 210..510, 620..660
        field->setMaxLengthEnabled(true);
        // Five characters, not bytes: the tests below fill it with two ASCII letters and three
        // Chinese characters, which take 11 bytes.
        field->setMaxLength(5);
        field->addEventListener(
            [this](TextField*, TextFieldEvent event) { events.push_back(nameOf(event)); });
        scene->addChild(field);
    }
    // A plain pointer: once added, the field lives by the scene's reference, so a test that
    // removes it must hold its own RefPtr to go on using it.
    TextField* field = nullptr;
};

TEST_F(TextFieldTest, FocusComesWithATapAndGoesWithATouchElsewhere) {
    app.textInput("x");  // nobody has focus: dropped
    EXPECT_EQ(field->getString(), "");
    EXPECT_FALSE(app.platform().textInputActive);

    app.tap({360, 640});
    EXPECT_TRUE(field->isAttached());
    EXPECT_TRUE(app.platform().textInputActive);

    app.tap({400, 650});  // on the field again: keeps the focus
    EXPECT_TRUE(field->isAttached());

    app.tap({100, 100});
    EXPECT_FALSE(field->isAttached());
    EXPECT_FALSE(app.platform().textInputActive);
    EXPECT_EQ(events, (std::vector<std::string>{"attach", "detach"}));
    // One start for two taps on the field: the second tap must not restart the input session.
    EXPECT_EQ(app.platform().textInputStarts, 1);
}

TEST_F(TextFieldTest, TakesCommittedTextAndShowsTheCompositionUpToTheLimitInCharacters) {
    field->attachWithIME();
    app.textInput("ab");
    app.textComposition("\xE4\xB8\xAD");  // 中 being composed
    EXPECT_EQ(field->getString(), "ab");
    EXPECT_EQ(field->getShownText(), "ab\xE4\xB8\xAD");
    // Two of the five places are taken, so the first three characters go in and the fourth is
    // dropped; the insertion is cut, not refused.
    app.textInput("\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97\xE5\x8F\xB7");  // 中文字号: only 3 fit
    EXPECT_EQ(field->getString(), "ab\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97");
    EXPECT_EQ(field->getStringLength(), 5u);
    EXPECT_EQ(field->getCompositionText(), "");
    app.textInput("z");  // full
    EXPECT_EQ(field->getStringLength(), 5u);

    app.backspace();  // a whole character, not a byte
    EXPECT_EQ(field->getString(), "ab\xE4\xB8\xAD\xE6\x96\x87");
    app.textComposition("q");
    app.backspace();  // the IME edits its own text
    EXPECT_EQ(field->getString(), "ab\xE4\xB8\xAD\xE6\x96\x87");
    // Only changes to the committed text are reported: the "z" that found the field full, the
    // compositions and the backspace during one leave no entry.
    EXPECT_EQ(events, (std::vector<std::string>{"attach", "insert", "insert", "delete"}));

    app.step();
    const auto texts = drawn<eng::DrawText>(app.lastDrawList());
    ASSERT_EQ(texts.size(), 1u);
    // The frame draws the committed text followed by the composition, in a single command.
    EXPECT_EQ(texts[0].text, "ab\xE4\xB8\xAD\xE6\x96\x87q");
}

TEST_F(TextFieldTest, DropsBrokenBytesAndControlCharactersAndEndsOnReturn) {
    // Raised from 5 so that whatever goes missing below is dropped for its content and not for the
    // limit.
    field->setMaxLength(20);
    field->attachWithIME();
    // The literal is split because a hex escape takes every hex digit after it, so "\x01b" would
    // be one escape. The explicit length covers the six bytes a, FF, 01, b, E4, B8.
    app.textInput(
        std::string("a\xFF\x01"
                    "b\xE4\xB8",
                    6));  // a, bad byte, control, b, cut 中
    EXPECT_EQ(field->getString(), "ab");
    // The text before the line break is kept, the break ends the input and the "d" after it is
    // lost.
    app.textInput("c\nd");
    EXPECT_EQ(field->getString(), "abc");
    EXPECT_FALSE(field->isAttached());
    EXPECT_FALSE(app.platform().textInputActive);
}

TEST_F(TextFieldTest, ShowsThePlaceholderWhileEmptyAndLosesFocusWhenRemoved) {
    app.step();
    auto texts = drawn<eng::DrawText>(app.lastDrawList());
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "your name");
    EXPECT_EQ(texts[0].color, eng::Color4B(166, 166, 166, 255));

    // Six characters against a limit of five.
    field->setString("\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97\xE5\x8F\xB7\xE7\xA0\x81\xE5\xA4\x9A");
    EXPECT_EQ(field->getStringLength(), 5u);  // cut like typed text

    // Without this reference the removal below would destroy the field, and the checks after it
    // would read freed memory.
    const eng::RefPtr<TextField> kept(field);
    field->attachWithIME();
    field->removeFromParent();
    EXPECT_FALSE(field->isAttached());
    EXPECT_FALSE(app.platform().textInputActive);

    field->attachWithIME();  // destroyed while it has the focus: lets go of it
    EXPECT_TRUE(app.platform().textInputActive);
}

TEST_F(TextFieldTest, ADestroyedFieldLetsGoOfTheFocus) {
    field->attachWithIME();
    field->removeFromParent();  // its last reference: destroyed here
    EXPECT_FALSE(app.platform().textInputActive);
    EXPECT_EQ(app.director().getTextInput().focused(), nullptr);
    app.tap({100, 100});  // the focus watcher is gone with it
    app.textInput("x");
}

TEST_F(UiTest, TextTakesItsSizeFromTheMeasurerAndDrawsItsOutline) {
    auto* text = eng::ui::Text::create("Lv.12", "", 20);
    EXPECT_EQ(text->getContentSize(), eng::measureText("Lv.12", "", 20));
    text->setString("\xE8\xBE\xBE\xE5\x88\xB0");  // two CJK characters
    EXPECT_EQ(text->getStringLength(), 2u);
    EXPECT_EQ(text->getContentSize(), eng::measureText("\xE8\xBE\xBE\xE5\x88\xB0", "", 20));
    // With an area set, the content size is the area itself and no longer follows the measured
    // string.
    text->setTextAreaSize({200, 30});
    EXPECT_EQ(text->getContentSize(), eng::Size(200, 30));

    text->setTextColor(eng::Color4B(255, 0, 0, 255));
    text->enableOutline(eng::Color4B::WHITE, 1);
    // The node's opacity scales the alpha of both the text and its outline, 255 to 128, and leaves
    // red, green and blue alone.
    text->setOpacity(128);
    text->setPosition(100, 100);
    scene->addChild(text);
    app.step();
    const auto texts = drawn<eng::DrawText>(app.lastDrawList());
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].color, eng::Color4B(255, 0, 0, 128));
    EXPECT_EQ(texts[0].outlineColor, eng::Color4B(255, 255, 255, 128));
    EXPECT_EQ(texts[0].outlineWidth, 1);
    EXPECT_EQ(texts[0].box, eng::Size(200, 30));
}

TEST_F(UiTest, TextWithAnAreaBreaksItsLinesToFitTheAreaWidth) {
    // The headless measurer: 6 units an ASCII character and 10 any other at size 10, so 16 and
    // 10 of them fill a 100-unit line.
    const std::string cjk12 =
        "\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B\xE4\xBA\x94\xE5\x85\xAD"
        "\xE4\xB8\x83\xE5\x85\xAB\xE4\xB9\x9D\xE5\x8D\x81\xE7\x99\xBE\xE5\x8D\x83";
    // At 6 units a character "hello world again" needs 102 and must break, the newline taking the
    // place of the space. The long word stops after 16 letters, at 96 units. Ten Chinese
    // characters fill exactly 100 and still fit; they are 30 bytes, hence the substr at 30.
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"hello world", "hello world"},                             // fits
        {"hello world again", "hello world\nagain"},                // at the last space
        {"abcdefghijklmnopqrst", "abcdefghijklmnop\nqrst"},         // one long word: where it stops
        {cjk12, cjk12.substr(0, 30) + "\n" + cjk12.substr(30)},     // Chinese: any character
        {"short\nhello world again", "short\nhello world\nagain"},  // own breaks stay
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto* text = eng::ui::Text::create(c.text, "", 10);
        text->setTextAreaSize({100, 60});
        scene->addChild(text);
        app.step();
        const auto texts = drawn<eng::DrawText>(app.lastDrawList());
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, c.shown);
        EXPECT_EQ(text->getString(), c.text) << "the string itself is unchanged";
        // Taken off again so that the next case finds just its own text in the draw list.
        text->removeFromParent();
    }
}

TEST_F(UiTest, BitmapFontTextLaysOutItsGlyphs) {
    auto* label = eng::ui::TextBMFont::create("120", "digits.fnt");
    EXPECT_EQ(label->getContentSize(), eng::Size(33, 20));  // three advances of 11
    label->setString("11");
    // Two advances of 11 make 22, less the 2 of kerning.
    EXPECT_EQ(label->getContentSize(), eng::Size(20, 20));  // kerning pulls the pair in by 2
    scene->addChild(label);
    app.step();
    const auto glyphs = drawn<eng::DrawImage>(app.lastDrawList());
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[0].image, "digits.png");
    EXPECT_EQ(glyphs[0].source, eng::Rect(10, 0, 10, 18));
    EXPECT_TRUE(app.renderer().images.count("digits.png"));

    // Capturing has to begin before the label is created to be sure of catching the report about
    // its font.
    LogCapture log;
    auto* missing = eng::ui::TextBMFont::create("5", "nope.fnt");
    scene->addChild(missing);
    app.step();
    EXPECT_TRUE(log.contains("bitmap font \"nope.fnt\": missing file"));
    // The first label is still in the scene but draws images, so the one placeholder belongs to
    // the label without a font.
    EXPECT_EQ(drawn<eng::DrawPlaceholder>(app.lastDrawList()).size(), 1u);
}

// A label keeps its glyphs' corners under the linear part of its transform and adds only the
// translation while that stands: every corner must still be the very bits the whole transform
// gives, through moves, scales, turns and mirrors in any order.
TEST_F(UiTest, BitmapFontGlyphsAreTheirBoxesUnderTheWorldTransformBitForBit) {
    auto* label = eng::ui::TextBMFont::create("120", "digits.fnt");
    label->setAnchorPoint(eng::Vec2::ZERO);
    scene->addChild(label);
    app.step();
    std::vector<eng::Rect> boxes;  // node space: drawn at the origin, untransformed
    for (const auto& glyph : drawn<eng::DrawImage>(app.lastDrawList())) {
        // Corners 0 and 2 are opposite each other, so their difference is the glyph's size; this
        // holds only while the label is neither scaled nor turned.
        boxes.emplace_back(glyph.corners[0], eng::Size(glyph.corners[2].x - glyph.corners[0].x,
                                                       glyph.corners[2].y - glyph.corners[0].y));
    }
    ASSERT_EQ(boxes.size(), 3u);

    const struct {
        const char* change;
        void (*apply)(eng::Node&);
    } steps[] = {
        {"moved", [](eng::Node& n) { n.setPosition(100.25f, 200.5f); }},
        {"moved again", [](eng::Node& n) { n.setPosition(-33.3f, 7.1f); }},
        {"scaled", [](eng::Node& n) { n.setScale(1.37f); }},
        {"moved while scaled", [](eng::Node& n) { n.setPosition(12.7f, -0.3f); }},
        {"turned", [](eng::Node& n) { n.setRotation(31.7f); }},
        {"moved while turned", [](eng::Node& n) { n.setPosition(410.9f, 3.3f); }},
        {"mirrored", [](eng::Node& n) { n.setScaleX(-0.6f); }},
        {"back to plain", [](eng::Node& n) { n.setRotation(0), n.setScale(1); }},
    };
    // The steps add up: each changes the label as the one before left it, so "mirrored" flips x
    // while the turn and the y scale of 1.37 still stand. The moves between them change the
    // translation alone.
    for (const auto& step : steps) {
        step.apply(*label);
        app.step();
        const auto glyphs = drawn<eng::DrawImage>(app.lastDrawList());
        ASSERT_EQ(glyphs.size(), boxes.size()) << step.change;
        const eng::AffineTransform world = label->getNodeToWorldTransform();
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const eng::Quad expected = eng::transformRect(world, boxes[i]);
            for (int k = 0; k < 4; ++k) {
                // Comparing bits is stricter than ==, which takes 0 and -0 as equal.
                EXPECT_TRUE(eng::sameBits(glyphs[i].corners[k].x, expected[k].x) &&
                            eng::sameBits(glyphs[i].corners[k].y, expected[k].y))
                    << step.change << ": glyph " << i << ", corner " << k;
            }
        }
    }
}

TEST_F(UiTest, LoadingBarShowsThePartItsPercentAsksFor) {
    auto* bar = eng::ui::LoadingBar::create("bar.png");  // 200 x 20
    scene->addChild(bar);
    const struct {
        // Values outside 0 to 100 end at the nearer bound, infinity included. NaN needs its own
        // case, because it compares false with both bounds and would slip through a plain clamp.
        float percent, kept;
    } cases[] = {{25, 25}, {-5, 0}, {150, 100}, {NAN, 0}, {INFINITY, 100}, {100, 100}};
    for (const auto& c : cases) {
        bar->setPercent(c.percent);
        EXPECT_EQ(bar->getPercent(), c.kept) << c.percent;
    }

    // A quarter of the 200-unit picture is 50 units, cut out and not squeezed. LEFT keeps source
    // 0..50 and draws it at 260..310; RIGHT keeps 150..200 and draws it at 410..460, so the kept
    // part stays where it is in the full bar.
    const struct {
        eng::ui::LoadingBar::Direction direction;
        float sourceX, left;
    } directions[] = {{eng::ui::LoadingBar::Direction::LEFT, 0, 260},
                      {eng::ui::LoadingBar::Direction::RIGHT, 150, 410}};
    bar->setPosition(360, 640);  // centred: 260..460
    bar->setPercent(25);
    for (const auto& d : directions) {
        bar->setDirection(d.direction);
        app.step();
        const auto images = drawn<eng::DrawImage>(app.lastDrawList());
        ASSERT_EQ(images.size(), 1u);
        EXPECT_EQ(images[0].source, eng::Rect(d.sourceX, 0, 50, 20));
        EXPECT_FLOAT_EQ(images[0].corners[0].x, d.left);
        EXPECT_FLOAT_EQ(images[0].corners[1].x, d.left + 50);
    }
    // An empty bar gives no draw command at all, not one of zero width.
    bar->setPercent(0);
    app.step();
    EXPECT_TRUE(drawn<eng::DrawImage>(app.lastDrawList()).empty());
}

}  // namespace
