// The seven-day login gift: its rows from the saved progress, a week of gifts over skipped days,
// and a gift whose gems would not fit.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/loading_bar.h"
#include "mainscreen/MyMainMenu.h"
#include "panels/LoginGiftRules.h"
#include "panels/MyLoginGift.h"
#include "panels/MyMessage.h"
#include "panels/PanelFixture.h"
#include "rules/GlobalVariable.h"
#include "save/SaveData.h"
#include "support/nodes.h"
#include "toolkit/LocalTime.h"
#include "toolkit/findChild.h"

namespace {

using eng::Node;
using GV = GlobalVariable;
using logingift::RowState;

// Seconds in one calendar day. It both turns local time into a day number and moves the test
// clock, so advancing by n times this value raises the day number by exactly n.
constexpr int DAY = 86400;

// Levels count from 1 while the vector counts from 0, so level 2 reads counts[1]. A level past the
// end of the vector reads as zero gems, which lets a test ask about a level before any such gem
// was given. The level must be at least 1.
int greenGems(int level) {
    const std::vector<int>& counts = GV::gems[logingift::GEM_COLOR];
    return level - 1 < static_cast<int>(counts.size()) ? counts[level - 1] : 0;
}

// Takes rewards until getReward reports none, so the queue is empty afterwards and a second call
// right away returns an empty list. Positions are cut to whole numbers, and comparing the returned
// list checks the order as well as the content.
std::vector<std::string> drainRewards() {
    std::vector<std::string> shown;
    GV::rewardData reward;
    while (GV::getReward(reward)) {
        shown.push_back(reward.icon + " " + reward.text + " @" +
                        std::to_string(static_cast<int>(reward.position.x)) + "," +
                        std::to_string(static_cast<int>(reward.position.y)));
    }
    return shown;
}

// Checks the rules alone, without a panel. A progress of 0 to 6 is the index of the gift that can
// be taken now. A negative value is the bitwise complement of the day taken today, so -1 is ~0 and
// -7 is ~6. The value 7 means all are taken.
TEST(LoginGiftRows, FollowTheSavedProgress) {
    struct Case {
        int v;
        const char* what;
        std::vector<RowState> states;
        int counted;  // the number before the slash of every row's text
        std::vector<int> bars;
    };
    constexpr RowState T = RowState::TAKEN, O = RowState::OPEN, N = RowState::NOT_YET;
    const std::vector<RowState> allTaken(7, T);
    // The bar is the counted number over the row's day number, in whole percent, cut off and
    // capped at 100. With 1 counted, row 2 gives 100 / 3 = 33 and row 6 gives 100 / 7 = 14.
    const std::vector<int> oneGift = {100, 50, 33, 25, 20, 16, 14};
    const std::vector<int> full(7, 100);
    // An open gift is already counted, so 0 and -1 both count 1, and 2 counts 3, which makes row 3
    // show 300 / 4 = 75. The same rule gives 8 for a finished calendar, while -7 still counts 7.
    const Case cases[] = {
        {0, "a fresh save", {O, N, N, N, N, N, N}, 1, oneGift},
        {-1, "day 0 taken today", {T, N, N, N, N, N, N}, 1, oneGift},
        {2, "two taken, day 2 open", {T, T, O, N, N, N, N}, 3, {100, 100, 100, 75, 60, 50, 42}},
        {-7, "the last taken today", allTaken, 7, full},
        {7, "all seven taken", allTaken, 8, full},
        // Damaged saves read as a finished calendar, without overflowing the bar's product.
        {INT_MAX, "a huge count", allTaken, 8, full},
        {INT_MIN, "a huge negative count", allTaken, 8, full},
    };
    for (const Case& c : cases) {
        for (int day = 0; day < logingift::DAY_COUNT; ++day) {
            EXPECT_EQ(logingift::rowState(c.v, day), c.states[day]) << c.what << ", day " << day;
            EXPECT_EQ(logingift::countText(c.v, day),
                      std::to_string(c.counted) + "/" + std::to_string(day + 1))
                << c.what << ", day " << day;
            EXPECT_EQ(logingift::barPercent(c.v, day), c.bars[day]) << c.what << ", day " << day;
        }
        // Negative values must wait for the day change and 7 has nothing left, so just 0 to 6
        // allow a take.
        EXPECT_EQ(logingift::canTake(c.v), c.v >= 0 && c.v < 7) << c.what;
    }
    EXPECT_EQ(logingift::countText(2, 4), "3/5");
}

class LoginGift : public PanelTest {
protected:
    // Marks the save as last played today, so that a later load without moving the clock is no day
    // change. The second load in the week test depends on this.
    LoginGift() {
        SaveData::_lastDay = today();
        SaveData::_stageIndex = 3;
    }

    static int today() { return getLocalTime() / DAY; }

