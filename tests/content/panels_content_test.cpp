// The content of the level-up panel and the small panels: every node the code looks up, of the
// kind the code takes it for, found once where the code searches a whole panel; every animation
// it plays; every sheet frame it names.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "count_named.h"
#include "engine/layout/content_check.h"
#include "engine/text_measure.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/list_view.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"
#include "gems/MyGemMenu.h"
#include "headless/headless_app.h"
#include "panels/MyQuestMenu.h"
#include "panels/QuestChain.h"
#include "rules/GameCounts.h"
#include "rules/GlobalVariable.h"
#include "scenes/PreloadLists.h"
#include "support/nodes.h"
#include "toolkit/KtString.h"
#include "toolkit/findChild.h"

namespace {

using eng::Node;

// The type a node must have to satisfy a Lookup. Any asks only that the name exists once, for
// nodes whose class does not matter to the check; the other values each stand for one dynamic_cast
// in isKind.
enum class Kind { Any, Widget, Button, Text, ImageView, ListView, LoadingBar };

// The test is a dynamic_cast, so a class derived from the one asked for passes as well. A null
// node passes only for Any, so expectNodes rules out null before it calls this.
bool isKind(Node* node, Kind kind) {
    switch (kind) {
        case Kind::Any:
            return true;
        case Kind::Widget:
            return dynamic_cast<eng::ui::Widget*>(node) != nullptr;
        case Kind::Button:
            return dynamic_cast<eng::ui::Button*>(node) != nullptr;
        case Kind::Text:
            return dynamic_cast<eng::ui::Text*>(node) != nullptr;
        case Kind::ImageView:
            return dynamic_cast<eng::ui::ImageView*>(node) != nullptr;
        case Kind::ListView:
            return dynamic_cast<eng::ui::ListView*>(node) != nullptr;
        case Kind::LoadingBar:
            return dynamic_cast<eng::ui::LoadingBar*>(node) != nullptr;
    }
    // Each enumerator returns inside the switch, so this is reached only by a value outside the
    // enum. A new Kind needs its own case, or its lookups fail here.
    return false;
}

// One expected node: the exact name passed to kt::findChild and the type it must turn out to have.
// The scope is not part of it, so one list can be checked against several parents.
struct Lookup {
    std::string name;
    Kind kind;
};

// The framework builds a new fixture for each test, so each test gets its own headless app, and
// sprite frames loaded by one test are not there for the next.
class PanelsContent : public testing::Test {
protected:
    // Each name is looked up in scope as the code does it (kt::findChild), must be there once,
    // and must be of the kind the code casts it to.
    static void expectNodes(Node* scope, const std::string& where,
                            const std::vector<Lookup>& lookups) {
        // A failed ASSERT returns from this helper alone, not from the test that called it. The
        // helper has to return void for ASSERT to compile.
        ASSERT_NE(scope, nullptr) << where;
        for (const Lookup& lookup : lookups) {
            // A missing name ends the check of this list, while a wrong count or type is only
            // recorded and the loop goes on to the next name.
            Node* node = kt::findChild(scope, lookup.name);
            ASSERT_NE(node, nullptr) << where << " has no " << lookup.name;
            // The count covers the given scope alone. Two nodes of one name in it would leave the
            // search order to decide which one the code gets, while the same name under another
            // parent does no harm.
            EXPECT_EQ(countNamed(scope, lookup.name), 1) << where << ": " << lookup.name;
            EXPECT_TRUE(isKind(node, lookup.kind)) << where << ": " << lookup.name;
        }
    }

    // The centre of a node's rectangle in design space.
    static eng::Vec2 centreOf(Node* node) {
        // Half the content size is a point in the node's own space, which the node then maps to
        // world space. A node of 100 by 60 converts the local point (50, 30).
        const eng::Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }

