// A saved game played through the six reward panels (achievements, quests, login gift, cards,
// daily tasks, online rewards) by the real runner: every reward taken is in the store when the
// game starts again, and the next day's start changes what a day changes.
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/layout/content_check.h"
#include "headless/headless_app.h"
#include "runner/RunnerFixture.h"
#include "save/SaveData.h"
#include "save/SaveRecord.h"
#include "scenes/PreloadLists.h"
#include "support/nodes.h"
#include "support/tutorial.h"

namespace {

constexpr int DAY = 86400;
// A reward pop-up waits 3 s and flies for 0.5 s; it covers the middle of the screen meanwhile,
// so the script waits for the queue to drain before the next tap there.
const std::string kAfterOnePopUp = "wait 4\n";
const std::string kAfterTwoPopUps = "wait 8\n";

class RewardPanelsScenario : public RunnerScenario {
protected:
    // Taps the centre of a node of the main layout, named by its path ("Ui_cards/yueka/Button_2"):
    // the panels repeat their button names, so the runner's tap-node could not tell them apart.
    std::string tapOn(const std::string& path) {
        eng::Node* node = layout.findNode(path);
        EXPECT_NE(node, nullptr) << path;
        if (!node) return "";
        const eng::Rect box = worldRect(node);
        char line[64];
        std::snprintf(line, sizeof line, "tap %.1f %.1f\n", box.origin.x + box.size.width / 2,
                      box.origin.y + box.size.height / 2);
        return line;
    }

    // Stage 6, past the tutorial, 10000 diamonds, three login gifts taken on earlier days, and
    // 29 minutes 50 seconds of play today.
    static SaveRecord savedGame() {
        SaveData::setRecord(SaveRecord{});
        markTutorialDone();
        SaveData::_isFirstInit = false;
        SaveData::_stageIndex = 5;
        SaveData::_heroLv_00 = 30;
        SaveData::_diamond = 10000;
        SaveData::_loginGiftGetCount = 3;
        SaveData::_playTime = 1790;
        // Paused at the start of the first run, on the game's clock: no day change, no offline
        // earnings.
        const long localStart = kStart + 28800;
        SaveData::_lastDay = static_cast<int>(localStart / DAY);
        SaveData::_lastPauseTime = std::to_string(localStart);
        return SaveData::record();
    }

    // The main layout with every sheet the game preloads, so each node has its real size.
    static eng::layout::LayoutContent loadMainLayout(eng::headless::HeadlessApp& app) {
        for (const std::string& sheet : preload::sheets()) {
            app.director().getSpriteFrameCache().addSpriteFramesWithFile(sheet);
        }
        return eng::layout::LayoutContent("Scene_main.csb");
    }