    // Days later, the game loads again: the day change runs, then the player opens the panel.
    void loadDaysLater(int days) {
        // The order matters: the clock moves first so that the reload meets the new date, and the
        // panel is shown last so that its rows are drawn from the progress the reload left. Zero
        // days repeats the load on the same day.
        app.clock().advanceSeconds(static_cast<double>(days) * DAY);
        GV::reloadDailyData();
        gift.show();
    }

    // Rows are numbered from zero, like the saved progress. The helpers below search inside one
    // row because the same child names occur in every row.
    Node* row(int day) const { return kt::findChild(root, "day_" + std::to_string(day)); }
    eng::ui::Button* takeButton(int day) const {
        return nodeOf<eng::ui::Button>(row(day), "Button_2");
    }
    std::string countText(int day) const { return textOf(row(day), "Text_2"); }
    float bar(int day) const {
        return nodeOf<eng::ui::LoadingBar>(row(day), "LoadingBar_1")->getPercent();
    }
    // "enabled", or the picture a disabled button shows.
    std::string picture(int day) const {
        eng::ui::Button* button = takeButton(day);
        const eng::ui::Picture& shown = button->getShownPicture();
        // A picture that could not be found fails here with its name, even when the caller's
        // comparison of names would pass.
        EXPECT_FALSE(shown.isMissing()) << shown.getName();
        return button->isEnabled() ? "enabled" : shown.getName();
    }

    // A tap on today's row, served by the next run.
    void take(int day) {
        // The tap merely records the row; the frame after it makes the panel pay the gift and
        // redraw.
        tapOn(takeButton(day));
        frame({&gift});
    }