    // As a fixture member the app exists before the test body runs and outlives the layouts, which
    // are locals of the body.
    eng::headless::HeadlessApp app{{SOLVARN_ASSETS_DIR}};
};

TEST_F(PanelsContent, MainLayoutHoldsEveryPanelHiddenAtTheTopOfTheTree) {
    // The layout is checked for having loaded before its root is searched, so a missing file is
    // reported as that and not as a row of missing panels.
    eng::layout::LayoutContent main("Scene_main.csb");
    ASSERT_TRUE(main.isLoaded());
    // The panels are direct children of the root, which the parent check below proves; the lookup
    // alone would not show how deep a panel lies.
    for (const char* panel : {"Ui_lv_up", "Ui_setting", "Ui_message", "Ui_get",
                              "Ui_customer_service", "Ui_gift_7day", "Ui_cards"}) {
        Node* node = kt::findChild(main.root(), panel);
        ASSERT_NE(node, nullptr) << panel;
        EXPECT_EQ(countNamed(main.root(), panel), 1) << panel;
        EXPECT_FALSE(node->isVisible()) << panel << " must start hidden";
        // The about page joins the settings panel's parent above every panel.
        EXPECT_EQ(node->getParent(), main.root()) << panel;
    }
}

// The checks go down one scope at a time: the panel, the hero row, then the buttons and skill
// slots inside the row. A name has to be unique only within the scope it is looked up in.
TEST_F(PanelsContent, LevelUpPanel) {
    eng::layout::LayoutContent main("Scene_main.csb");
    Node* panel = kt::findChild(main.root(), "Ui_lv_up");
    expectNodes(panel, "Ui_lv_up",
                {{"close", Kind::Widget},
                 {"Text_1", Kind::Text},
                 {"hero_di", Kind::ListView},
                 {"hero", Kind::Widget},
                 {"erji", Kind::Any}});
    // The list is fetched again with its type because its items are counted next, which a plain
    // Node pointer does not allow.
    auto* list = nodeOf<eng::ui::ListView>(panel, "hero_di");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getItemCount(), 1u) << "the list holds the row template alone";

    Node* row = kt::findChild(panel, "hero");
    // These names are searched under the row and not the panel, so they may recur elsewhere in the
    // panel without failing the check.
    std::vector<Lookup> rowNodes = {{"name", Kind::Text},         {"head", Kind::ImageView},
                                    {"level", Kind::Text},        {"dmg", Kind::Text},
                                    {"dmg_0", Kind::Any},         {"dmg_1", Kind::Text},
                                    {"levelup_01", Kind::Button}, {"levelup_02", Kind::Button},
                                    {"x10", Kind::Widget},        {"x100", Kind::Widget}};
    // Adds skill_0 to skill_6, the seven slots whose contents are checked one by one further down.
    for (int s = 0; s < 7; ++s) rowNodes.push_back({"skill_" + std::to_string(s), Kind::Any});
    expectNodes(row, "hero", rowNodes);
    for (const char* button : {"levelup_01", "levelup_02"}) {
        // The label is looked up inside its own button because both buttons hold a Text_9;
        // searched from the row, the name would be found twice.
        Node* price = kt::findChild(kt::findChild(row, button), "Text_9");
        expectNodes(kt::findChild(row, button), button, {{"Text_9", Kind::Text}});
        // EXPECT_FLOAT_EQ allows for a few units of rounding in the last place, which an exact
        // comparison of a stored decimal such as 30.97 might not survive.
        EXPECT_FLOAT_EQ(price->getPositionY(), 30.97f) << "the price label's resting place";
    }
    // The slots repeat the same four names, so each slot is a scope of its own. Counted over the
    // whole row, Image_4 would turn up once per slot and fail the uniqueness check.
    for (int s = 0; s < 7; ++s) {
        expectNodes(kt::findChild(row, "skill_" + std::to_string(s)), "skill slot",
                    {{"Image_4", Kind::ImageView},
                     {"Text_10", Kind::Text},
                     {"Text_10_0", Kind::Any},
                     {"Button_4", Kind::Widget}});
    }

    // The dialog holds two pages, and both have a Button_3. Each page is therefore searched by
    // itself, after the dialog is shown to hold both.
    Node* dialog = kt::findChild(panel, "erji");
    expectNodes(dialog, "erji", {{"Panel_1", Kind::Any}, {"Panel_2", Kind::Any}});
    expectNodes(kt::findChild(dialog, "Panel_1"), "Panel_1",
                {{"Image_5", Kind::ImageView},
                 {"Text_2", Kind::Text},
                 {"Text_3", Kind::Text},
                 {"Text_4", Kind::Text},
                 {"Button_1", Kind::Widget},
                 {"Button_3", Kind::Any}});
    expectNodes(kt::findChild(dialog, "Panel_2"), "Panel_2",
                {{"Button_3", Kind::Widget}, {"Button_24", Kind::Widget}});
}

