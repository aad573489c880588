// The content of the leaderboard, the nickname panel and the shop: every node their code looks
// up, of the kind it takes it for and found once where the code searches; the head animations;
// the frames they name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "count_named.h"
#include "engine/layout/content_check.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bmfont.h"
#include "engine/ui/text_field.h"
#include "headless/headless_app.h"
#include "scenes/PreloadLists.h"
#include "toolkit/findChild.h"

namespace {

using eng::Node;

// Finds a node, records a failure if it is not there exactly once or has another type, and returns
// it cast. It uses EXPECT because ASSERT cannot be used in a function that returns a value, so the
// result may be null and callers check it before use. They also check the scope beforehand.
template <class Kind>
Kind* unique(Node* scope, const std::string& name) {
    EXPECT_EQ(countNamed(scope, name), 1) << scope->getName() << ": " << name;
    Node* node = kt::findChild(scope, name);
    EXPECT_NE(dynamic_cast<Kind*>(node), nullptr) << scope->getName() << ": " << name;
    return dynamic_cast<Kind*>(node);
}

class RankShopContent : public testing::Test {
protected:
    // Returns null after recording the failure when the panel is not found, so that the test can
    // stop with its own ASSERT.
    Node* panel(const char* name) {
        Node* node = kt::findChild(main.root(), name);
        EXPECT_NE(node, nullptr) << name;
        if (node) {
            EXPECT_FALSE(node->isVisible()) << name << " starts hidden";
            EXPECT_EQ(countNamed(main.root(), name), 1) << name;
        }
        return node;
    }

    // Members are built in the order of declaration and destroyed in reverse, so the app is
    // running before the layout loads and goes away after it. Keep the two in this order.
    eng::headless::HeadlessApp app{{SOLVARN_ASSETS_DIR}};
    eng::layout::LayoutContent main{"Scene_main.csb"};
};

TEST_F(RankShopContent, RankPageHoldsFifteenRowsWithTheTopPlaces) {
    Node* rank = panel("Ui_rank");
    ASSERT_NE(rank, nullptr);
    unique<eng::ui::Widget>(rank, "close");
    unique<eng::ui::Text>(rank, "Text_1");
    unique<eng::ui::ListView>(rank, "rank_di");
    // The rows are rank_0_0 to rank_0_14, each a scope of its own because their inner names
    // repeat.
    for (int p = 0; p < 15; ++p) {
        auto* row = unique<eng::ui::Widget>(rank, "rank_0_" + std::to_string(p));
        ASSERT_NE(row, nullptr) << p;
        unique<eng::ui::Text>(row, "name");
        unique<eng::ui::Text>(row, "stage");
        unique<eng::ui::ImageView>(row, "head");
        unique<eng::ui::Widget>(row, "visit");
        auto* place = unique<eng::ui::TextBMFont>(row, "rank");
        // Rows 0 to 9 must already read 1 to 10 in the layout. For rows 10 to 14 only the label is
        // required, not its text.
        if (p < 10 && place) {
            EXPECT_EQ(place->getString(), std::to_string(p + 1));
        }
    }
}

TEST_F(RankShopContent, NicknamePanelHoldsTheFieldAndNineHeads) {
    Node* signin = panel("Ui_signin");
    ASSERT_NE(signin, nullptr);
    unique<eng::ui::Widget>(signin, "Button_1");
    unique<eng::ui::Widget>(signin, "Button_2");
    auto* rename = unique<eng::ui::Widget>(signin, "Button_3");
    ASSERT_NE(rename, nullptr);
    auto* label = unique<eng::ui::Text>(rename, "Text_1");
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->getPositionY(), 30.97f);
    auto* field = unique<eng::ui::TextField>(signin, "TextField_1");
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->isMaxLengthEnabled());
    // At four bytes a character, 24 characters take 96 bytes and fit in 99, while 25 would take
    // 100.
    EXPECT_LE(field->getMaxLength(), 24) << "four bytes a character must fit the save's 99";
    for (int i = 0; i < 9; ++i) {
        // The nine heads share their inner names, so each head is searched by itself.
        Node* head = kt::findChild(signin, "FileNode_1_" + std::to_string(i));
        ASSERT_NE(head, nullptr) << i;
        EXPECT_EQ(countNamed(signin, head->getName()), 1);
        unique<eng::ui::Widget>(head, "button_touch");
        unique<eng::ui::ImageView>(head, "Image_3");
        unique<eng::ui::ImageView>(head, "Image_3_0");
    }

    // The animations are looked for in the head's own layout file, not in the nickname panel.
    eng::layout::LayoutContent head("Obj_Node_eff/Node_touxiang.csb");
    ASSERT_TRUE(head.isLoaded());
    for (const char* animation : {"animation0", "animation1", "animation2", "animation3"}) {
        EXPECT_TRUE(head.hasAnimation(animation)) << animation;
    }
}

