// A pointing hint is only fair when its ring (the one place that takes the tap) covers the
// button the hint is about and the hand points at that ring: a player follows the hand.
#include <cmath>
#include <string>
#include <vector>

#include "mainscreen/MainScreenFixture.h"
#include "mainscreen/MyMainSecondMenu.h"
#include "scenes/gamemenu.h"
#include "support/nodes.h"
#include "toolkit/findChild.h"

namespace {

constexpr int kLevelUpPanel = 0;
constexpr int kNoPanel = -1;

struct PointingHint {
    int type;            // the overlay's menu type
    int panel;           // the big panel open under it, or kNoPanel
    const char* row;     // a level-up row the target lies in, or null for the main layout
    const char* target;  // the node the hint is about
};

// The hints of the tutorial that point at a node of the main screen or its hero panel.
const std::vector<PointingHint> kHints = {
    {gamemenu::MENU_HELP_3, kNoPanel, nullptr, "menu_button_0"},
    {gamemenu::MENU_HELP_4, kLevelUpPanel, "hero_0", "levelup_01"},
    {gamemenu::MENU_HELP_5, kLevelUpPanel, nullptr, "menu_button_0"},
    {gamemenu::MENU_HELP_6, kNoPanel, nullptr, "menu_button_1"},
    {gamemenu::MENU_HELP_8, kNoPanel, nullptr, "menu_button_1"},
    {gamemenu::MENU_HELP_11, kNoPanel, nullptr, "iteam_3"},
    {gamemenu::MENU_HELP_15, kLevelUpPanel, "hero_1", "levelup_02"},  // hire hero 1
};

eng::Vec2 worldCentre(eng::Node* node) {
    const eng::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

class TutorialTargetTest : public MainScreenTest,
                           public testing::WithParamInterface<PointingHint> {};

TEST_P(TutorialTargetTest, TheRingCoversTheButtonAndTheHandPointsAtTheRing) {
    const PointingHint& hint = GetParam();
    finishTutorial();  // no hint of the game's own comes up beside the one under test
    setHeroLevel(0, 0);
    setHeroLevel(1, -1);
    enterMainScreen();
    frames(1);
    if (hint.panel != kNoPanel) {
        screen().panels[hint.panel]->show();
        frames(2);
    }
    eng::Node* overlay = gamemenu::getScene(static_cast<gamemenu::MenuType>(hint.type), [] {});
    ASSERT_NE(overlay, nullptr);
    screen().addChild(overlay, 10, "help");
    seconds(1);  // past the ring's opening zoom

    eng::Node* parent =
        hint.row ? kt::findChild(screen().panels[hint.panel]->node, hint.row) : node("Ui_main");
    ASSERT_NE(parent, nullptr) << hint.row;
    eng::Node* target = kt::findChild(parent, hint.target);
    ASSERT_NE(target, nullptr) << hint.target;
    ASSERT_TRUE(shows(target)) << hint.target << " is not on the screen";
    eng::Node* ring = kt::findChild(overlay, "Button_1");
    eng::Node* hand = kt::findChild(overlay, "hand");
    ASSERT_NE(ring, nullptr);
    ASSERT_NE(hand, nullptr);

    const eng::Rect ringArea = worldRect(ring);
    const eng::Vec2 button = worldCentre(target);
    EXPECT_TRUE(ringArea.containsPoint(button))
        << hint.target << " at (" << button.x << ", " << button.y << ") lies outside the ring ("
        << ringArea.origin.x << ", " << ringArea.origin.y << ", " << ringArea.size.width << " x "
        << ringArea.size.height << ")";

    const eng::Vec2 finger = hand->getPosition();
    const eng::Vec2 ringCentre = worldCentre(ring);
    EXPECT_NEAR(finger.x, ringCentre.x, 1.0) << "the hand points beside the ring";
    EXPECT_LT(std::abs(finger.y - ringCentre.y), ringArea.size.height / 2 + 100)
        << "the hand points away from the ring";
}

INSTANTIATE_TEST_SUITE_P(EveryPointingHint, TutorialTargetTest, testing::ValuesIn(kHints),
                         [](const testing::TestParamInfo<PointingHint>& info) {
                             return "Type" + std::to_string(info.param.type);
                         });

}  // namespace