TEST_F(PanelsContent, SettingsAndAboutPage) {
    eng::layout::LayoutContent main("Scene_main.csb");
    Node* panel = kt::findChild(main.root(), "Ui_setting");
    // The names are counted across the whole settings panel, so a button added anywhere in it
    // under one of these names breaks the check.
    expectNodes(panel, "Ui_setting",
                {{"Button_1", Kind::Widget},
                 {"kaiguan_0", Kind::Button},
                 {"kaiguan_1", Kind::Button},
                 {"Button_5", Kind::Widget},
                 {"Button_6_0", Kind::Widget},
                 {"Button_6_1", Kind::Any}});
    // Alone, the about button stands in the middle of its dialog.
    Node* about = kt::findChild(panel, "Button_6_0");
    // The tolerance applies to half the width: 251.56 stands for a dialog about 503.12 wide, and
    // widths from roughly 503.10 to 503.14 pass.
    EXPECT_NEAR(about->getParent()->getContentSize().width / 2, 251.56f, 0.01f);

    // The about page is a layout file of its own, loaded apart from the main scene. Its Button_1
    // is searched from its own root, so it does not clash with the Button_1 of the settings panel.
    eng::layout::LayoutContent page("Obj_Layer_csd/Layer_about.csb");
    ASSERT_TRUE(page.isLoaded());
    expectNodes(page.root(), "Layer_about", {{"Text_3", Kind::Text}, {"Button_1", Kind::Widget}});
}

TEST_F(PanelsContent, Notice) {
    eng::layout::LayoutContent main("Scene_main.csb");
    // All five names are searched from the panel and not from erji or erji_0, so a label or button
    // may not appear under the same name in both of them.
    expectNodes(kt::findChild(main.root(), "Ui_message"), "Ui_message",
                {{"erji", Kind::Any},
                 {"erji_0", Kind::Any},
                 {"Text_3", Kind::Text},
                 {"Button_46", Kind::Widget},
                 {"Button_24", Kind::Widget}});
}

// The pop-up exists twice, as its own layout file and as a panel of the main scene, and both
// copies are held to one list of nodes.
TEST_F(PanelsContent, RewardPopUpFliesInDesignSpace) {
    eng::layout::LayoutContent main("Scene_main.csb");
    eng::layout::LayoutContent own("Obj_Layer_csd/Layer_get.csb");
    ASSERT_TRUE(own.isLoaded());
    // The animation is looked for in the separate layout file, not in the main scene.
    EXPECT_TRUE(own.hasAnimation("light"));
    // One list serves both copies, so a node renamed in just one of them fails the check for that
    // copy.
    const std::vector<Lookup> nodes = {{"Image_3", Kind::Any},
                                       {"Image_2", Kind::Any},
                                       {"Text_1", Kind::Text},
                                       {"Button_1", Kind::Widget}};
    expectNodes(own.root(), "Layer_get", nodes);
    Node* panel = kt::findChild(main.root(), "Ui_get");
    expectNodes(panel, "Ui_get", nodes);

    // The flight's points are design points: the holder's parent maps them unchanged.
    Node* holder = kt::findChild(panel, "Image_3");
    // The transform runs from the space of the holder's parent to world space, the space in which
    // the holder's position is set. A parent shifted 10 to the right would turn x = 90 into 100
    // and fail the check below.
    const eng::AffineTransform toWorld = holder->getParent()->getNodeToWorldTransform();
    const eng::Vec2 target = toWorld.apply({90, 1224});
    EXPECT_FLOAT_EQ(target.x, 90);
    EXPECT_FLOAT_EQ(target.y, 1224);
    // The parentheses around the Size are needed: without them the preprocessor would split the
    // macro's arguments at the comma between the braces.
    EXPECT_EQ(holder->getContentSize(), (eng::Size{117, 117}));
}

TEST_F(PanelsContent, CustomerService) {
    eng::layout::LayoutContent main("Scene_main.csb");
    // Both the opening and the closing animation must exist in the separate file, while the two
    // buttons must exist there and in the main scene's panel alike.
    eng::layout::LayoutContent own("Obj_Layer_csd/Layer_kefu.csb");
    ASSERT_TRUE(own.isLoaded());
    EXPECT_TRUE(own.hasAnimation("show"));
    EXPECT_TRUE(own.hasAnimation("close"));
    const std::vector<Lookup> nodes = {{"Button_1", Kind::Widget}, {"Button_2", Kind::Widget}};
    expectNodes(own.root(), "Layer_kefu", nodes);
    expectNodes(kt::findChild(main.root(), "Ui_customer_service"), "Ui_customer_service", nodes);
}