    // Must stay above the panel, whose initializer uses it, because members are initialized in the
    // order of their declaration.
    Node* root = layoutNode("Ui_gift_7day");
    MyLoginGift gift{root};
};

TEST_F(LoginGift, AFreshSaveOpensRowZeroOnly) {
    gift.show();
    ASSERT_TRUE(gift.isShowing());
    EXPECT_EQ(picture(0), "enabled");
    for (int day = 1; day < 7; ++day) EXPECT_EQ(picture(day), "menu_button_67.png") << day;
    EXPECT_EQ(countText(0), "1/1");
    EXPECT_FLOAT_EQ(bar(0), 100);
    // Row 3 needs four gifts and today's open one counts, so it stands at 1 of 4, or 25 percent.
    EXPECT_EQ(countText(3), "1/4");
    EXPECT_FLOAT_EQ(bar(3), 25);

    // Rows not yet due take no taps.
    tapOn(takeButton(1));
    // The frame is needed for the check to mean anything: a press that was wrongly recorded would
    // be paid here.
    frame({&gift});
    EXPECT_EQ(SaveData::_loginGiftGetCount, 0);
    EXPECT_EQ(SaveData::_diamond, 0);
}

TEST_F(LoginGift, AWeekOfGiftsOverSkippedDaysPaysEachOnceInOrder) {
    struct Expected {
        int skippedDays;  // calendar days passed since the last gift
        std::vector<std::string> popUps;
    };
    // The gaps of 4, 2 and 30 days show that progress follows gifts taken, not days passed.
    // Diamonds pop up before gems, and a single gem carries no count in its text.
    const Expected week[] = {
        {0, {"diamond.png 钻石x50 @90,1224", "gem_05_01.png 1级绿宝石 @195,68"}},
        {1, {"diamond.png 钻石x50 @90,1224", "gem_05_01.png 1级绿宝石x2 @195,68"}},
        {4, {"diamond.png 钻石x100 @90,1224", "gem_05_02.png 2级绿宝石 @195,68"}},
        {1, {"diamond.png 钻石x100 @90,1224", "gem_05_02.png 2级绿宝石 @195,68"}},
        {2, {"diamond.png 钻石x150 @90,1224", "gem_05_02.png 2级绿宝石x2 @195,68"}},
        {30, {"diamond.png 钻石x150 @90,1224", "gem_05_02.png 2级绿宝石x3 @195,68"}},
        {1, {"diamond.png 钻石x300 @90,1224", "gem_05_03.png 3级绿宝石 @195,68"}},
    };
    gift.show();
    int diamonds = 0;
    // Indexed by gem level from 1 to 3; slot 0 stays unused.
    int gems[4] = {};
    for (int day = 0; day < 7; ++day) {
        SCOPED_TRACE("gift " + std::to_string(day));
        if (week[day].skippedDays > 0) loadDaysLater(week[day].skippedDays);
        // The day change turns the complement left by the last gift into the next index: after
        // gift 0 the save holds -1, and the next load makes it 1.
        EXPECT_EQ(SaveData::_loginGiftGetCount, day) << "a skipped day loses nothing";
        EXPECT_EQ(picture(day), "enabled");
        if (day > 0) {
            EXPECT_EQ(picture(day - 1), "menu_button_66.png");
        }
        if (day < 6) {
            EXPECT_EQ(picture(day + 1), "menu_button_67.png");
        }

        // Cleared so that a set flag afterwards can come only from this take.
        SaveData::_save = false;
        take(day);
        const logingift::Gift& g = logingift::GIFTS[day];
        diamonds += g.diamonds;
        gems[g.gemLevel] += g.gemCount;
        EXPECT_EQ(SaveData::_loginGiftGetCount, ~day);
        EXPECT_TRUE(SaveData::_save);
        EXPECT_EQ(SaveData::_diamond, diamonds);
        for (int level = 1; level <= 3; ++level) EXPECT_EQ(greenGems(level), gems[level]);
        EXPECT_EQ(drainRewards(), week[day].popUps);
        EXPECT_EQ(picture(day), "menu_button_66.png") << "taken today";

        // A second tap, or a second load on the same day, gives nothing more.
        take(day);
        loadDaysLater(0);
        take(day);
        EXPECT_EQ(SaveData::_loginGiftGetCount, ~day);
        EXPECT_EQ(SaveData::_diamond, diamonds);
        EXPECT_TRUE(drainRewards().empty());
    }
    // 50 + 50 + 100 + 100 + 150 + 150 + 300 = 900.
    EXPECT_EQ(diamonds, 900);

    loadDaysLater(1);
    EXPECT_EQ(SaveData::_loginGiftGetCount, 7);
    for (int day = 0; day < 7; ++day) {
        EXPECT_EQ(picture(day), "menu_button_66.png") << day;
        // The text is not capped as the bar is: row 0 reads 8/1 while its bar stays at 100.
        EXPECT_EQ(countText(day), "8/" + std::to_string(day + 1));
        EXPECT_FLOAT_EQ(bar(day), 100);
    }
    loadDaysLater(3);
    EXPECT_EQ(SaveData::_loginGiftGetCount, 7) << "the calendar is finished";
}

TEST_F(LoginGift, GemsThatWouldNotFitRefuseTheWholeGift) {
    // Day 4 gives two level-2 green gems; the stack holds at most 99.
    SaveData::_loginGiftGetCount = 4;
    // Index 1 is level 2, so this stacks 98 gems. The gift's two would make 100, one over the
    // limit.
    for (int k = 0; k < 98; ++k) GV::gemAdd(logingift::GEM_COLOR, 1, false);
    const int gemsBefore = SaveData::_gemGetCount;
    // Empties whatever the setup queued, so that the empty queue checked after the refusal speaks
    // for the gift alone.
    drainRewards();
    gift.show();

    take(4);
    EXPECT_EQ(SaveData::_loginGiftGetCount, 4) << "the day stays open";
    // The diamonds alone would have fitted, but a gift is paid whole or not at all.
    EXPECT_EQ(SaveData::_diamond, 0);
    EXPECT_EQ(greenGems(2), 98);
    EXPECT_EQ(SaveData::_gemGetCount, gemsBefore);
    EXPECT_TRUE(drainRewards().empty());
    EXPECT_EQ(MyMainMenu::_messageType, MyMessage::GEMS_FULL);
    EXPECT_EQ(picture(4), "enabled");

    // Once a gem was merged away there is room again.
    GV::gems[logingift::GEM_COLOR][1] = 97;
    take(4);
    EXPECT_EQ(SaveData::_loginGiftGetCount, ~4);
    EXPECT_EQ(SaveData::_diamond, 150);
    EXPECT_EQ(greenGems(2), 99);
}

TEST_F(LoginGift, APressWaitsForTheNextRunAndTheRowsRedrawEverySecond) {
    gift.show();
    tapOn(takeButton(0));
    EXPECT_EQ(gift.pressedRow, 0);
    EXPECT_EQ(SaveData::_diamond, 0) << "nothing is paid inside the touch";
    frame({&gift});
    EXPECT_EQ(SaveData::_diamond, 50);
    EXPECT_EQ(gift.pressedRow, MyLoginGift::NO_ROW);

    // Progress changed elsewhere (a day change while the panel is open) shows within a second.
    SaveData::_loginGiftGetCount = 1;
    // After 30 frames the old picture still stands; the 31 that follow bring the total to 61, just
    // past one second, so the redraw must have happened.
    frames(30, {&gift});
    EXPECT_EQ(picture(1), "menu_button_67.png");
    frames(31, {&gift});
    EXPECT_EQ(picture(1), "enabled");
    EXPECT_EQ(picture(0), "menu_button_66.png");

    tapOn(kt::findChild(root, "Button_1"));
    EXPECT_FALSE(gift.isShowing());
}

}  // namespace
