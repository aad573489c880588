// The content of the level-up panel and the small panels: every node the code looks up, of the
// kind the code takes it for, found once where the code searches a whole panel; every animation
// it plays; every sheet frame it names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/layout/content_check.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "headless/headless_app.h"
#include "scenes/PreloadLists.h"
#include "toolkit/findChild.h"

namespace {

using eng::Node;

int countNamed(const Node* node, const std::string& name) {
    int count = node->getName() == name ? 1 : 0;
    for (const Node* child : node->getChildren()) count += countNamed(child, name);
    return count;
}

enum class Kind { Any, Widget, Button, Text, ImageView, ListView };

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
    }
    return false;
}

struct Lookup {
    std::string name;
    Kind kind;
};

class PanelsContent : public testing::Test {
protected:
    // Each name is looked up in scope as the code does it (kt::findChild), must be there once,
    // and must be of the kind the code casts it to.
    static void expectNodes(Node* scope, const std::string& where,
                            const std::vector<Lookup>& lookups) {
        ASSERT_NE(scope, nullptr) << where;
        for (const Lookup& lookup : lookups) {
            Node* node = kt::findChild(scope, lookup.name);
            ASSERT_NE(node, nullptr) << where << " has no " << lookup.name;
            EXPECT_EQ(countNamed(scope, lookup.name), 1) << where << ": " << lookup.name;
            EXPECT_TRUE(isKind(node, lookup.kind)) << where << ": " << lookup.name;
        }
    }

    eng::headless::HeadlessApp app{{SOLVARN_ASSETS_DIR}};
};

TEST_F(PanelsContent, MainLayoutHoldsEveryPanelHiddenAtTheTopOfTheTree) {
    eng::layout::LayoutContent main("Scene_main.csb");
    ASSERT_TRUE(main.isLoaded());
    for (const char* panel :
         {"Ui_lv_up", "Ui_setting", "Ui_message", "Ui_get", "Ui_customer_service"}) {
        Node* node = kt::findChild(main.root(), panel);
        ASSERT_NE(node, nullptr) << panel;
        EXPECT_EQ(countNamed(main.root(), panel), 1) << panel;
        EXPECT_FALSE(node->isVisible()) << panel << " must start hidden";
        // The about page joins the settings panel's parent above every panel.
        EXPECT_EQ(node->getParent(), main.root()) << panel;
    }
}