// Rows are looked up under the panel, and each row's own nodes under the row.
TEST_F(PanelsContent, DailyAndOnlinePanels) {
    eng::layout::LayoutContent main("Scene_main.csb");
    // Both panels have the same frame, one Button_6 and the rows Image_14_0 to Image_14_3, so they
    // share this loop. What differs between them is checked after it.
    for (const char* name : {"Ui_daily", "Ui_online"}) {
        Node* panel = kt::findChild(main.root(), name);
        ASSERT_NE(panel, nullptr) << name;
        EXPECT_FALSE(panel->isVisible()) << name << " must start hidden";
        // The list starts afresh for each panel; declared outside the loop it would hold every row
        // name twice on the second pass.
        std::vector<Lookup> nodes = {{"Button_6", Kind::Widget}};
        for (int row = 0; row < 4; ++row)
            nodes.push_back({"Image_14_" + std::to_string(row), Kind::Any});
        expectNodes(panel, name, nodes);
    }
    Node* daily = kt::findChild(main.root(), "Ui_daily");
    expectNodes(daily, "Ui_daily", {{"Text_58", Kind::Text}});
    for (int row = 0; row < 4; ++row) {
        const std::string name = "Image_14_" + std::to_string(row);
        // Each row has its own Button_1, so the search starts at the row. The same row names occur
        // in both panels, so the row itself is searched under its panel and not under the root.
        expectNodes(kt::findChild(daily, name), name, {{"Button_1", Kind::Button}});
        expectNodes(kt::findChild(kt::findChild(main.root(), "Ui_online"), name), name,
                    {{"Button_1", Kind::Button}, {"Text_58_0_1", Kind::Text}});
    }

    // The frames come only from the sheets that preload::sheets() lists. A picture that lies in a
    // sheet missing from that list fails here, even if its file exists.
    auto& frames = app.director().getSpriteFrameCache();
    for (const std::string& sheet : preload::sheets()) frames.addSpriteFramesWithFile(sheet);
    for (const char* frame :
         {"menu_button_62.png", "menu_button_63.png", "menu_button_64.png", "menu_button_65.png",
          "menu_button_66.png", "diamond.png", "boll_01.png"}) {
        EXPECT_NE(frames.getSpriteFrameByName(frame), nullptr) << frame;
    }
}

TEST_F(PanelsContent, LoginGift) {
    eng::layout::LayoutContent main("Scene_main.csb");
    Node* panel = kt::findChild(main.root(), "Ui_gift_7day");
    // The panel's own nodes come first: the button and the containers day_0 to day_6. The loop
    // after it then looks inside each day.
    std::vector<Lookup> nodes = {{"Button_1", Kind::Widget}};
    for (int day = 0; day < 7; ++day) nodes.push_back({"day_" + std::to_string(day), Kind::Any});
    expectNodes(panel, "Ui_gift_7day", nodes);
    for (int day = 0; day < 7; ++day) {
        const std::string row = "day_" + std::to_string(day);
        // Every day repeats the same three names, which is why the day and not the panel is the
        // scope.
        expectNodes(kt::findChild(panel, row), row,
                    {{"Button_2", Kind::Button},
                     {"LoadingBar_1", Kind::LoadingBar},
                     {"Text_2", Kind::Text}});
    }
}

TEST_F(PanelsContent, Cards) {
    eng::layout::LayoutContent main("Scene_main.csb");
    Node* panel = kt::findChild(main.root(), "Ui_cards");
    expectNodes(panel, "Ui_cards", {{"yueka", Kind::Any}, {"zhongshenka", Kind::Any}});
    // The three buttons are common to both cards, and only yueka has the extra label. The order
    // matters: zhongshenka is checked before Text_1 joins the list, or it would be asked for a
    // label it need not have.
    std::vector<Lookup> pageNodes = {
        {"Button_1", Kind::Widget}, {"Button_2", Kind::Widget}, {"Button_2_0", Kind::Widget}};
    expectNodes(kt::findChild(panel, "zhongshenka"), "zhongshenka", pageNodes);
    pageNodes.push_back({"Text_1", Kind::Text});
    expectNodes(kt::findChild(panel, "yueka"), "yueka", pageNodes);
}