    eng::headless::HeadlessApp app{{SOLVARN_ASSETS_DIR}};
    eng::layout::LayoutContent layout = loadMainLayout(app);
};

TEST_F(RewardPanelsScenario, EveryRewardTakenIsThereAfterARestart) {
    ASSERT_TRUE(layout.isLoaded());
    storeRecord(savedGame());

    std::string script = kToTheMainScreen;
    // Achievements (tab 3): the main hero's 31 levels reach kind 0's first tier, the only
    // claimable kind, so it stands in the first row.
    script += "tap-node menu_button_3\nwait 0.5\n" + tapOn("Ui_success/success_0/get") +
              "wait 0.5\n" + tapOn("Ui_success/close") + "wait 0.5\n";
    // Quests (tab 2): stage 6 reaches the first quest's target (500 gold, a level-1 yellow and
    // a level-1 green gem).
    script += "tap-node menu_button_2\nwait 0.5\n" + tapOn("Ui_mission/dikuang/Button_1") +
              kAfterTwoPopUps + tapOn("Ui_mission/close") + "wait 0.5\n";
    // Login gift: the fourth day's gift (100 diamonds, a level-2 green gem).
    script += "tap-node Button_5_7\nwait 0.5\n" + tapOn("Ui_gift_7day/day_3/Button_2") +
              kAfterTwoPopUps + tapOn("Ui_gift_7day/Button_1") + "wait 0.5\n";
    // Cards: both bought, and today's diamonds of each taken.
    for (const char* page : {"yueka", "zhongshenka"}) {
        const std::string at = std::string("Ui_cards/") + page + "/";
        script += std::string("tap-node ") +
                  (page == std::string("yueka") ? "Button_5_2" : "Button_5_1") + "\nwait 0.5\n" +
                  tapOn(at + "Button_2") + kAfterOnePopUp + tapOn(at + "Button_2_0") +
                  kAfterOnePopUp + tapOn(at + "Button_1") + "wait 0.5\n";
    }
    // Daily tasks: holding the cards finishes rows 0 and 1 at once.
    script += "tap-node Button_5_4\nwait 1.5\n" + tapOn("Ui_daily/Image_14_0/Button_1") +
              kAfterOnePopUp + tapOn("Ui_daily/Image_14_1/Button_1") + kAfterOnePopUp +
              tapOn("Ui_daily/Button_6") + "wait 0.5\n";
    // Online rewards: half an hour of play today has passed by now.
    script += "tap-node Button_5_6\nwait 1.5\n" + tapOn("Ui_online/Image_14_0/Button_1") +
              kAfterOnePopUp + tapOn("Ui_online/Button_6") + "wait 0.5\ndump\nexit\n";

    const RunResult played = play(script, kStart);
    ASSERT_EQ(played.exitCode, 0) << played.errors;
    ASSERT_EQ(played.dumps.size(), 1u);
    EXPECT_EQ(played.dumps[0]["panels"], nlohmann::json::array()) << "every panel was closed";

    // 10000 + 100 (gift) - 2000 + 120 (month card) - 8000 + 150 (lifelong card) + 50 (online).
    const nlohmann::json expected = {
        {"_loginGiftGetCount", ~3},
        {"_diamond", 420},
        {"_totalDiamondConsume", 10000},
        {"_monthCardDay", 30},
        {"_isMonthCardGet", true},
        {"_isLifelongCardBuy", true},
        {"_isLifelongCardGet", true},
        {"_dailyProgress_00", -1},
        {"_dailyProgress_01", -1},
        {"_gemCount", 9},
        {"_onlineGiftGetCount", 1},
        {"_achievementGetCount_00", 1},
        {"_clearQuestCount", 1},
        {"_topaz", "01"},
        {"_emerald", "0101"},  // level 1 from the quest, level 2 from the gift
        {"_gemGetCount", 3},
    };
    auto expectFields = [](const nlohmann::json& saved, const nlohmann::json& fields,
                           const char* when) {
        for (const auto& [field, value] : fields.items()) {
            EXPECT_EQ(saved[field], value) << field << " " << when;
        }
    };
    const nlohmann::json& saved = played.dumps[0]["saveData"];
    expectFields(saved, expected, "after playing");
    EXPECT_GE(played.dumps[0]["counters"]["gold"].get<double>(), 500) << "the quest's gold";

    const RunResult sameDay = play(std::string(kToTheMainScreen) + "dump\nexit\n", kStart + 3600);
    ASSERT_EQ(sameDay.exitCode, 0) << sameDay.errors;
    ASSERT_EQ(sameDay.dumps.size(), 1u);
    expectFields(sameDay.dumps[0]["saveData"], expected, "after a restart the same day");
    // The counters are stored as text, to the digits their format keeps.
    const double gold = played.dumps[0]["counters"]["gold"].get<double>();
    EXPECT_NEAR(sameDay.dumps[0]["counters"]["gold"].get<double>(), gold, gold * 1e-9);

    // The next day's start: the next gift is due, the month card has a day less, today's card
    // diamonds, daily tasks and online rewards are there to take again.
    const RunResult nextDay = play(std::string(kToTheMainScreen) + "dump\nexit\n", kStart + DAY);
    ASSERT_EQ(nextDay.exitCode, 0) << nextDay.errors;
    ASSERT_EQ(nextDay.dumps.size(), 1u);
    expectFields(nextDay.dumps[0]["saveData"],
                 {{"_loginGiftGetCount", 4},
                  {"_diamond", 420},
                  {"_monthCardDay", 29},
                  {"_isMonthCardGet", false},
                  {"_isLifelongCardBuy", true},
                  {"_isLifelongCardGet", false},
                  {"_dailyProgress_00", 0},
                  {"_dailyProgress_01", 0},
                  {"_gemCount", 9},
                  {"_onlineGiftGetCount", 0}},
                 "the next day");
}

}  // namespace
