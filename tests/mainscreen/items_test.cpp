// The four scrolls: three run for 30 seconds, the time scroll clears the skill cooldowns.
#include "engine/ui/button.h"
#include "mainscreen/MainScreenFixture.h"
#include "rules/GlobalVariable.h"
#include "save/SaveData.h"
#include "support/nodes.h"
#include "toolkit/LocalTime.h"
#include "toolkit/findChild.h"

namespace {

class ItemTest : public PlayedGameTest {
protected:
    // The setting goes in before the screen is built. With `askFirst` a tap on a scroll opens its
    // dialog; without it the tap uses the scroll at once, unless it is running or has nothing to
    // do.
    void enter(bool askFirst) {
        SaveData::_isUseItemConfirm = askFirst;
        enterMainScreen();
        frames(1);
    }
    // Reads the save's four separate counters by index, so a test sees the stored number and not
    // the label; `item` must be 0 to 3.
    static int count(int item) {
        const int counts[] = {SaveData::_itemCount_00, SaveData::_itemCount_01,
                              SaveData::_itemCount_02, SaveData::_itemCount_03};
        return counts[item];
    }
    // The picture's name tells the button's state: menu_button_07.png is the grey one, for a
    // scroll that is running or would do nothing, and menu_button_13.png the normal one, which
    // also shows when no scroll is held.
    std::string useImage() const {
        auto* use = nodeOf<eng::ui::Button>(dialog("erji"), "Button_3");
        return use->getNormalPicture().getName();
    }
    eng::Node* itemBar(int item) const {
        return kt::findChild(hudNode("iteam_" + std::to_string(item)), "LoadingBar_10_0");
    }
};

// `effect` points at the global flag the scroll switches on, and `timer` is a pointer to member,
// because the screen that holds the timer does not exist yet when the table is built. Scroll 2 is
// absent, as it acts at once and has no running time.
struct RunningScroll {
    int item;
    bool* effect;
    float MyMainMenu::*timer;
};

class RunningScrollTest : public ItemTest, public testing::WithParamInterface<RunningScroll> {};

TEST_P(RunningScrollTest, RunsThirtySecondsAndIsNeverExtended) {
    const RunningScroll& scroll = GetParam();
    // Two are held so that one is left after the first use; the second press is then refused
    // because the scroll runs, not because none remain.
    setItemCount(scroll.item, 2);
    enter(false);
    const std::string button = "iteam_" + std::to_string(scroll.item);

    tapHud(button);
    EXPECT_TRUE(*scroll.effect);
    EXPECT_EQ(count(scroll.item), 1);
    EXPECT_TRUE(SaveData::_save);
    EXPECT_TRUE(shows(itemBar(scroll.item)));
    EXPECT_EQ(textOf(kt::findChild(hudNode(button), "Text_12_0")), "1");

    // Pressed again while it runs: the dialog opens with the grey use button, and using it
    // there takes nothing.
    seconds(10);
    tapHud(button);
    ASSERT_TRUE(shows(dialog("erji")));
    EXPECT_EQ(useImage(), "menu_button_07.png");
    // Read before the tap, so the time left may only stay or fall; a restarted scroll would jump
    // back from about 20 seconds to 30.
    const float left = screen().*scroll.timer;
    tapDialogButton("erji", "Button_3");
    EXPECT_EQ(count(scroll.item), 1);
    EXPECT_LE(screen().*scroll.timer, left) << "not extended";
    EXPECT_FALSE(shows(node("Ui_main_second")));

    // Together with the 10 seconds above this makes 30.1, just past the end of the effect.
    seconds(20.1);
    EXPECT_FALSE(*scroll.effect);
    EXPECT_FALSE(shows(itemBar(scroll.item)));
}

INSTANTIATE_TEST_SUITE_P(Scrolls, RunningScrollTest,
                         testing::Values(RunningScroll{0, &GlobalVariable::itemGoldAdding,
                                                       &MyMainMenu::goldItemTime},
                                         RunningScroll{1, &GlobalVariable::itemHeroDpsAdding,
                                                       &MyMainMenu::heroDpsItemTime},
                                         RunningScroll{3, &GlobalVariable::itemTouchDpsAdding,
                                                       &MyMainMenu::touchItemTime}),
                         [](const testing::TestParamInfo<RunningScroll>& info) {
                             return "Item" + std::to_string(info.param.item);
                         });

TEST_F(ItemTest, TheTimeScrollClearsEveryCooldown) {
    setHeroLevel(0, 99);
    setItemCount(2, 1);
    // Two skills were used 100 and 10 seconds ago, so more than one cooldown is there to clear.
    useSkillAt(3, getLocalTime() - 100);
    useSkillAt(0, getLocalTime() - 10);
    enter(false);
    // Makes sure the cooldown text is up beforehand, or its absence after the tap would prove
    // nothing.
    ASSERT_TRUE(shows(kt::findChild(hudNode("skill_3"), "Text_3_0")));

    tapHud("iteam_2");
    EXPECT_EQ(count(2), 0);
    // A last use of "0" means ready. The loop covers the skills that were not used as well.
    for (int skill = 0; skill < rules::ACTIVE_SKILL_COUNT; ++skill) {
        EXPECT_EQ(SaveData::skillUseTime(skill), "0") << skill;
    }
    EXPECT_FALSE(shows(kt::findChild(hudNode("skill_3"), "Text_3_0"))) << "ready again";
    EXPECT_FALSE(shows(kt::findChild(hudNode("iteam_2"), "LoadingBar_10_0")));
}

TEST_F(ItemTest, TheTimeScrollWithNothingCoolingDownOpensItsDialog) {
    // The scroll is held and no question is asked first, yet it must not be spent when there is no
    // cooldown to clear; the dialog opens with the grey button instead.
    setItemCount(2, 1);
    enter(false);
    tapHud("iteam_2");
    EXPECT_EQ(count(2), 1);
    ASSERT_TRUE(shows(dialog("erji")));
    EXPECT_EQ(textOf(kt::findChild(dialog("erji"), "Text_3")), "清除所有技能冷却时间");
    EXPECT_EQ(useImage(), "menu_button_07.png");
}

TEST_F(ItemTest, WithoutScrollsUseTellsSoOverTheOpenDialog) {
    // No count is set, so the new game's zero applies, as the "x0" in the title confirms.
    enter(true);
    tapHud("iteam_3");
    ASSERT_TRUE(shows(dialog("erji")));
    EXPECT_EQ(textOf(kt::findChild(dialog("erji"), "Text_2")), "魔力卷轴x0");
    EXPECT_EQ(useImage(), "menu_button_13.png");
    tapDialogButton("erji", "Button_3");
    // The tap has already run one frame; this second one lets the message come up.
    frames(1);
    EXPECT_TRUE(shows(node("Ui_message")));
    EXPECT_EQ(textOf(kt::findChild(node("Ui_message"), "Text_3")), "道具不足");
    EXPECT_TRUE(shows(dialog("erji"))) << "the dialog stays open";
    EXPECT_FALSE(GlobalVariable::itemTouchDpsAdding);
}

TEST_F(ItemTest, AskFirstShowsTheCountAndItsBoxTurnsItOff) {
    setItemCount(0, 3);
    enter(true);
    tapHud("iteam_0");
    ASSERT_TRUE(shows(dialog("erji")));
    EXPECT_EQ(textOf(kt::findChild(dialog("erji"), "Text_2")), "金币卷轴x3");
    EXPECT_EQ(useImage(), "menu_button_13.png");
    EXPECT_FALSE(GlobalVariable::itemGoldAdding);

    tapDialogButton("erji", "Button_2");
    // The box only changes the setting and leaves the dialog open, so the next tap can still use
    // the scroll, taking the count from 3 to 2.
    EXPECT_FALSE(SaveData::_isUseItemConfirm);
    tapDialogButton("erji", "Button_3");
    EXPECT_TRUE(GlobalVariable::itemGoldAdding);
    EXPECT_EQ(textOf(kt::findChild(hudNode("iteam_0"), "Text_12_0")), "2");
}

}  // namespace
