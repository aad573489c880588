/*
 * Holds the main screen's layouts to the names, node types, positions and frames that the screen
 * code relies on. The fixture loads the sprite sheets for every test; a test then either builds
 * nodes from a layout and searches them by name, or reads the layout data without building it.
 * Node names repeat between dialogs and rows, so searches go first to the enclosing node and then
 * to the part within it. Tests that build the screen, play effects or set number texts also
 * require the captured log to stay empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/MyGold.h"
#include "engine/director.h"
#include "engine/layout/layout_loader.h"
#include "engine/ui/button.h"
#include "engine/ui/list_view.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bmfont.h"
#include "headless/headless_app.h"
#include "mainscreen/MyMainMenu.h"
#include "rules/GlobalVariable.h"
#include "scenes/PreloadLists.h"
#include "support/log_capture.h"
#include "support/nodes.h"
#include "toolkit/findChild.h"

namespace {

using eng::layout::Animation;
using eng::layout::LayoutFile;

// A layout the main screen loads, and the animations it plays from it.
struct EffectLayout {
    // Path of the layout, used both to build the nodes and to create the timeline.
    std::string file;
    std::vector<std::string> animations;
};

// Only the hero banners follow a constant; the other files and their animations are written out
// and must be extended by hand when the screen starts to play something new.
std::vector<EffectLayout> effectLayouts() {
    std::vector<EffectLayout> layouts = {
        {"Obj_Node_Solvarn/Skeleton_sv_00.csb",
         {"animation0", "animation1", "animation2", "animation3", "animation4", "animation5"}},
        {"Obj_Node_eff/Node_baoxiang.csb", {"animation0", "animation1"}},
        {"Obj_Node_eff/Node_boooom.csb", {"animation0"}},
        {"Obj_Node_eff/Node_kuangbao.csb", {"animation0"}},
        {"Obj_Node_eff/Node_atkup.csb", {"animation0"}},
        {"Obj_Node_eff/Node_sanbeisu.csb", {"animation0"}},
        {"Obj_Node_eff/Node_sv_eff_99.csb", {"animation0"}},
        {"Obj_Node_eff/Node_bossbutton.csb", {"animation0"}},
        {"Obj_Node_eff/Node_num.csb", {"animation0", "animation1"}},
    };
    // Starts at 1, so no banner is asked for hero 0. The last file is numbered HERO_COUNT - 1.
    for (int hero = 1; hero < rules::HERO_COUNT; ++hero) {
        layouts.push_back(
            {"Obj_Node_eff/Node_sv_name_0" + std::to_string(hero) + ".csb", {"animation0"}});
    }
    return layouts;
}

// Returns null if no animation has exactly this name. The result points into the file passed in
// and is valid only as long as that file is.
const Animation* findAnimation(const LayoutFile& file, const std::string& name) {
    for (const Animation& a : file.timeline.animations) {
        if (a.name == name) return &a;
    }
    return nullptr;
}

class MainSceneContentTest : public testing::Test {
protected:
    // The members are complete before this body runs, so the sheets go into this test's own app,
    // and the log already exists while they load.
    MainSceneContentTest() {
        for (const std::string& sheet : preload::sheets()) {
            app.director().getSpriteFrameCache().addSpriteFramesWithFile(sheet);
        }
    }

    // Gives the place of the node's anchor point on the screen, whatever its parents' offsets are.
    // ASSERT cannot be used in a function that returns a value, so a missing node is reported with
    // EXPECT and a default Vec2 is handed back.
    eng::Vec2 worldPosition(eng::Node* root, const std::string& name) {
        eng::Node* node = kt::findChild(root, name);
        EXPECT_TRUE(node) << name;
        if (!node) return {};
        const eng::Vec2 anchor = node->getAnchorPointInPoints();
        return node->convertToWorldSpace(anchor);
    }

    eng::headless::HeadlessApp app{{SOLVARN_ASSETS_DIR}};
    LogCapture log;
};

// The screen looks every node up at creation and refuses to build without one, naming it.
TEST_F(MainSceneContentTest, TheMainScreenBuildsFromTheContentWithoutAComplaint) {
    eng::RefPtr<MyMainMenu> screen = MyMainMenu::create();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(MainSceneContentTest, TheMainLayoutHasTheNodesOfTheScreenAndItsDialogs) {
    eng::RefPtr<eng::Node> root = eng::layout::createNode(MyMainMenu::LAYOUT_FILE);
    ASSERT_TRUE(root);
    std::vector<std::string> names = {"sv_00",          "Node_game",      "Node_chest",
                                      "Node_boooom",    "Node_kuangbao",  "Node_atkup",
                                      "Ui_main",        "Ui_main_second", "Node_sishen_01",
                                      "Node_sishen_02", "Node_sishen_03"};
    for (const char* panel : MyMainMenu::panelNodeNames) names.push_back(panel);
    for (const char* panel : {"Ui_setting", "Ui_signin", "Ui_get", "Ui_message", "Ui_gift_7day",
                              "Ui_daily", "Ui_online", "Ui_cards", "Ui_customer_service"}) {
        names.push_back(panel);
    }
    for (const std::string& name : names) EXPECT_TRUE(kt::findChild(root.get(), name)) << name;
    for (const char* panel : MyMainMenu::panelNodeNames) {
        EXPECT_FALSE(kt::findChild(root.get(), panel)->isVisible()) << panel << " starts hidden";
    }
    // The cast gives null both when the button is missing and when it is not a widget, so one
    // check covers the two cases. The search starts at Node_chest because Button_1 is also the
    // name of other nodes.
    EXPECT_TRUE(dynamic_cast<eng::ui::Widget*>(
        kt::findChild(kt::findChild(root.get(), "Node_chest"), "Button_1")));

    // The dialogs share part names such as Button_3 and Text_3. Each part is therefore searched
    // for inside its own page; a search from the host could be satisfied by the same name in
    // another dialog.
    eng::Node* host = kt::findChild(root.get(), "Ui_main_second");
    const std::vector<std::pair<std::string, std::vector<std::string>>> dialogs = {
        {"erji", {"Button_1", "Button_2", "Button_3", "Image_5", "Text_2", "Text_3", "Text_4"}},
        {"erji_0", {"Button_3", "Text_3", "Text_3_0"}},
        {"erji_1",
         {"Button_1", "Button_2", "Button_3", "Image_5", "Text_2", "Text_3", "Text_4", "Text_9"}},
        {"erji_2", {"Button_3"}},
        {"erji_3", {"Button_1", "ListView_1"}},
    };
    for (const auto& [page, parts] : dialogs) {
        eng::Node* dialog = kt::findChild(host, page);
        ASSERT_TRUE(dialog) << page;
        for (const std::string& part : parts) {
            EXPECT_TRUE(kt::findChild(dialog, part)) << page << " -> " << part;
        }
    }
    // The pay button's price label rests where the press moves it back to.
    eng::Node* price = kt::findChild(kt::findChild(host, "erji_1"), "Text_9");
    EXPECT_FLOAT_EQ(price->getPositionY(), 30.97f);
    // The typed look-up must succeed before the item count can be read, hence the ASSERT that
    // follows.
    auto* list = nodeOf<eng::ui::ListView>(host, "ListView_1");
    ASSERT_TRUE(list);
    EXPECT_GT(list->getItemCount(), 0u) << "the information page has text";
}

TEST_F(MainSceneContentTest, TheHudHasEveryNodeItRedraws) {
    eng::RefPtr<eng::Node> root = eng::layout::createNode(MyMainMenu::LAYOUT_FILE);
    ASSERT_TRUE(root);
    eng::Node* hud = kt::findChild(root.get(), "Ui_main");
    ASSERT_TRUE(hud);
    // Searches below the given parent, or the whole HUD for null, and returns what it finds so
    // that calls can be nested. If a row is missing, the null it returns makes the look-ups of its
    // parts fall back to the whole HUD; the missing row itself has been reported by then.
    auto has = [hud](eng::Node* parent, const std::string& name) {
        eng::Node* node = kt::findChild(parent ? parent : hud, name);
        EXPECT_TRUE(node) << name;
        return node;
    };
    for (const char* name :
         {"touch_attack", "Node_fly_gold", "Text_1",     "Image_1",    "Button_1",   "Button_2",
          "Button_3",     "Button_4",      "Button_5",   "Button_5_0", "Button_5_1", "Button_5_2",
          "Button_5_4",   "Button_5_5",    "Button_5_6", "Button_5_7", "time_1",     "time_3",
          "Text_stage",   "Text_hp",       "Text_gold"}) {
        has(nullptr, name);
    }
    // Here the type matters besides the name: a node that exists but is not a loading bar gives
    // null and fails.
    EXPECT_TRUE(dynamic_cast<eng::ui::LoadingBar*>(has(nullptr, "time_2")));
    EXPECT_TRUE(dynamic_cast<eng::ui::Text*>(has(nullptr, "time_4")));
    EXPECT_TRUE(dynamic_cast<eng::ui::LoadingBar*>(has(nullptr, "LoadingBar_2")));
    for (int k = 0; k < 5; ++k) {
        eng::Node* mission = has(nullptr, "mission_" + std::to_string(k));
        has(mission, "Text_2");
        // Image_11_1 to Image_11_4 are required; mission_0 has no such picture to look for.
        if (k > 0) has(nullptr, "Image_11_" + std::to_string(k));
    }
    // Both texts are looked up inside their row, since all eight rows use the same two names.
    for (int k = 0; k < 8; ++k) {
        eng::Node* row = has(nullptr, "name_" + std::to_string(k));
        has(row, "Text_4_0");
        has(row, "Text_4_1");
    }
    for (int k = 0; k < MyMainMenu::ITEM_COUNT; ++k) {
        eng::Node* item = has(nullptr, "iteam_" + std::to_string(k));
        EXPECT_TRUE(dynamic_cast<eng::ui::LoadingBar*>(has(item, "LoadingBar_10_0")));
        has(item, "Text_12_0");
    }
    // The skill node itself must be a button, and the bar inside it a loading bar.
    for (int k = 0; k < rules::ACTIVE_SKILL_COUNT; ++k) {
        eng::Node* skill = has(nullptr, "skill_" + std::to_string(k));
        EXPECT_TRUE(dynamic_cast<eng::ui::Button*>(skill));
        has(skill, "Text_3_0");
        EXPECT_TRUE(dynamic_cast<eng::ui::LoadingBar*>(has(skill, "LoadingBar_1_0")));
    }
    for (int k = 0; k < MyMainMenu::BIG_PANEL_COUNT; ++k) {
        has(nullptr, "menu_button_" + std::to_string(k));
    }
}

// Coins and numbers move from the battle to "Node_fly_gold" keeping their positions, so both
// stand at the origin; the fixed points of the screen are where the layout puts its nodes.
TEST_F(MainSceneContentTest, TheLayoutSitsOnTheScreensFixedPoints) {
    eng::RefPtr<eng::Node> root = eng::layout::createNode(MyMainMenu::LAYOUT_FILE);
    ASSERT_TRUE(root);
    for (const char* origin : {"Node_game", "Node_fly_gold"}) {
        eng::Node* node = kt::findChild(root.get(), origin);
        ASSERT_TRUE(node) << origin;
        // Converts the node's own origin, so an offset on any parent shows up here as well as one
        // on the node itself.
        EXPECT_EQ(node->convertToWorldSpace({0, 0}), eng::Vec2(0, 0)) << origin;
    }
    eng::Node* hud = kt::findChild(root.get(), "Ui_main");
    // Compared exactly: moving the coin picture in the layout means changing FLY_GOAL with it, or
    // the coins would fly to the old place.
    EXPECT_EQ(worldPosition(hud, "deco_gold"), MyGold::FLY_GOAL) << "the coins' goal";
    const eng::Vec2 gold = worldPosition(hud, "Text_gold");
    // The text has some room: x from 590 to 647, and y within 5 of 1162, so from 1157 to 1167.
    EXPECT_GE(gold.x, 590);
    EXPECT_LE(gold.x, 647);
    EXPECT_NEAR(gold.y, 1162, 5);
    EXPECT_EQ(worldPosition(hud, "deco_diamond"), eng::Vec2(90, 1224));

    // The menu tabs stay clear of the big panels, so a tab closes the panel it opened.
    eng::Node* panel = kt::findChild(root.get(), "Ui_lv_up");
    // The panel's local origin is its lower left corner, which makes this the height of its bottom
    // edge on the screen.
    const float panelBottom = panel->convertToWorldSpace({0, 0}).y;
    for (int k = 0; k < MyMainMenu::BIG_PANEL_COUNT; ++k) {
        eng::Node* tab = kt::findChild(root.get(), "menu_button_" + std::to_string(k));
        // Local y equal to the tab's height is its top edge. The edges may touch: a top exactly at
        // panelBottom still passes, anything above it fails.
        EXPECT_LE(tab->convertToWorldSpace({0, tab->getContentSize().height}).y, panelBottom) << k;
    }
}

TEST_F(MainSceneContentTest, EveryEffectHasTheAnimationsThePlayerSees) {
    for (const EffectLayout& layout : effectLayouts()) {
        SCOPED_TRACE(layout.file);
        eng::RefPtr<eng::Node> node = eng::layout::createNode(layout.file);
        ASSERT_TRUE(node);
        eng::RefPtr<eng::Timeline> timeline = eng::layout::createTimeline(layout.file);
        ASSERT_TRUE(timeline);
        node->runAction(timeline.get());
        // The animations are played in turn on the same timeline, and play() must accept each
        // name.
        for (const std::string& name : layout.animations) EXPECT_TRUE(timeline->play(name, false));
    }
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(MainSceneContentTest, TheFramesTheScreenWaitsForLieInTheirAnimations) {
    const auto chest = eng::layout::loadLayoutFile("Obj_Node_eff/Node_baoxiang.csb");
    ASSERT_TRUE(chest);
    const Animation* landing = findAnimation(*chest, "animation0");
    const Animation* opening = findAnimation(*chest, "animation1");
    ASSERT_TRUE(landing && opening);
    // The single boundary at 40 separates the two states: landing has to finish at 40 at the
    // latest, and opening may start at 41 at the earliest. An animation lying across the boundary
    // would be taken for the other state.
    EXPECT_LE(landing->end, 40) << "landed means frame 40 or below";
    EXPECT_GT(opening->start, 40) << "opening means past frame 40";

    const auto hero = eng::layout::loadLayoutFile("Obj_Node_Solvarn/Skeleton_sv_00.csb");
    ASSERT_TRUE(hero);
    EXPECT_EQ(findAnimation(*hero, "animation0")->start, 0) << "frame 0 is the idle pose";

    // This hero is a number and hides the layout file of the same name above.
    for (int hero = 1; hero < rules::HERO_COUNT; ++hero) {
        const std::string file = "Obj_Node_eff/Node_sv_name_0" + std::to_string(hero) + ".csb";
        eng::RefPtr<eng::Node> banner = eng::layout::createNode(file);
        ASSERT_TRUE(banner) << file;
        auto* name = nodeOf<eng::ui::Text>(banner.get(), "name");
        ASSERT_TRUE(name) << file;
        // The same number picks the banner file and the entry in heroNames, so banner 1 must carry
        // heroNames[1]. A changed name has to be changed in both places.
        EXPECT_EQ(name->getString(), MyMainMenu::heroNames[hero]);
    }
}

// Every character a damage number can show (digits, point, minus and the unit letters).
TEST_F(MainSceneContentTest, DamageNumbersHaveAGlyphForEveryCharacter) {
    eng::RefPtr<eng::Node> number = eng::layout::createNode("Obj_Node_eff/Node_num.csb");
    ASSERT_TRUE(number);
    std::string all;
    // Runs through 1, 7.3, 53.29 and so on, 348 values in all. As the factor is below 10, no power
    // of ten is skipped, and each unit that doubleToString chooses by size gets its turn.
    for (double value = 1; value < 1e300; value *= 7.3) {
        // The negative value adds the minus sign to the collected characters.
        all += GlobalVariable::doubleToString(value) + GlobalVariable::doubleToString(-value);
    }
    for (const char* name : {"BitmapFontLabel_1", "BitmapFontLabel_4"}) {
        auto* label = nodeOf<eng::ui::TextBMFont>(number.get(), name);
        ASSERT_TRUE(label) << name;
        // Both labels get the complete text, since each must be able to show every character. A
        // missing glyph does not fail here; it shows up as a line in the log checked below.
        label->setString(all);
    }
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(MainSceneContentTest, EveryFrameTheScreenNamesIsInALoadedSheet) {
    std::vector<std::string> frames = {
        "menu_levelup_25.png", "menu_levelup_26.png", "menu_button_07.png", "menu_button_08.png",
        "menu_button_13.png",  "menu_button_14.png",  "menu_button_29.png", "menu_button_30.png"};
    // Every skill needs two pictures: skill 1 asks for skill_01.png and skill_01_01.png.
    for (int i = 1; i <= rules::ACTIVE_SKILL_COUNT; ++i) {
        frames.push_back("skill_0" + std::to_string(i) + ".png");
        frames.push_back("skill_0" + std::to_string(i) + "_01.png");
    }
    for (int i = 1; i <= MyMainMenu::ITEM_COUNT; ++i) {
        frames.push_back("iteam_0" + std::to_string(i) + ".png");
    }
    // The number always has two digits, so 9 becomes menu_head_09.png and 17 becomes
    // menu_head_17.png.
    for (int head = 9; head <= 17; ++head) {  // heads 0..8 of the nickname panel
        frames.push_back("menu_head_" + std::to_string(head / 10) + std::to_string(head % 10) +
                         ".png");
    }
    const auto& cache = app.director().getSpriteFrameCache();
    for (const std::string& frame : frames) {
        // EXPECT lets the loop go on, so one run names every missing frame.
        EXPECT_TRUE(cache.getSpriteFrameByName(frame)) << frame;
    }
}

}  // namespace
