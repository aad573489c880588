// A saved game played by the real runner through the gem panel, the leaderboard, the shop and
// the nickname panel: every change is in the store when the game starts again.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "runner/RunnerFixture.h"
#include "save/SaveData.h"
#include "save/SaveRecord.h"
#include "support/tutorial.h"

namespace {

constexpr int DAY = 86400;
// A reward pop-up covers the middle of the screen for 3.5 s.
const std::string kAfterPopUp = "wait 4\n";
// A finger drawn up a list, which shows its lower rows.
const std::string kScrollDown =
    "press 360 300\nmove 360 600\nmove 360 900\nmove 360 1000\n"
    "release 360 1000\nwait 2\n";

class RankShopGemScenario : public RunnerScenario {
protected:
    // Stage 101, past the tutorial, 30000 diamonds, one level-1 yellow gem held, a name given.
    static SaveRecord savedGame() {
        SaveData::setRecord(SaveRecord{});
        markTutorialDone();
        SaveData::_isFirstInit = false;
        SaveData::_stageIndex = 100;
        SaveData::_diamond = 30000;
        SaveData::_topaz = "01";
        SaveData::_nickname = "老玩家";
        SaveData::_headIndex = 2;
        const long localStart = kStart + 28800;
        SaveData::_startDay = static_cast<int>(localStart / DAY) - 3;
        SaveData::_lastDay = static_cast<int>(localStart / DAY);
        SaveData::_lastPauseTime = std::to_string(localStart);
        return SaveData::record();
    }
};

TEST_F(RankShopGemScenario, EveryChangeIsThereAfterARestart) {
    storeRecord(savedGame());

    std::string script = kToTheMainScreen;
    // Gems (tab 1): the held gem, first cell of the bag, dragged onto slot 0.
    script +=
        "tap-node menu_button_1\nwait 0.5\npress 104 468\nmove 150 600\nmove 255 853\n"
        "release 255 853\nwait 0.5\ntap-node menu_button_1\nwait 0.5\n";
    // Rank (tab 4): a player above ours is visited, which opens the shop.
    script += "tap-node menu_button_4\nwait 0.5\ndump\n" + kScrollDown +
              "tap-node Ui_rank/rank_0_10/visit\nwait 0.5\ndump\n";
    // Shop: gold, ten gem essences, and (further down) ten level-4 yellow gems.
    script += "tap-node Ui_shop/Image_12_0/Button_1\n" + kAfterPopUp +
              "tap-node Ui_shop/Image_12_1/Button_1_1\n" + kAfterPopUp + kScrollDown +
              "tap-node Ui_shop/Image_12_7/Button_1_1\n" + kAfterPopUp +
              "tap-node Ui_shop/close\nwait 0.5\n";
    // Nickname: a rename and another head, for 100 diamonds.
    script +=
        "tap-node Ui_main/Button_4\nwait 0.5\ntap-node Ui_signin/FileNode_1_4/button_touch\n"
        "tap-node Ui_signin/TextField_1\ntext 二号\ntap-node Ui_signin/Button_3\nwait 0.5\n"
        "dump\nexit\n";

    const RunResult played = play(script, kStart);
    ASSERT_EQ(played.exitCode, 0) << played.errors;
    ASSERT_EQ(played.dumps.size(), 3u);
    EXPECT_EQ(played.dumps[0]["panels"], nlohmann::json::array({"Ui_rank"}));
    EXPECT_EQ(played.dumps[1]["panels"], nlohmann::json::array({"Ui_shop"})) << "the visit";
    EXPECT_EQ(played.dumps[2]["panels"], nlohmann::json::array()) << "every panel was closed";

    // 30000 - 500 (gold) - 2700 (essence) - 25200 (yellow gems) - 100 (rename).
    const nlohmann::json expected = {
        {"_diamond", 1500},          {"_totalDiamondConsume", 28500},
        {"_gemSlot_00", 0},      // the level-1 yellow gem
        {"_topaz", "00000010"},  // ten of level 4 held, the level-1 one placed
        {"_gemCount", 10},           {"_dailyProgress_04", 1},  // gold bought today
        {"_nickname", "老玩家二号"}, {"_headIndex", 4},
    };
    auto expectFields = [&expected](const nlohmann::json& saved, const char* when) {
        for (const auto& [field, value] : expected.items()) {
            EXPECT_EQ(saved[field], value) << field << " " << when;
        }
    };
    expectFields(played.dumps[2]["saveData"], "after playing");
    const double gold = played.dumps[2]["counters"]["gold"].get<double>();
    EXPECT_GE(gold, 500000) << "the shop's gold";

    const RunResult again = play(std::string(kToTheMainScreen) + "dump\nexit\n", kStart + 600);
    ASSERT_EQ(again.exitCode, 0) << again.errors;
    ASSERT_EQ(again.dumps.size(), 1u);
    expectFields(again.dumps[0]["saveData"], "after the restart");
    EXPECT_GE(again.dumps[0]["counters"]["gold"].get<double>(), gold);
}

}  // namespace
