// Offline earnings: paid once at the first frame after a start, capped, raised by the cards.
#include <cmath>

#include "mainscreen/MainScreenFixture.h"
#include "rules/GlobalVariable.h"
#include "save/SaveData.h"
#include "toolkit/LocalTime.h"
#include "toolkit/findChild.h"

namespace {

// `paidSeconds` is the time left after the minimum and the cap, and `timeText` shows that time,
// not the time away: 72000 seconds paid as 28800 read "08:00:00".
struct OfflineCase {
    const char* name;
    int awaySeconds;
    int monthCardDay;
    bool lifelongCard;
    int paidSeconds;  // 0: nothing paid
    double factor;
    const char* timeText;
};

void PrintTo(const OfflineCase& c, std::ostream* out) {
    *out << c.name;
}

class OfflineTest : public PlayedGameTest, public testing::WithParamInterface<OfflineCase> {
protected:
    // The sum starts at hero 1, so the level given to hero 0 in the test adds nothing to the
    // expected payout.
    static double heroDps() {
        double dps = 0;
        for (int i = 1; i < rules::HERO_COUNT; ++i) dps += GlobalVariable::getHeroDps(i);
        return dps;
    }
};

TEST_P(OfflineTest, PaysTheCappedTimeAtTheCardsFactor) {
    const OfflineCase& c = GetParam();
    setHeroLevel(0, 20);
    setHeroLevel(1, 10);
    setHeroLevel(2, 4);
    SaveData::_monthCardDay = c.monthCardDay;
    SaveData::_isLifelongCardBuy = c.lifelongCard;
    enterMainScreen();
    // Set between entering and the first frame, because that frame makes the payout. The heroes'
    // damage and the gold are read before it as well, so the expected sum does not depend on the
    // payout itself.
    GlobalVariable::offlineTime = c.awaySeconds;
    const double dps = heroDps();
    ASSERT_GT(dps, 0);
    const double goldBefore = GlobalVariable::gold;
    frames(1);

    if (c.paidSeconds == 0) {
        EXPECT_EQ(GlobalVariable::gold, goldBefore);
        EXPECT_FALSE(shows(dialog("erji_0")));
        return;
    }
    EXPECT_EQ(GlobalVariable::offlineTime, 0) << "the time away is spent";
    // Every full minute pays one second's damage: 3600 seconds at factor 1.2 give 60 * 1.2 = 72
    // times `dps`. The tolerance scales with the payout, since a fixed one would not fit both
    // small and large sums.
    const double paid = dps * c.paidSeconds / 60 * c.factor;
    EXPECT_NEAR(GlobalVariable::gold, goldBefore + paid, 1e-9 * paid);
    EXPECT_TRUE(shows(dialog("erji_0")));
    for (const char* other : {"erji", "erji_1", "erji_2", "erji_3"}) {
        EXPECT_FALSE(shows(dialog(other))) << other;
    }
    EXPECT_EQ(textOf(kt::findChild(dialog("erji_0"), "Text_3")), c.timeText);
    EXPECT_EQ(textOf(kt::findChild(dialog("erji_0"), "Text_3_0")),
              GlobalVariable::doubleToString(paid) + "金币");
    EXPECT_EQ(SaveData::_lastPauseTime, std::to_string(getLocalTime()));
    EXPECT_TRUE(SaveData::_save);

    tapDialogButton("erji_0", "Button_3");
    EXPECT_FALSE(shows(node("Ui_main_second"))) << "its button closes the dialog";
}

// The edge lies between 300 and 301 seconds, and past it the whole 301 are paid, not just the
// extra second. The caps are 28800 seconds, or 43200 with a card. A month card counts only with
// days above zero, and beside a lifelong card the factor is 1.2, not a combination of both.
INSTANTIATE_TEST_SUITE_P(
    AwayTimes, OfflineTest,
    testing::Values(
        OfflineCase{"FiveMinutesIsNotEnough", 300, 0, false, 0, 0, ""},
        OfflineCase{"OneSecondMorePays", 301, 0, false, 301, 1.0, "00:05:01 （最长8小时），"},
        OfflineCase{"TwentyHoursPayEight", 72000, 0, false, 28800, 1.0, "08:00:00 （最长8小时），"},
        OfflineCase{"MonthCardPaysTwelve", 72000, 5, false, 43200, 1.1,
                    "12:00:00 （最长12小时），"},
        OfflineCase{"LifelongCardWins", 72000, 5, true, 43200, 1.2, "12:00:00 （最长12小时），"},
        OfflineCase{"LifelongCardAlone", 3600, 0, true, 3600, 1.2, "01:00:00 （最长12小时），"},
        OfflineCase{"SpentMonthCardCountsForNothing", 72000, 0, false, 28800, 1.0,
                    "08:00:00 （最长8小时），"},
        OfflineCase{"OverdueMonthCardCountsForNothing", 72000, -3, false, 28800, 1.0,
                    "08:00:00 （最长8小时），"}),
    [](const testing::TestParamInfo<OfflineCase>& info) { return info.param.name; });

TEST_F(PlayedGameTest, NoHeroHiredMeansNoEarningsButTheTimeIsSpent) {
    enterMainScreen();
    GlobalVariable::offlineTime = 5000;
    // With no damage there is nothing to pay, but the time is still set to zero, so a hero hired
    // later cannot collect it.
    frames(1);
    EXPECT_EQ(GlobalVariable::gold, 0);
    EXPECT_EQ(GlobalVariable::offlineTime, 0);
    EXPECT_FALSE(shows(node("Ui_main_second")));
}

// The game killed after a payout (no pause stamps the time) and started again a minute later
// pays nothing more; with "0" stored at the payout it would pay eight hours again.
TEST_F(PlayedGameTest, AStartAfterACrashPaysNothingMore) {
    setHeroLevel(1, 10);
    enterMainScreen();
    GlobalVariable::offlineTime = 72000;
    frames(1);
    ASSERT_TRUE(shows(dialog("erji_0")));
    tapDialogButton("erji_0", "Button_3");
    frames(60);
    const double gold = GlobalVariable::gold;

    // About a minute has passed on the clock since the payout, which is under the 300 seconds that
    // earn anything.
    restartGame(60);
    EXPECT_LE(GlobalVariable::offlineTime, 300);
    frames(1);
    EXPECT_FALSE(shows(dialog("erji_0")));
    // A second payout of eight hours would add 28800 / 60 = 480 times the heroes' damage, far
    // above this margin of one.
    EXPECT_LT(GlobalVariable::gold, gold + 1) << "no second payout";
}

}  // namespace
