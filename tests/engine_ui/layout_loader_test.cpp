/*
 * Builds node trees from layout files and checks what comes out: the widgets and their fields,
 * nested files with their timelines, the faults logged for broken files, the cache and the content
 * check. The fixture supplies the running app and the scene, so a built tree can be added and
 * stepped frame by frame. Most tests read prepared files, while the cache tests write their own
 * into a scratch folder and rewrite them between loads. A failed load shows itself in two ways, a
 * null result and a logged line, and the fault tests look at both.
 */
#include <string>

#include "engine/layer.h"
#include "engine/layout/content_check.h"
#include "engine/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/list_view.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bmfont.h"
#include "engine/ui/text_field.h"
#include "support/log_capture.h"
#include "ui_fixture.h"

namespace {

using eng::Size;
using eng::Vec2;
namespace layout = eng::layout;
namespace ui = eng::ui;

// One check covers a missing node and a node of another kind, since dynamic_cast gives null for
// both. EXPECT_NE does not end the test, so the path is reported and the null still goes back to
// the caller.
template <class Kind>
Kind* find(eng::Node* root, const std::string& path) {
    auto* node = dynamic_cast<Kind*>(layout::findNode(root, path));
    EXPECT_NE(node, nullptr) << path;
    return node;
}

TEST_F(UiTest, BuildsEveryKindWithItsFields) {
    eng::Node* root = layout::createNode("every_kind.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), "root");
    EXPECT_EQ(root->getContentSize(), Size(720, 1280));
    EXPECT_TRUE(root->isCascadeOpacityEnabled());

    auto* shade = find<eng::LayerColor>(root, "shade");
    EXPECT_EQ(shade->getOpacity(), 128);
    EXPECT_EQ(shade->getLocalZOrder(), -1);
    EXPECT_EQ(shade->getContentSize(), Size(720, 300));

    auto* star = find<eng::Sprite>(root, "star");
    EXPECT_EQ(star->getTextureRect(), eng::Rect(0, 0, 32, 16));
    EXPECT_TRUE(star->isFlippedX());

    auto* head = find<ui::ImageView>(root, "head");
    EXPECT_EQ(head->getContentSize(), Size(50, 50));  // its own size, not the picture's
    EXPECT_EQ(head->getRotation(), 90);
    EXPECT_FALSE(head->isTouchEnabled());

    auto* button = find<ui::Button>(root, "Button_1");
    EXPECT_EQ(button->getTag(), 7);
    EXPECT_EQ(button->getPosition(), Vec2(360, 640));
    EXPECT_EQ(button->getScaleX(), 2);
    EXPECT_EQ(button->getContentSize(), Size(100, 40));
    EXPECT_EQ(button->getPressedPicture().getName(), "button_down.png");
    EXPECT_EQ(button->getTitleText(), "Go");
    EXPECT_EQ(button->getTitleColor(), (eng::Color3B{255, 0, 0}));
    // Enabled and touch-enabled are separate flags: this button is disabled and still reports
    // touch as enabled.
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(button->isTouchEnabled());

    auto* label = find<ui::Text>(root, "Button_1/Text_9");
    EXPECT_EQ(label->getString(), "500");
    EXPECT_EQ(label->getPosition(), Vec2(50, 30.97f));
    EXPECT_EQ(label->getTextColor(), eng::Color4B(255, 255, 0, 255));
    EXPECT_EQ(label->getOutlineWidth(), 1);
    EXPECT_EQ(label->getTextHorizontalAlignment(), eng::TextHAlign::Center);

    EXPECT_EQ(find<ui::TextBMFont>(root, "BitmapFontLabel_1")->getContentSize(), Size(33, 20));
    auto* bar = find<ui::LoadingBar>(root, "LoadingBar_2");
    EXPECT_EQ(bar->getPercent(), 25);
    EXPECT_EQ(bar->getDirection(), ui::LoadingBar::Direction::RIGHT);

    // The panel is hidden, yet the lookup finds it: visibility plays no part in the search.
    auto* panel = find<ui::Panel>(root, "Panel_1");
    EXPECT_TRUE(panel->isClippingEnabled());
    EXPECT_TRUE(panel->isTouchEnabled());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->getBackgroundColorOpacity(), 100);
    EXPECT_EQ(panel->getAnchorPoint(), Vec2(0, 0));

    auto* scroll = find<ui::ScrollView>(root, "ScrollView_1");
    // The inner container is 400 high and sits at y = -300 when its top meets the view's top,
    // which is the view's height less the inner height: 100 - 400.
    EXPECT_EQ(scroll->getInnerContainerSize(), Size(200, 400));
    EXPECT_EQ(scroll->getInnerContainerPosition(), Vec2(0, -300));  // at its top
    // The path names only the scroll view and the child, although the child's parent is the inner
    // container between them.
    EXPECT_EQ(layout::findNode(root, "ScrollView_1/deep")->getParent(),
              scroll->getInnerContainer());

    auto* list = find<ui::ListView>(root, "ListView_1");
    ASSERT_EQ(list->getItemCount(), 2u);
    EXPECT_EQ(list->getItem(1)->getName(), "row_b");
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 125));

    auto* field = find<ui::TextField>(root, "TextField_1");
    EXPECT_EQ(field->getString(), "abc");
    EXPECT_EQ(field->getPlaceHolder(), "name");
    EXPECT_EQ(field->getMaxLength(), 8);
    EXPECT_TRUE(field->isMaxLengthEnabled());
    EXPECT_EQ(field->getContentSize(), Size(300, 40));
}

