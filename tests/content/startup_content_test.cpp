// The content the start-up screens and the tutorial overlays name, through the engine's
// loader: every entry of the preload lists, and every node and animation the code looks up.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/layout/layout_loader.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "scenes/MyHelp.h"
#include "scenes/PreloadLists.h"
#include "support/log_capture.h"
#include "support/nodes.h"
#include "toolkit/findChild.h"

namespace {

class StartupContent : public ::testing::Test {
protected:
    StartupContent() { eng::layout::clearLayoutCache(); }
    ~StartupContent() override { eng::layout::clearLayoutCache(); }

    void loadAllSheets() {
        for (const std::string& sheet : preload::sheets())
            director.getSpriteFrameCache().addSpriteFramesWithFile(sheet);
    }

    // The built tree of a file, held for the test.
    eng::RefPtr<eng::Node> build(const std::string& file) {
        return eng::RefPtr<eng::Node>(eng::layout::createNode(file));
    }

    LogCapture log;
    eng::Director director{SOLVARN_ASSETS_DIR};
};

std::string folderOf(const std::string& file) {
    const auto slash = file.find('/');
    return slash == std::string::npos ? "" : file.substr(0, slash);
}

// Runs of entries by folder, in list order: {"Img_Effect", 28}, ...
std::vector<std::pair<std::string, int>> folderRuns(const std::vector<std::string>& list) {
    std::vector<std::pair<std::string, int>> runs;
    for (const std::string& file : list) {
        const std::string folder = folderOf(file);
        if (runs.empty() || runs.back().first != folder) runs.emplace_back(folder, 0);
        ++runs.back().second;
    }
    return runs;
}

TEST_F(StartupContent, PreloadListsHoldTheirFoldersInOrderWithoutRepeats) {
    using Runs = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(folderRuns(preload::sheets()),
              (Runs{{"Img_Effect", 28}, {"Img_Kaijyuu", 30}, {"Img_UI", 9}, {"Img_Solvarn", 9}}));
    EXPECT_EQ(folderRuns(preload::layouts()), (Runs{{"", 1},
                                                    {"Obj_help_csd", 15},
                                                    {"Obj_Kaijyuu_csd", 30},
                                                    {"Obj_Layer_csd", 27},
                                                    {"Obj_Node_eff", 42},
                                                    {"Obj_Node_Solvarn", 9}}));
    EXPECT_EQ(preload::layouts().front(), "Scene_main.csb");
    EXPECT_EQ(std::set<std::string>(preload::sheets().begin(), preload::sheets().end()).size(),
              preload::sheets().size());
    EXPECT_EQ(std::set<std::string>(preload::layouts().begin(), preload::layouts().end()).size(),
              preload::layouts().size());
    EXPECT_EQ(preload::loadingHints().size(), static_cast<std::size_t>(preload::kHintCount));
}

TEST_F(StartupContent, EverySheetOfTheListLoads) {
    for (const std::string& sheet : preload::sheets()) {
        EXPECT_TRUE(director.getSpriteFrameCache().addSpriteFramesWithFile(sheet)) << sheet;
    }
    for (const std::string& line : log.lines()) ADD_FAILURE() << line;
}

// With every sheet loaded first, as the loading screen does, every layout builds and finds
// every picture it names: a frame outside the listed sheets would show as a placeholder.
TEST_F(StartupContent, EveryLayoutOfTheListBuildsWithAllItsPictures) {
    loadAllSheets();
    for (const std::string& file : preload::layouts()) {
        EXPECT_TRUE(build(file)) << file;
    }
    for (const std::string& line : log.lines()) ADD_FAILURE() << line;
}

// The loading screen shows before any sheet is loaded: it must not need one.
TEST_F(StartupContent, LoadingScreenHasItsTextsAndLoopingEffectsWithoutAnySheet) {
    auto ui = build("Obj_Layer_csd/Layer_loading.csb");
    ASSERT_TRUE(ui);
    for (const char* text : {"Text_1", "Text_2"}) {
        EXPECT_NE(nodeOf<eng::ui::Text>(ui.get(), text), nullptr) << text;
    }
    for (const char* node : {"FileNode_1", "FileNode_2"}) {
        EXPECT_NE(kt::findChild(ui.get(), node), nullptr) << node;
    }
    for (const char* effect :
         {"Obj_Node_eff/Node_loading_01.csb", "Obj_Node_eff/Node_loading_02.csb"}) {
        eng::RefPtr<eng::Timeline> timeline(eng::layout::createTimeline(effect));
        ASSERT_TRUE(timeline) << effect;
        EXPECT_TRUE(timeline->hasAnimation("animation0")) << effect;
    }
    for (const std::string& line : log.lines()) ADD_FAILURE() << line;
}

TEST_F(StartupContent, OpeningScreenHasItsButton) {
    loadAllSheets();
    auto ui = build("Obj_Layer_csd/Layer_open.csb");
    ASSERT_TRUE(ui);
    auto* button = nodeOf<eng::ui::Widget>(ui.get(), "Button_1");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isTouchEnabled());
    EXPECT_TRUE(button->isVisibleInTree());
}