// Collects all names first and checks them in one loop at the end, so a name is added to the test
// by adding it to the list.
TEST_F(PanelsContent, SheetsHoldEveryFrameThePanelsName) {
    auto& frames = app.director().getSpriteFrameCache();
    for (const std::string& sheet : preload::sheets()) frames.addSpriteFramesWithFile(sheet);
    std::vector<std::string> names = {"menu_button_38.png", "menu_button_39.png",
                                      "menu_button_40.png", "menu_button_41.png"};
    // The numbers are listed because they jump from 4 to 21. One-digit numbers get a leading zero:
    // 4 gives menu_levelup_04.png and 21 gives menu_levelup_21.png.
    for (int n : {1, 2, 3, 4, 21, 22, 23, 24}) {
        names.push_back((n < 10 ? "menu_levelup_0" : "menu_levelup_") + std::to_string(n) + ".png");
    }
    // The same padding as above: 9 gives skill_09.png and 10 gives skill_10.png.
    for (int k = 1; k <= 15; ++k) {
        names.push_back((k < 10 ? "skill_0" : "skill_") + std::to_string(k) + ".png");
    }
    // Heroes count from 0 to 8, so one fixed zero before the digit is enough. From 10 on, this
    // form would give three digits.
    for (int hero = 0; hero < 9; ++hero) {
        names.push_back("menu_head_0" + std::to_string(hero) + ".png");
    }
    // The login gift, the cards and their pop-ups.
    for (const char* name :
         {"menu_button_66.png", "menu_button_67.png", "diamond.png", "jifei_tb_05.png",
          "jifei_tb_06.png", "gem_05_01.png", "gem_05_02.png", "gem_05_03.png"}) {
        names.push_back(name);
    }
    // EXPECT does not stop the loop, so one run reports every missing frame.
    for (const std::string& name : names) {
        EXPECT_NE(frames.getSpriteFrameByName(name), nullptr) << name;
    }
}

// --- the achievements and quest pages ---------------------------------------------------------

// Every picture of a page's widgets is found (after the preloaded sheets are in).
void expectPicturesFound(Node* node, const std::string& where) {
    // Holds pointers to pictures that the widget owns, so they are used at once, before the
    // children are visited. A node of none of the types below adds nothing, yet its children are
    // still checked.
    std::vector<const eng::ui::Picture*> pictures;
    if (auto* button = dynamic_cast<eng::ui::Button*>(node)) {
        // All three states are checked, since a missing pressed or disabled picture would not show
        // while the button is at rest.
        pictures = {&button->getNormalPicture(), &button->getPressedPicture(),
                    &button->getDisabledPicture()};
    } else if (auto* image = dynamic_cast<eng::ui::ImageView*>(node)) {
        pictures = {&image->getPicture()};
    } else if (auto* bar = dynamic_cast<eng::ui::LoadingBar*>(node)) {
        pictures = {&bar->getPicture()};
    } else if (auto* panel = dynamic_cast<eng::ui::Panel*>(node)) {
        pictures = {&panel->getBackgroundImage()};
    }
    // An empty picture passes, so a widget that uses no picture for a state is no failure. Only a
    // picture that is set and cannot be found is reported.
    for (const eng::ui::Picture* picture : pictures) {
        EXPECT_TRUE(picture->empty() || !picture->isMissing())
            << where << "/" << node->getName() << ": " << picture->getName();
    }
    // The recursion covers the whole subtree, hidden nodes included. The page name is passed on
    // unchanged, so a message gives the page and the node but not the path between them.
    for (Node* child : node->getChildren()) expectPicturesFound(child, where);
}