TEST_F(UiTest, AFileNodeBringsTheTreeOfItsFileAndCanPlayItsTimeline) {
    eng::Node* root = layout::createNode("every_kind.csb");
    ASSERT_NE(root, nullptr);
    eng::Node* effect = layout::findNode(root, "FileNode_1");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getPosition(), Vec2(50, 60));
    auto* spark = find<eng::Sprite>(effect, "spark");
    EXPECT_EQ(spark->getTextureRect().size, Size(32, 32));
    // The load itself has started the nested file's timeline: the action is already running before
    // the tree joins the scene.
    ASSERT_EQ(effect->getNumberOfRunningActions(), 1u);

    scene->addChild(root);
    app.step(5);
    EXPECT_FLOAT_EQ(spark->getRotation(), 50);  // "spin" at frame 5 of 0..10
    app.step(8);
    // The range 0..10 holds 11 frames, so frame 5 + 8 = 13 wraps to 13 - 11 = 2. At ten degrees a
    // frame that is 20.
    EXPECT_FLOAT_EQ(spark->getRotation(), 20);  // looping: 11 frames later it is at frame 2
}

// Each entry of lines is a fragment that must occur in the log. A file may need several: a nested
// file that is missing is reported once for itself and once for the FileNode that asked for it.
struct BrokenFile {
    const char* file;
    std::vector<const char*> lines;
};

class LayoutFaults : public UiTest, public ::testing::WithParamInterface<BrokenFile> {};

// One faulty node is enough to lose the whole tree; the caller gets null and never a partly built
// root.
TEST_P(LayoutFaults, NameTheFileAndTheFaultAndBuildNothing) {
    LogCapture log;
    EXPECT_EQ(layout::createNode(GetParam().file), nullptr);
    for (const char* line : GetParam().lines) {
        EXPECT_TRUE(log.contains(line)) << "missing: " << line;
    }
}