TEST_F(RankShopContent, ShopHoldsEightRowsOfGoods) {
    Node* shop = panel("Ui_shop");
    ASSERT_NE(shop, nullptr);
    unique<eng::ui::Widget>(shop, "close");
    unique<eng::ui::Text>(shop, "Text_1");
    unique<eng::ui::Widget>(shop, "libao");
    // The shop's rows have a Button_1_0 as well, so the one among the tabs is searched under
    // Image_2 only.
    Node* tabs = unique<Node>(shop, "Image_2");
    ASSERT_NE(tabs, nullptr);
    unique<eng::ui::Widget>(tabs, "Button_1_0");
    for (int r = 0; r < 8; ++r) {
        Node* row = unique<Node>(shop, "Image_12_" + std::to_string(r));
        ASSERT_NE(row, nullptr) << r;
        // Row 0 sells one thing and rows 1 to 7 two each, which makes 15 buttons, each with its
        // own price label.
        const std::vector<std::string> buttons =
            r == 0 ? std::vector<std::string>{"Button_1"}
                   : std::vector<std::string>{"Button_1_0", "Button_1_1"};
        for (const std::string& name : buttons) {
            auto* button = unique<eng::ui::Widget>(row, name);
            ASSERT_NE(button, nullptr);
            auto* price = unique<eng::ui::Text>(button, "Text_4");
            if (price) {
                EXPECT_FLOAT_EQ(price->getPositionY(), 30.97f) << r << name;
            }
        }
        // The label is required in row 0 and rows 3 to 7; rows 1 and 2 are not asked for it.
        if (r == 0 || r >= 3) unique<eng::ui::Text>(row, "font_1_0");
    }
}

TEST_F(RankShopContent, SheetsHoldTheFramesThePanelsName) {
    auto& frames = app.director().getSpriteFrameCache();
    for (const std::string& sheet : preload::sheets()) frames.addSpriteFramesWithFile(sheet);
    std::vector<std::string> names = {"money.png", "boll_01.png"};
    // Each number gives two frames, and only 9 needs the zero: menu_head_09.png and
    // menu_head_09_01.png, up to menu_head_17.png and menu_head_17_01.png.
    for (int image = 9; image <= 17; ++image) {
        const std::string number = (image < 10 ? "0" : "") + std::to_string(image);
        names.push_back("menu_head_" + number + ".png");
        names.push_back("menu_head_" + number + "_01.png");
    }
    for (int color = 1; color <= 5; ++color) {
        for (int level = 1; level <= 3; ++level) {
            names.push_back("gem_0" + std::to_string(color) + "_0" + std::to_string(level) +
                            ".png");
        }
        // Completes the colour with a fourth frame, so colour 1 gives gem_01_01.png to
        // gem_01_04.png and the five colours give 20 names.
        names.push_back("gem_0" + std::to_string(color) + "_04.png");
    }
    for (const std::string& name : names) {
        EXPECT_NE(frames.getSpriteFrameByName(name), nullptr) << name;
    }
}

}  // namespace
