// The online-reward panel: rewards unlock with today's play time, wait while the game is paused,
// can be taken in any order, once each, and start again the next day.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>

#include "app/RunClock.h"
#include "engine/ui/text.h"
#include "mainscreen/MyMainMenu.h"
#include "panels/MyGetReward.h"
#include "panels/MyOnline.h"
#include "panels/PanelFixture.h"
#include "rules/GlobalVariable.h"
#include "save/SaveData.h"
#include "support/nodes.h"
#include "toolkit/LocalTime.h"
#include "toolkit/findChild.h"

namespace {

// Today's play time starts at 0 now, as the day change at load leaves it.
void startNewDay() {
    SaveData::_lastDay = getLocalTime() / 86400 - 1;
    GlobalVariable::reloadDailyData();
}

class OnlineRules : public NewGameTest {};

TEST_F(OnlineRules, TimeLeftIsWrittenAsHoursMinutesAndSeconds) {
    const std::pair<int, const char*> cases[] = {
        {0, "00:00:00"},     {59, "00:00:59"},    {3599, "00:59:59"}, {5400, "01:30:00"},
        {10800, "03:00:00"}, {36000, "10:00:00"}, {86399, "23:59:59"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(MyOnline::timeText(seconds), text);
}

// A damaged save may hold any play time or flags: nothing overflows, nothing is paid twice.
TEST_F(OnlineRules, DamagedPlayTimeOrFlagsStayInRange) {
    startNewDay();
    const int today = SaveData::_playTime;  // minus the run clock
    SaveData::_playTime = INT_MAX;
    EXPECT_EQ(MyOnline::getPlayTimeToday(), INT_MAX);
    EXPECT_EQ(MyOnline::getCD(), 0);
    EXPECT_EQ(MyOnline::getRowState(3), MyOnline::RowState::READY);

    SaveData::_playTime = INT_MIN;
    EXPECT_EQ(MyOnline::getPlayTimeToday(), 0);
    EXPECT_EQ(MyOnline::getCD(), 1800);
    EXPECT_EQ(MyOnline::getColdDown(), "00:30:00");

    SaveData::_playTime = today;
    SaveData::_onlineGiftGetCount = -1;  // every bit set: all taken
    EXPECT_EQ(MyOnline::getCD(), -1);
    EXPECT_FALSE(MyOnline::canGetReward());
    EXPECT_FALSE(MyOnline::takeReward(0));
    EXPECT_FALSE(MyOnline::takeReward(4));
    EXPECT_EQ(SaveData::_diamond, 0);
}

class OnlinePanel : public MainScreenPanelTest {
protected:
    void SetUp() override {
        ASSERT_NE(menu, nullptr) << "the main screen was not built";
        online = dynamic_cast<MyOnline*>(menu->onlineMenu.get());
        ASSERT_NE(online, nullptr) << "the main screen builds the online panel";
        startNewDay();
    }

    eng::Node* row(int k) const {
        return kt::findChild(online->node, "Image_14_" + std::to_string(k));
    }
    eng::ui::Widget* takeButton(int k) const { return nodeOf<eng::ui::Widget>(row(k), "Button_1"); }
    eng::ui::Text* timeLeft(int k) const { return nodeOf<eng::ui::Text>(row(k), "Text_58_0_1"); }
    // The player opens the panel from the HUD; it draws the time of that moment.
    void open() {
        online->close();
        tapOn(kt::findChild(layoutNode("Ui_main"), "Button_5_6"));
        ASSERT_TRUE(online->isShowing());
    }
    // Seconds of play pass (the frames of a jump are not run: the clock alone moves).
    void play(int seconds) { app.clock().advanceSeconds(seconds); }
    // What each row shows: "take" (enabled button), "taken" (disabled button) or the time left.
    std::string shown(int k) const {
        const bool button = takeButton(k)->isVisible();
        const bool text = timeLeft(k)->isVisible();
        if (button == text) return "both or neither";
        if (text) return timeLeft(k)->getString();
        return takeButton(k)->isEnabled() ? "take" : "taken";
    }
    void expectRows(const std::array<std::string, 4>& rows) const {
        for (int k = 0; k < 4; ++k) EXPECT_EQ(shown(k), rows[k]) << "row " << k;
    }
    void take(int k) {
        ASSERT_TRUE(runUntil([this] { return !menu->getRewardMenu->isShowing(); }));
        tapOn(takeButton(k));
        frames(2);  // taken in the first frame, its pop-up up in the next
    }
    void expectPopUp(const char* icon, const char* caption, eng::Vec2 target) const {
        ASSERT_TRUE(menu->getRewardMenu->isShowing());
        EXPECT_EQ(menu->getRewardMenu->icon, icon);
        EXPECT_EQ(menu->getRewardMenu->caption, caption);
        EXPECT_EQ(menu->getRewardMenu->target, target);
    }

    MyOnline* online = nullptr;
};

TEST_F(OnlinePanel, RewardsUnlockWithPlayAndAreTakenInAnyOrder) {
    open();
    expectRows({"00:30:00", "01:00:00", "02:00:00", "03:00:00"});
    EXPECT_EQ(MyOnline::getCD(), 1800);
    EXPECT_EQ(MyOnline::getColdDown(), "00:30:00");
    EXPECT_FALSE(MyOnline::canGetReward());

    play(45 * 60);
    open();
    expectRows({"take", "00:15:00", "01:15:00", "02:15:00"});
    EXPECT_TRUE(MyOnline::canGetReward());
    EXPECT_EQ(MyOnline::getColdDown(), "");

    // An hour in the background is no play.
    kt::pause(getLocalTime());
    play(3600);
    kt::resume(getLocalTime());
    open();
    expectRows({"take", "00:15:00", "01:15:00", "02:15:00"});

    play(75 * 60);  // two hours of play
    open();
    expectRows({"take", "take", "take", "01:00:00"});
    SaveData::_save = false;
    take(2);
    EXPECT_EQ(SaveData::_diamond, 250);
    EXPECT_TRUE(SaveData::_save);
    expectPopUp("diamond.png", "钻石x250", {90, 1224});
    expectRows({"take", "take", "taken", "01:00:00"});
    EXPECT_EQ(MyOnline::getCD(), 0) << "reward 0 is still the first not taken";

    take(0);
    expectPopUp("diamond.png", "钻石x50", {90, 1224});
    take(1);
    expectPopUp("diamond.png", "钻石x100", {90, 1224});
    EXPECT_EQ(SaveData::_diamond, 400);
    // The pop-ups took a few seconds of play.
    const int playTime = MyOnline::getPlayTimeToday();
    ASSERT_GT(playTime, 7200);
    ASSERT_LT(playTime, 7200 + 60);
    EXPECT_EQ(MyOnline::getCD(), 10800 - playTime) << "reward 3 is next";
    EXPECT_EQ(MyOnline::getColdDown(), MyOnline::timeText(10800 - playTime));

    play(3600);  // three hours
    frames(61);  // the open panel redraws once a second
    expectRows({"taken", "taken", "taken", "take"});
    take(3);
    expectPopUp("boll_01.png", "宝石精华x5", {195, 68});
    EXPECT_EQ(SaveData::_gemCount, 5);
    EXPECT_EQ(SaveData::_onlineGiftGetCount, 1 + 16 + 256 + 4096);
    EXPECT_EQ(MyOnline::getCD(), -1);
    EXPECT_EQ(MyOnline::getColdDown(), "");
    EXPECT_FALSE(MyOnline::canGetReward());

    // A taken reward's button takes no press.
    take(1);
    EXPECT_EQ(SaveData::_diamond, 400);

    // The next day starts again from nothing.
    play(86400);
    startNewDay();
    open();
    expectRows({"00:30:00", "01:00:00", "02:00:00", "03:00:00"});
}

TEST_F(OnlinePanel, TheTimeLeftTicksOnceASecondWhileOpen) {
    open();
    EXPECT_EQ(timeLeft(0)->getString(), "00:30:00");
    frames(30);
    EXPECT_EQ(timeLeft(0)->getString(), "00:30:00");
    frames(31);
    EXPECT_EQ(timeLeft(0)->getString(), "00:29:59");
    EXPECT_EQ(timeLeft(3)->getString(), "02:59:59");
}

}  // namespace