TEST_F(PanelsContent, AchievementsPage) {
    eng::layout::LayoutContent main("Scene_main.csb");
    Node* page = kt::findChild(main.root(), "Ui_success");
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->isVisible());
    std::vector<Lookup> pageNodes = {
        {"close", Kind::Widget}, {"Text_1", Kind::Text}, {"success_di", Kind::ListView}};
    // Adds the rows success_0 to success_11. Their inner names are the same in each row and are
    // therefore checked row by row below.
    for (int r = 0; r < 12; ++r) pageNodes.push_back({"success_" + std::to_string(r), Kind::Any});
    expectNodes(page, "Ui_success", pageNodes);
    for (int r = 0; r < 12; ++r) {
        Node* row = kt::findChild(page, "success_" + std::to_string(r));
        expectNodes(row, row->getName(),
                    {{"name", Kind::Text},
                     {"head", Kind::ImageView},
                     {"successnum", Kind::Text},
                     {"successBar_2", Kind::Any},
                     {"dmg", Kind::Text},
                     {"get", Kind::Button}});
        // The list above asks only that successBar_2 exists; this line asks that it can be had as
        // a loading bar.
        EXPECT_NE(nodeOf<eng::ui::LoadingBar>(row, "successBar_2"), nullptr);
    }

    auto& frames = app.director().getSpriteFrameCache();
    for (const std::string& sheet : preload::sheets()) frames.addSpriteFramesWithFile(sheet);
    // Icons count from 1 while the rows count from 0, so the twelve icons run from
    // success_ico_01.png to success_ico_12.png. The extension is added at the lookup.
    for (int k = 1; k <= 12; ++k) {
        const std::string icon = (k < 10 ? "success_ico_0" : "success_ico_") + std::to_string(k);
        EXPECT_NE(frames.getSpriteFrameByName(icon + ".png"), nullptr) << icon;
    }
    for (const char* name : {"success_button_locked.png", "success_button_done.png"}) {
        EXPECT_NE(frames.getSpriteFrameByName(name), nullptr) << name;
    }
    // Comes after the sheets are loaded, because pictures that are sheet frames can be found only
    // then.
    expectPicturesFound(page, "Ui_success");
}

TEST_F(PanelsContent, QuestPage) {
    eng::layout::LayoutContent main("Scene_main.csb");
    Node* page = kt::findChild(main.root(), "Ui_mission");
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->isVisible());
    // These names are counted over the whole page, its dialogs included, so none of them may be
    // used again inside erji or baoshijieshao.
    expectNodes(page, "Ui_mission",
                {{"close", Kind::Widget},
                 {"Text_1", Kind::Text},
                 {"jianjie", Kind::Text},
                 {"dmg_2", Kind::Text},
                 {"dmg_1", Kind::Any},
                 {"dmg_1_0", Kind::Any},
                 {"wancheng_2", Kind::Text},
                 {"dikuang", Kind::Any},
                 {"Text_2_0", Kind::Text},
                 {"Text_2_1", Kind::Text},
                 {"gem_0_0", Kind::Any},
                 {"gem_1_0", Kind::Any},
                 {"gem_2_0", Kind::Any},
                 {"erji", Kind::Any},
                 {"baoshijieshao", Kind::Any}});
    expectNodes(kt::findChild(page, "dikuang"), "dikuang", {{"Button_1", Kind::Button}});
    for (int p = 0; p < 3; ++p) {
        // The places are gem_0_0, gem_1_0 and gem_2_0: the middle number changes and the last
        // stays 0.
        const std::string place = "gem_" + std::to_string(p) + "_0";
        expectNodes(kt::findChild(page, place), place,
                    {{"Image_9", Kind::ImageView}, {"Button_4", Kind::Widget}});
    }
    Node* dialog = kt::findChild(page, "erji");
    EXPECT_FALSE(dialog->isVisible());
    expectNodes(dialog, "erji", {{"Text_2", Kind::Text}, {"Text_3", Kind::Text}});
    expectNodes(kt::findChild(page, "baoshijieshao"), "baoshijieshao",
                {{"Button_3", Kind::Widget}});

    // The target number starts right after its leading label, one digit wide at first.
    Node* leading = kt::findChild(page, "dmg_1");
    // With an anchor of 1 a label's position is its right edge, and with 0 its left edge. The
    // first label thus ends and the number begins at a fixed point, however wide their texts are.
    EXPECT_EQ(leading->getAnchorPoint().x, 1);
    EXPECT_EQ(kt::findChild(page, "dmg_2")->getAnchorPoint().x, 0);
    // The expected position comes from the menu's own function, fed with the leading label's x,
    // and is compared exactly. The layout and the function have to change together.
    EXPECT_EQ(kt::findChild(page, "dmg_1_0")->getPositionX(),
              MyQuestMenu::trailingLabelX(leading->getPositionX(), 5));

    auto& frames = app.director().getSpriteFrameCache();
    for (const std::string& sheet : preload::sheets()) frames.addSpriteFramesWithFile(sheet);
    expectPicturesFound(page, "Ui_mission");
}

