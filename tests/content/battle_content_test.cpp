/*
 * Checks the battle's shipped layouts, animations and pictures against what the battle code asks
 * of them. battleLayouts() is the common list: one test looks for its files and animations in the
 * loaded data, another resolves the pictures they name, and a third builds the nodes and plays the
 * timelines. Tests that need pictures call loadEverySheet() first, because frames are found only
 * in sheets already loaded. Problems that appear only while building or playing are caught through
 * the captured log, which must end up empty.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "battle/MyBullet.h"
#include "battle/MyHero.h"
#include "battle/MyMonster.h"
#include "engine/director.h"
#include "engine/layout/layout_loader.h"
#include "headless/headless_app.h"
#include "scenes/PreloadLists.h"
#include "support/log_capture.h"
#include "toolkit/findChild.h"

namespace {

using eng::layout::Animation;
using eng::layout::LayoutFile;
using eng::layout::NodeSpec;

// A layout the battle loads, and the animations it plays from it.
struct BattleLayout {
    std::string file;
    std::vector<std::string> animations;
};

// Where MyMonster, MyBullet or MyHero can name the file, the name is taken from there, so a new
// kind or hero is covered without touching this list. The effects written out as text have to be
// kept in step by hand.
std::vector<BattleLayout> battleLayouts() {
    std::vector<BattleLayout> layouts;
    for (int kind = 0; kind < MyMonster::KIND_COUNT; ++kind)
        layouts.push_back({MyMonster::pictureFile(kind), {"a1"}});
    layouts.push_back({"Obj_Node_eff/Node_shuaguai.csb", {"animation0"}});
    layouts.push_back({"Obj_Node_eff/Node_die.csb", {"animation0"}});
    layouts.push_back({"Obj_Node_eff/Node_gold.csb", {"animation0"}});
    layouts.push_back({"Obj_Node_eff/Node_sv_eff_01_01.csb", {"animation0"}});
    for (int kind = 0; kind < MyHero::COUNT; ++kind)
        layouts.push_back({MyBullet::hitFile(kind), {"animation0"}});
    layouts.push_back({"Obj_Node_eff/Node_hit.csb", {"animation0"}});
    // Five files, Skeleton_sv_eff_00_00 to Skeleton_sv_eff_00_04; the single digit is appended to
    // a fixed 0.
    for (int move = 0; move < 5; ++move)
        layouts.push_back(
            {"Obj_Node_eff/Skeleton_sv_eff_00_0" + std::to_string(move) + ".csb", {"animation0"}});
    layouts.push_back({"Obj_Node_eff/Node_sishen.csb", {"animation0", "animation1"}});
    for (int index = 0; index < MyHero::COUNT; ++index)
        layouts.push_back({MyHero::layoutFile(index), {"d1", "d2"}});
    return layouts;
}

// Matches the exact name and returns null when there is none. The pointer leads into the file's
// own list, so the file must outlive it.
const Animation* findAnimation(const LayoutFile& file, const std::string& name) {
    for (const Animation& a : file.timeline.animations) {
        if (a.name == name) return &a;
    }
    return nullptr;
}

// Every picture a layout names: node pictures and the keys of its picture tracks.
std::vector<eng::layout::ImageRef> picturesOf(const LayoutFile& file) {
    std::vector<eng::layout::ImageRef> pictures;
    // Held in a std::function because the lambda calls itself for the children; with plain auto it
    // could not name itself.
    std::function<void(const NodeSpec&)> visit = [&](const NodeSpec& node) {
        // A node may carry up to four pictures, its own and three for button states. Unused ones
        // are empty and skipped, as they would otherwise be looked up as missing pictures. A
        // picture used twice is listed twice.
        for (const auto* image : {&node.image, &node.normal, &node.pressed, &node.disabled})
            if (!image->empty()) pictures.push_back(*image);
        for (const NodeSpec& child : node.children) visit(child);
    };
    visit(file.root);
    for (const auto& track : file.timeline.tracks)
        for (const auto& key : track.keys)
            if (!key.image.empty()) pictures.push_back(key.image);
    return pictures;
}

class BattleContentTest : public testing::Test {
protected:
    // What the loading screen leaves: its sheets loaded (so a frame of a sheet it does not
    // load counts as missing).
    void loadEverySheet() {
        for (const std::string& sheet : preload::sheets())
            app.director().getSpriteFrameCache().addSpriteFramesWithFile(sheet);
    }

    // Members are built in the order declared, so the app is already running when log comes into
    // being, and it outlives log at the end.
    eng::headless::HeadlessApp app{{SOLVARN_ASSETS_DIR}};
    LogCapture log;
};

TEST_F(BattleContentTest, EveryLayoutTheBattleLoadsHasTheAnimationsItPlays) {
    const auto& preloaded = preload::layouts();
    for (const BattleLayout& expected : battleLayouts()) {
        SCOPED_TRACE(expected.file);
        // The file must also be on the loading screen's list; being readable from disk is not
        // enough.
        EXPECT_NE(std::find(preloaded.begin(), preloaded.end(), expected.file), preloaded.end());
        const auto file = eng::layout::loadLayoutFile(expected.file);
        // The loop below reads through the pointer, so a file that fails to load ends the whole
        // test here, and the layouts after it are not looked at in that run.
        ASSERT_TRUE(file);
        for (const std::string& name : expected.animations)
            EXPECT_TRUE(findAnimation(*file, name)) << "no animation " << name;
    }
}

TEST_F(BattleContentTest, TheFramesTheBattleWaitsForLieInTheirAnimations) {
    // Appear and death effects are parked at frame 40 of what they play.
    for (const char* effect : {"Obj_Node_eff/Node_shuaguai.csb", "Obj_Node_eff/Node_die.csb"}) {
        SCOPED_TRACE(effect);
        const auto file = eng::layout::loadLayoutFile(effect);
        ASSERT_TRUE(file);
        const Animation* played = findAnimation(*file, "animation0");
        ASSERT_TRUE(played);
        // Both ends count as inside: an animation over frames 0 to 40 passes, one that stops at 39
        // fails.
        EXPECT_LE(played->start, 40);
        EXPECT_GE(played->end, 40);
    }
    // A hero shows frame 1 when ready and fires at frame 20 of its attack, which runs on past
    // it (the hero waits for the current frame to reach 20, so the attack starts at frame 0).
    for (int index = 0; index < MyHero::COUNT; ++index) {
        SCOPED_TRACE(index);
        const auto file = eng::layout::loadLayoutFile(MyHero::layoutFile(index));
        ASSERT_TRUE(file);
        const Animation* attack = findAnimation(*file, "d2");
        const Animation* idle = findAnimation(*file, "d1");
        ASSERT_TRUE(attack && idle);
        EXPECT_EQ(attack->start, 0);
        // Strictly greater: an attack whose last frame is the shot frame itself would fail.
        EXPECT_GT(attack->end, MyHero::SHOT_FRAME);
        EXPECT_LE(attack->start, MyHero::READY_FRAME);
        EXPECT_GT(idle->start, attack->end);  // not yet hired is a look of its own
    }
}

TEST_F(BattleContentTest, EveryPictureTheBattleShowsExists) {
    loadEverySheet();
    const auto& frames = app.director().getSpriteFrameCache();
    EXPECT_TRUE(frames.isSheetLoaded("Img_Effect/eff_gold.plist"));
    EXPECT_TRUE(frames.getSpriteFrameByName("gold_00.png"));
    // Runs up to and including COUNT, so one sheet more than there are heroes is required,
    // starting with sv_00.
    for (int hero = 0; hero <= MyHero::COUNT; ++hero)
        EXPECT_TRUE(frames.isSheetLoaded("Img_Solvarn/sv_0" + std::to_string(hero) + ".plist"));
    for (int kind = 0; kind < MyMonster::KIND_COUNT; ++kind) {
        // Kinds count from 0 and sheets from 1, with two digits: kind 0 asks for gs_01 and kind 24
        // for gs_25. Dividing by 10 and taking the remainder supplies the leading zero.
        const int number = kind + 1;
        EXPECT_TRUE(frames.isSheetLoaded("Img_Kaijyuu/gs_" + std::to_string(number / 10) +
                                         std::to_string(number % 10) + ".plist"));
    }
    // The bars are looked up as images of their own, not as frames of a sheet.
    for (const char* bar : {"bar_hp_00.png", "bar_hp_01.png"})
        EXPECT_TRUE(app.director().getImageCache().imageSize(bar)) << bar;

    for (const BattleLayout& layout : battleLayouts()) {
        SCOPED_TRACE(layout.file);
        const auto file = eng::layout::loadLayoutFile(layout.file);
        ASSERT_TRUE(file);
        for (const auto& picture : picturesOf(*file)) {
            // A picture is either a frame inside a sheet or a file of its own, and each sort is
            // known only to its own cache. Asking the wrong one would report an existing picture
            // as missing.
            if (picture.source == eng::layout::ImageRef::Source::Frame) {
                EXPECT_TRUE(frames.getSpriteFrameByName(picture.name)) << picture.name;
            } else {
                EXPECT_TRUE(app.director().getImageCache().imageSize(picture.name)) << picture.name;
            }
        }
    }
}

TEST_F(BattleContentTest, EveryLayoutBuildsAndItsTimelineFindsEveryNodeItAnimates) {
    loadEverySheet();
    for (const BattleLayout& layout : battleLayouts()) {
        eng::RefPtr<eng::Node> node = eng::layout::createNode(layout.file);
        ASSERT_TRUE(node) << layout.file;
        eng::RefPtr<eng::Timeline> timeline = eng::layout::createTimeline(layout.file);
        ASSERT_TRUE(timeline) << layout.file;
        // The timeline has to be attached to the tree before it plays, since it is this tree's
        // nodes that it animates.
        node->runAction(timeline.get());
        for (const std::string& name : layout.animations) EXPECT_TRUE(timeline->play(name, false));
    }
    // front() is safe to write here: the text after a passing check is never evaluated, so it runs
    // only when there is at least one line.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

// initHeros finds the hero figures in the main layout by name; each is a tree its hero's
// timeline animates in full.
TEST_F(BattleContentTest, TheMainLayoutHoldsEveryHeroFigureTheBattleFinds) {
    loadEverySheet();
    eng::RefPtr<eng::Node> main = eng::layout::createNode("Scene_main.csb");
    ASSERT_TRUE(main);
    for (int index = 0; index < MyHero::COUNT; ++index) {
        // Figures are numbered from 1, so index 0 looks for sv_01.
        const std::string name = "sv_0" + std::to_string(index + 1);
        eng::Node* figure = kt::findChild(main.get(), name);
        ASSERT_TRUE(figure) << name;
        eng::RefPtr<eng::Timeline> timeline =
            eng::layout::createTimeline(MyHero::layoutFile(index));
        ASSERT_TRUE(timeline);
        // The figure comes from the main layout but the timeline from the hero's own file. Node
        // names must therefore agree in both, and renaming a part in just one of them breaks the
        // animation.
        figure->runAction(timeline.get());
        EXPECT_TRUE(timeline->play("d2", false));
    }
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

}  // namespace