TEST_F(PanelsContent, LevelUpPanel) {
    eng::layout::LayoutContent main("Scene_main.csb");
    Node* panel = kt::findChild(main.root(), "Ui_lv_up");
    expectNodes(panel, "Ui_lv_up",
                {{"close", Kind::Widget},
                 {"Text_1", Kind::Text},
                 {"hero_di", Kind::ListView},
                 {"hero", Kind::Widget},
                 {"erji", Kind::Any}});
    auto* list = dynamic_cast<eng::ui::ListView*>(kt::findChild(panel, "hero_di"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getItemCount(), 1u) << "the list holds the row template alone";

    Node* row = kt::findChild(panel, "hero");
    std::vector<Lookup> rowNodes = {{"name", Kind::Text},         {"head", Kind::ImageView},
                                    {"level", Kind::Text},        {"dmg", Kind::Text},
                                    {"dmg_0", Kind::Any},         {"dmg_1", Kind::Text},
                                    {"levelup_01", Kind::Button}, {"levelup_02", Kind::Button},
                                    {"x10", Kind::Widget},        {"x100", Kind::Widget}};
    for (int s = 0; s < 7; ++s) rowNodes.push_back({"skill_" + std::to_string(s), Kind::Any});
    expectNodes(row, "hero", rowNodes);
    for (const char* button : {"levelup_01", "levelup_02"}) {
        Node* price = kt::findChild(kt::findChild(row, button), "Text_9");
        expectNodes(kt::findChild(row, button), button, {{"Text_9", Kind::Text}});
        EXPECT_FLOAT_EQ(price->getPositionY(), 30.97f) << "the price label's resting place";
    }
    for (int s = 0; s < 7; ++s) {
        expectNodes(kt::findChild(row, "skill_" + std::to_string(s)), "skill slot",
                    {{"Image_4", Kind::ImageView},
                     {"Text_10", Kind::Text},
                     {"Text_10_0", Kind::Any},
                     {"Button_4", Kind::Widget}});
    }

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
    expectNodes(panel, "Ui_setting",
                {{"Button_1", Kind::Widget},
                 {"kaiguan_0", Kind::Button},
                 {"kaiguan_1", Kind::Button},
                 {"Button_5", Kind::Widget},
                 {"Button_6_0", Kind::Widget},
                 {"Button_6_1", Kind::Any}});
    // Alone, the about button stands in the middle of its dialog.
    Node* about = kt::findChild(panel, "Button_6_0");
    EXPECT_NEAR(about->getParent()->getContentSize().width / 2, 251.56f, 0.01f);

    eng::layout::LayoutContent page("Obj_Layer_csd/Layer_about.csb");
    ASSERT_TRUE(page.isLoaded());
    expectNodes(page.root(), "Layer_about", {{"Text_3", Kind::Text}, {"Button_1", Kind::Widget}});
}

TEST_F(PanelsContent, Notice) {
    eng::layout::LayoutContent main("Scene_main.csb");
    expectNodes(kt::findChild(main.root(), "Ui_message"), "Ui_message",
                {{"erji", Kind::Any},
                 {"erji_0", Kind::Any},
                 {"Text_3", Kind::Text},
                 {"Button_46", Kind::Widget},
                 {"Button_24", Kind::Widget}});
}

TEST_F(PanelsContent, RewardPopUpFliesInDesignSpace) {
    eng::layout::LayoutContent main("Scene_main.csb");
    eng::layout::LayoutContent own("Obj_Layer_csd/Layer_get.csb");
    ASSERT_TRUE(own.isLoaded());
    EXPECT_TRUE(own.hasAnimation("light"));
    const std::vector<Lookup> nodes = {{"Image_3", Kind::Any},
                                       {"Image_2", Kind::Any},
                                       {"Text_1", Kind::Text},
                                       {"Button_1", Kind::Widget}};
    expectNodes(own.root(), "Layer_get", nodes);
    Node* panel = kt::findChild(main.root(), "Ui_get");
    expectNodes(panel, "Ui_get", nodes);

    // The flight's points are design points: the holder's parent maps them unchanged.
    Node* holder = kt::findChild(panel, "Image_3");
    const eng::AffineTransform toWorld = holder->getParent()->getNodeToWorldTransform();
    const eng::Vec2 target = toWorld.apply({90, 1224});
    EXPECT_FLOAT_EQ(target.x, 90);
    EXPECT_FLOAT_EQ(target.y, 1224);
    EXPECT_EQ(holder->getContentSize(), (eng::Size{117, 117}));
}

TEST_F(PanelsContent, CustomerService) {
    eng::layout::LayoutContent main("Scene_main.csb");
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
    for (const char* name : {"Ui_daily", "Ui_online"}) {
        Node* panel = kt::findChild(main.root(), name);
        ASSERT_NE(panel, nullptr) << name;
        EXPECT_FALSE(panel->isVisible()) << name << " must start hidden";
        std::vector<Lookup> nodes = {{"Button_6", Kind::Widget}};
        for (int row = 0; row < 4; ++row)
            nodes.push_back({"Image_14_" + std::to_string(row), Kind::Any});
        expectNodes(panel, name, nodes);
    }
    Node* daily = kt::findChild(main.root(), "Ui_daily");
    expectNodes(daily, "Ui_daily", {{"Text_58", Kind::Text}});
    for (int row = 0; row < 4; ++row) {
        const std::string name = "Image_14_" + std::to_string(row);
        expectNodes(kt::findChild(daily, name), name, {{"Button_1", Kind::Button}});
        expectNodes(kt::findChild(kt::findChild(main.root(), "Ui_online"), name), name,
                    {{"Button_1", Kind::Button}, {"Text_58_0_1", Kind::Text}});
    }

    auto& frames = app.director().getSpriteFrameCache();
    for (const std::string& sheet : preload::sheets()) frames.addSpriteFramesWithFile(sheet);
    for (const char* frame :
         {"menu_button_62.png", "menu_button_63.png", "menu_button_64.png", "menu_button_65.png",
          "menu_button_66.png", "diamond.png", "boll_01.png"}) {
        EXPECT_NE(frames.getSpriteFrameByName(frame), nullptr) << frame;
    }
}

TEST_F(PanelsContent, SheetsHoldEveryFrameThePanelsName) {
    auto& frames = app.director().getSpriteFrameCache();
    for (const std::string& sheet : preload::sheets()) frames.addSpriteFramesWithFile(sheet);
    std::vector<std::string> names = {"menu_button_38.png", "menu_button_39.png",
                                      "menu_button_40.png", "menu_button_41.png"};
    for (int n : {1, 2, 3, 4, 21, 22, 23, 24}) {
        names.push_back((n < 10 ? "menu_levelup_0" : "menu_levelup_") + std::to_string(n) + ".png");
    }
    for (int k = 1; k <= 15; ++k) {
        names.push_back((k < 10 ? "skill_0" : "skill_") + std::to_string(k) + ".png");
    }
    for (int hero = 0; hero < 9; ++hero) {
        names.push_back("menu_head_0" + std::to_string(hero) + ".png");
    }
    for (const std::string& name : names) {
        EXPECT_NE(frames.getSpriteFrameByName(name), nullptr) << name;
    }
}

}  // namespace