// Texts do not wrap: every title and story line fits the page as it is written.
TEST_F(PanelsContent, QuestTextsFitTheirPlaces) {
    eng::layout::LayoutContent main("Scene_main.csb");
    Node* page = kt::findChild(main.root(), "Ui_mission");
    auto* story = nodeOf<eng::ui::Text>(page, "jianjie");
    auto* title = nodeOf<eng::ui::Text>(page, "Text_1");
    ASSERT_NE(story, nullptr);
    ASSERT_NE(title, nullptr);
    // The story's text area is the measure for both texts: the title is held to its width only,
    // the story to its width and height.
    const eng::Size box = story->getTextAreaSize();
    // Each text is measured at the font size of the label that shows it. A text exactly as large
    // as the box still passes.
    auto check = [&](std::string_view titleText, std::string_view storyText) {
        EXPECT_LE(eng::estimateTextSize(std::string(titleText), title->getFontSize()).width,
                  box.width)
            << titleText;
        const eng::Size size = eng::estimateTextSize(std::string(storyText), story->getFontSize());
        EXPECT_LE(size.width, box.width) << storyText;
        EXPECT_LE(size.height, box.height) << storyText;
    };
    // Indices from 0 to QUEST_COUNT - 1 must each yield a quest, as the result is used directly.
    for (int q = 0; q < quest::QUEST_COUNT; ++q) {
        const quest::Quest* quest = quest::find(q);
        const int characters = static_cast<int>(kt::getStrLength(std::string(quest->title)));
        // Both bounds are included: titles of 2 and 6 characters pass, those of 1 and 7 fail.
        EXPECT_TRUE(characters >= 2 && characters <= 6) << quest->title;
        check(quest->title, quest->story);
    }
    // The text shown in place of a quest has to fit as well, but it is not held to the title
    // length of 2 to 6.
    check(quest::FINISHED_TITLE, quest::FINISHED_STORY);
}