// A node without a name appears in the path by its index among its siblings, counted from 0, as in
// "root/Ui_main/#0".
INSTANTIATE_TEST_SUITE_P(
    Files, LayoutFaults,
    ::testing::Values(
        BrokenFile{"no_such.csb", {"engine: layout \"no_such.csb\": missing file"}},
        BrokenFile{"broken_json.csb",
                   {"layout \"broken_json.csb\": malformed JSON at line 1, column 73"}},
        BrokenFile{"unknown_kind.csb",
                   {"layout \"unknown_kind.csb\": node root/Ui_main/#0: unknown kind \"Buton\""}},
        BrokenFile{"missing_field.csb",
                   {"layout \"missing_field.csb\": node root/bar: missing required field "
                    "\"image\""}},
        BrokenFile{"nested_missing.csb",
                   {"layout \"not_there.csb\": missing file",
                    "layout \"nested_missing.csb\": node \"FileNode_2\" (FileNode): its file "
                    "\"not_there.csb\" could not be built"}},
        BrokenFile{"nested_bad_play.csb",
                   {"layout \"nested_bad_play.csb\": node \"fx\" (FileNode): its file "
                    "\"effect.csb\" has no animation \"animation9\""}},
        BrokenFile{"cycle_a.csb", {"layout \"cycle_a.csb\" contains itself through FileNodes"}},
        BrokenFile{"list_item_kind.csb",
                   {"node \"not_a_widget\" (Node): a ListView item must be a widget"}}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so the name is cut at the
        // first dot: "no_such.csb" becomes "no_such".
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

// Two cases a caller must tell apart: a file that cannot be read gives null and a log line, while
// a readable file without a timeline gives a real Timeline with no animations.
TEST_F(UiTest, TimelineOfAMissingFileIsNullAndLogged) {
    LogCapture log;
    EXPECT_EQ(layout::createTimeline("gone.csb"), nullptr);
    EXPECT_TRUE(log.contains("layout \"gone.csb\": missing file"));
    eng::Timeline* none = layout::createTimeline("every_kind.csb");  // no timeline in it
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->getAnimationNames().empty());
}

class LayoutCacheTest : public UiTest {
protected:
    // The base class is constructed before the members of this one, so a plain member folder would
    // not exist yet when its root is passed on. Being static, it is also shared by the tests of
    // this fixture, and files written by one are still there for the next.
    LayoutCacheTest() : UiTest(folder.root()) {}
    static inline ScratchFolder folder;
};

TEST_F(LayoutCacheTest, AFileIsReadOnceUntilTheCacheIsCleared) {
    folder.write("one.csb", R"({"root": {"kind": "Node", "name": "first"}})");
    eng::Node* a = layout::createNode("one.csb");
    // The file on disk changes here, but the cache still holds the first parse, so the next node
    // is named "first" as well.
    folder.write("one.csb", R"({"root": {"kind": "Node", "name": "second"}})");
    eng::Node* b = layout::createNode("one.csb");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);  // a fresh tree each time, from the same parsed file
    EXPECT_EQ(b->getName(), "first");
    EXPECT_EQ(layout::loadLayoutFile("one.csb"), layout::loadLayoutFile("one.csb"));

    layout::clearLayoutCache();
    EXPECT_EQ(layout::createNode("one.csb")->getName(), "second");

    folder.write("bad.csb", "{");  // a failure is not kept: the fixed file is read again
    LogCapture log;
    EXPECT_EQ(layout::createNode("bad.csb"), nullptr);
    folder.write("bad.csb", R"({"root": {"kind": "Node", "name": "fixed"}})");
    ASSERT_NE(layout::createNode("bad.csb"), nullptr);
}

// The cache belongs to its engine: a second engine reads the file anew, and when it goes the
// first one finds its own parsed file again.
TEST_F(LayoutCacheTest, EachEngineKeepsItsOwnFiles) {
    folder.write("own.csb", R"({"root": {"kind": "Node", "name": "first"}})");
    ASSERT_EQ(layout::createNode("own.csb")->getName(), "first");
    folder.write("own.csb", R"({"root": {"kind": "Node", "name": "second"}})");
    {
        // createNode takes no engine and works with the current one, which is this second app
        // until the closing brace ends it. The order matters: the last check runs after that brace
        // and expects "first" although the disk says "second", which shows that the first engine's
        // cache was left alone.
        eng::headless::HeadlessApp other(eng::headless::HeadlessOptions{folder.root()});
        EXPECT_EQ(layout::createNode("own.csb")->getName(), "second");
    }
    EXPECT_EQ(layout::createNode("own.csb")->getName(), "first");
}

TEST_F(UiTest, ContentCheckAnswersNodeAndAnimationNames) {
    const layout::LayoutContent content("every_kind.csb");
    ASSERT_TRUE(content.isLoaded());
    EXPECT_TRUE(content.hasNode("Button_1"));
    EXPECT_TRUE(content.hasNode("Button_1/Text_9"));
    EXPECT_TRUE(content.hasNode("FileNode_1/spark"));  // inside the nested file
    // A bare name is found at any depth: row_b is an item of ListView_1, which the path does not
    // mention.
    EXPECT_TRUE(content.hasNode("row_b"));
    // The names must run from ancestor to descendant, so the reverse of a path that exists is not
    // found.
    EXPECT_FALSE(content.hasNode("Text_9/Button_1"));
    EXPECT_FALSE(content.hasNode("Button_2"));
    EXPECT_FALSE(content.hasAnimation("animation0"));

    const layout::LayoutContent timed("timeline.csb");
    EXPECT_TRUE(timed.hasAnimation("animation1"));
    EXPECT_FALSE(timed.hasAnimation("animation2"));
    EXPECT_EQ(timed.animationNames(), (std::vector<std::string>{"animation0", "animation1"}));
    const layout::Animation* range = timed.findAnimation("animation0");
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->end, 40);

    LogCapture log;
    const layout::LayoutContent missing("nope.csb");
    EXPECT_FALSE(missing.isLoaded());
    // With nothing loaded even the empty path fails, although findSpec answers it with the root of
    // a parsed tree.
    EXPECT_FALSE(missing.hasNode(""));
    // The failed load logs one line, and the question asked of the empty content adds none.
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