// Collects every widget of a tree that takes touches.
void touchWidgets(eng::Node* node, std::vector<std::string>& out) {
    if (auto* widget = dynamic_cast<eng::ui::Widget*>(node); widget && widget->isTouchEnabled())
        out.push_back(widget->getName());
    for (eng::Node* child : node->getChildren()) touchWidgets(child, out);
}

TEST_F(StartupContent, EveryHelpOverlayHasWhatItsTypeUses) {
    loadAllSheets();
    for (int type = 2; type <= 18; ++type) {
        SCOPED_TRACE("help type " + std::to_string(type));
        const char* file = MyHelp::layoutFile(type);
        if (type == 10) {
            EXPECT_EQ(file, nullptr);
            continue;
        }
        ASSERT_NE(file, nullptr);
        auto layout = build(file);
        ASSERT_TRUE(layout) << file;
        if (type != MyHelp::kStillHint) {
            eng::RefPtr<eng::Timeline> timeline(eng::layout::createTimeline(file));
            ASSERT_TRUE(timeline);
            EXPECT_TRUE(timeline->hasAnimation("animation0")) << file;
            EXPECT_TRUE(timeline->hasAnimation("animation1")) << file;
        }
        auto* button = dynamic_cast<eng::ui::Widget*>(kt::findChild(layout.get(), "Button_1"));
        std::vector<std::string> touchable;
        touchWidgets(layout.get(), touchable);
        if (type == MyHelp::kGemHint) {
            // The player drags the gem in the panel beneath: nothing here may take the touch.
            EXPECT_EQ(button, nullptr);
            EXPECT_TRUE(touchable.empty()) << touchable.front();
        } else {
            ASSERT_NE(button, nullptr) << file;
            EXPECT_TRUE(button->isTouchEnabled());
            EXPECT_TRUE(button->isVisibleInTree());
        }
    }
}

// The still hint is drawn as it stands: nothing in it waits for an animation to appear.
TEST_F(StartupContent, StillHelpOverlayNeedsNoAnimation) {
    loadAllSheets();
    auto layout = build(MyHelp::layoutFile(MyHelp::kStillHint));
    ASSERT_TRUE(layout);
    std::vector<eng::Node*> pending{layout.get()};
    while (!pending.empty()) {
        eng::Node* node = pending.back();
        pending.pop_back();
        EXPECT_TRUE(node->isVisible()) << node->getName();
        EXPECT_EQ(node->getOpacity(), 255) << node->getName();
        for (eng::Node* child : node->getChildren()) pending.push_back(child);
    }
}

// The prompt's picture, at scale 1.5 in the middle of the screen, covers both answer squares.
TEST_F(StartupContent, SoundPromptPictureCoversBothSquares) {
    const auto size = director.getImageCache().imageSize("music01.jpg");
    ASSERT_TRUE(size);
    const float halfWidth = size->width * 1.5f / 2, halfHeight = size->height * 1.5f / 2;
    EXPECT_LE(360 - halfWidth, 90);
    EXPECT_GE(360 + halfWidth, 630);
    EXPECT_LE(640 - halfHeight, 130);
    EXPECT_GE(640 + halfHeight, 230);
    EXPECT_TRUE(director.getImageCache().imageSize("advice.png"));
}

}  // namespace