TEST_F(PanelsContent, GemPanel) {
    auto& frames = app.director().getSpriteFrameCache();
    for (const std::string& sheet : preload::sheets()) frames.addSpriteFramesWithFile(sheet);
    eng::layout::LayoutContent main("Scene_main.csb");
    Node* panel = kt::findChild(main.root(), "Ui_gem");
    std::vector<Lookup> nodes = {{"close", Kind::Widget},
                                 {"Button_23_0", Kind::Widget},
                                 {"Button_23_1", Kind::Widget},
                                 {"di_3", Kind::Any},
                                 {"Text_1", Kind::Text},
                                 {"Image_choose_gem", Kind::ImageView},
                                 {"dikuang", Kind::Any},
                                 {"baoshibangzhu", Kind::Any},
                                 {"erji", Kind::Any}};
    for (int k = 0; k < 5; ++k) nodes.push_back({"dmg_" + std::to_string(k), Kind::Text});
    // Slots are gem_0 to gem_7 and inventory cells gem_0_0 to gem_9_0. Only the suffix tells them
    // apart: gem_3 is a slot, gem_3_0 a cell.
    for (int s = 0; s < 8; ++s) nodes.push_back({"gem_" + std::to_string(s), Kind::Any});
    for (int k = 0; k < 10; ++k) nodes.push_back({"gem_" + std::to_string(k) + "_0", Kind::Any});
    expectNodes(panel, "Ui_gem", nodes);
    // Button_1 occurs both in di_3 and in baoshibangzhu, so each is searched under its own parent.
    expectNodes(kt::findChild(panel, "di_3"), "di_3",
                {{"Button_1", Kind::Widget}, {"Button_2", Kind::Widget}});
    expectNodes(kt::findChild(panel, "dikuang"), "dikuang", {{"Button_5", Kind::Widget}});
    expectNodes(kt::findChild(panel, "baoshibangzhu"), "baoshibangzhu",
                {{"Button_1", Kind::Widget}});

    // Each slot and cell lies on the drop area the game gives it.
    for (int s = 0; s < 8; ++s) {
        Node* slot = kt::findChild(panel, "gem_" + std::to_string(s));
        expectNodes(
            slot, "slot",
            {{"Image_9", Kind::ImageView}, {"Text_7", Kind::Text}, {"Button_4", Kind::Widget}});
        // The middle of the touch button is taken as the drop point, in the same space that slotAt
        // and isInInventory work in. The slot's index in its name must equal the index slotAt
        // returns.
        const eng::Vec2 centre = centreOf(kt::findChild(slot, "Button_4"));
        EXPECT_EQ(MyGemMenu::slotAt(centre), s) << "slot " << s;
        // A point that counted as slot and inventory at once would make the target of a drop
        // depend on which is asked first.
        EXPECT_FALSE(MyGemMenu::isInInventory(centre)) << "slot " << s;
    }
    for (int k = 0; k < 10; ++k) {
        Node* cell = kt::findChild(panel, "gem_" + std::to_string(k) + "_0");
        expectNodes(
            cell, "cell",
            {{"Image_9", Kind::ImageView}, {"Text_7", Kind::Text}, {"Button_4", Kind::Widget}});
        Node* area = kt::findChild(cell, "Button_4");
        const eng::Vec2 centre = centreOf(area);
        const eng::Size size = area->getContentSize();
        // Two opposite corners are tried, for an upright rectangle lies wholly within another if
        // both do. A cell of 100 by 80 centred on (200, 300) gives (250, 340) and (150, 260).
        for (eng::Vec2 corner : {centre + eng::Vec2{size.width / 2, size.height / 2},
                                 centre - eng::Vec2{size.width / 2, size.height / 2}}) {
            EXPECT_TRUE(MyGemMenu::isInInventory(corner)) << "cell " << k;
        }
        // slotAt answers -1 for a point on no slot, which must hold for the middle of every cell.
        EXPECT_EQ(MyGemMenu::slotAt(centre), -1) << "cell " << k;
    }

    Node* dialogs = kt::findChild(panel, "erji");
    // Each entry pairs a dialog page with the nodes inside it. Names such as Button_3 and Text_3
    // recur from page to page, so they are unique only within a page.
    const std::vector<std::pair<std::string, std::vector<Lookup>>> pages = {
        {"baoshijieshao",
         {{"Text_2", Kind::Text},
          {"Text_3", Kind::Text},
          {"Button_1", Kind::Widget},
          {"Button_3", Kind::Widget}}},
        {"baoshizhuangbei",
         {{"Text_2", Kind::Text},
          {"Text_3", Kind::Text},
          {"Button_1", Kind::Widget},
          {"Button_24_0", Kind::Widget},
          {"Button_3_0", Kind::Widget}}},
        {"goumaizuanshi", {{"Button_24", Kind::Widget}, {"Button_3", Kind::Widget}}},
        {"baoshibuzu", {{"Button_24", Kind::Widget}, {"Button_3", Kind::Widget}}},
        {"zuanshibuzu", {{"Button_24", Kind::Widget}, {"Button_3", Kind::Widget}}},
        {"jiesuo",
         {{"Text_3", Kind::Text},
          {"Text_4", Kind::Text},
          {"successnum", Kind::Text},
          {"successBar_2", Kind::LoadingBar},
          {"Text_9", Kind::Text},
          {"Button_1", Kind::Widget},
          {"Button_24_0", Kind::Widget},
          {"Button_3_0", Kind::Button}}},
        {"baoshishengji",
         {{"Text_1_0", Kind::Text},
          {"Text_3", Kind::Text},
          {"Text_3_0", Kind::Text},
          {"Text_3_1", Kind::Text},
          {"Text_9_0", Kind::Text},
          {"Button_1", Kind::Widget},
          {"Button_3", Kind::Button}}},
    };
    for (const auto& [name, children] : pages) {
        Node* page = kt::findChild(dialogs, name);
        expectNodes(page, name, children);
        // The lookup would also find a page nested deeper, so the parent is compared to prove that
        // the page lies directly under the dialog node.
        EXPECT_EQ(page->getParent(), dialogs) << name << " is a page of \"erji\"";
    }
    // The first element is written as std::tuple to give the list its type; the second is then
    // converted to it from plain braces.
    for (auto [page, button, label] : {std::tuple{"jiesuo", "Button_3_0", "Text_9"},
                                       {"baoshishengji", "Button_3", "Text_9_0"}}) {
        // The search goes through the button, which proves that the price label is inside it and
        // not merely somewhere on the page.
        Node* price = kt::findChild(kt::findChild(kt::findChild(dialogs, page), button), label);
        ASSERT_NE(price, nullptr) << page;
        EXPECT_FLOAT_EQ(price->getPositionY(), 30.97f) << "the price label's resting place";
    }

    EXPECT_NE(frames.getSpriteFrameByName("menu_di_11.png"), nullptr);
    // The names come from the function the game's code offers for them, with colour and level
    // counted from 0, so the check follows the counts in the rules when they grow.
    for (int c = 0; c < rules::GEM_COLOR_COUNT; ++c) {
        for (int l = 0; l < rules::GEM_LEVEL_COUNT; ++l) {
            const std::string icon = GlobalVariable::gemIconName(c, l);
            EXPECT_NE(frames.getSpriteFrameByName(icon), nullptr) << icon;
        }
    }
}

}  // namespace
