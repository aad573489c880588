// The whole game through the headless runner, as separate processes sharing one data folder:
// start-up, taps, save, pause, a killed run and a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "runner/RunnerFixture.h"
#include "save/SaveData.h"
#include "support/tutorial.h"

namespace {

namespace fs = std::filesystem;

TEST_F(RunnerScenario, StartUpTapsAndARestartKeepTheProgress) {
    std::string script =
        std::string("wait 0.1\ndump\nwait 3.1\ndump\ntap 140 180\nwait 15.5\ndump\n") +
        "tap-node Button_1\nwait 0.5\ndump\n";
    for (int i = 0; i < 40; ++i) script += "tap 360 640\nwait 0.25\n";
    script += "wait 3\ndump\nexit\n";
    const RunResult first = play(script, kStart);
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    ASSERT_EQ(first.dumps.size(), 5u);
    EXPECT_EQ(first.dumps[0]["scene"], "LogoMenu");
    EXPECT_EQ(first.dumps[1]["scene"], "MyMusic");
    EXPECT_EQ(first.dumps[2]["scene"], "MyOpen");
    EXPECT_EQ(first.dumps[3]["scene"], "MyMainMenu");
    const auto& played = first.dumps[4];
    EXPECT_GT(played["counters"]["hitCount"].get<double>(), 40);
    EXPECT_GT(played["counters"]["killCount"].get<double>(), 0);
    const double gold = played["counters"]["gold"].get<double>();
    EXPECT_GT(gold, 0);
    // The first waves (two monsters of 5 hit points) fall to 40 taps and the automatic hits.
    ASSERT_TRUE(played.contains("battle"));
    const int stage = played["battle"]["stage"].get<int>();
    EXPECT_GE(stage * 5 + played["battle"]["wave"].get<int>(), 2);
    EXPECT_EQ(played["battle"]["stage"], played["saveData"]["_stageIndex"]);
    EXPECT_EQ(played["battle"]["wave"], played["saveData"]["_waveIndex"]);
    // The tutorial's first overlay points at the level-up tab once the first wave is down.
    EXPECT_EQ(played["panels"], nlohmann::json::array({"help"}));

    const RunResult second = play(std::string(kToTheMainScreen) + "dump\n", kStart + 1000);
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    ASSERT_EQ(second.dumps.size(), 1u);
    const auto& restarted = second.dumps[0];
    EXPECT_EQ(restarted["scene"], "MyMainMenu");
    EXPECT_DOUBLE_EQ(restarted["counters"]["gold"].get<double>(), gold);
    EXPECT_EQ(restarted["saveData"]["_isFirstInit"], false);
    // The first run's time was added to the play time when it exited.
    EXPECT_GE(restarted["saveData"]["_playTime"].get<int>(), 25);
}

TEST_F(RunnerScenario, ARunKilledInTheBackgroundKeepsWhatThePauseStored) {
    // No "exit": the process ends as if the phone killed it in the background.
    const RunResult first =
        play(std::string(kToTheMainScreen) + "wait 10\npause\nwait 3\ndump\n", kStart);
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    ASSERT_EQ(first.dumps.size(), 1u);
    const auto& paused = first.dumps[0];
    const int runTime = paused["saveData"]["_tempPlayTime"].get<int>();
    EXPECT_GE(runTime, 25);
    // The pause is stamped by its worker within a second, about 29 s of clock time after the
    // start (local time is Unix time plus eight hours).
    const long pausedAt = std::stol(paused["saveData"]["_lastPauseTime"].get<std::string>());
    EXPECT_GE(pausedAt, kStart + 28800 + 29);
    EXPECT_LE(pausedAt, kStart + 28800 + 31);

    const RunResult second = play(std::string(kToTheMainScreen) + "dump\n", kStart + 5000);
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    ASSERT_EQ(second.dumps.size(), 1u);
    const auto& restarted = second.dumps[0];
    EXPECT_EQ(restarted["saveData"]["_tempPlayTime"], 0);
    EXPECT_GE(restarted["saveData"]["_playTime"].get<int>(), runTime);
}

// A daily task and an online reward taken, the game sent to the background and closed there;
// the next start finds both rewards paid once and only the time played as play time.
TEST_F(RunnerScenario, RewardsTakenBeforeAnExitInTheBackgroundAreThereAfterARestart) {
    SaveData::setRecord(SaveRecord{});
    markTutorialDone();
    SaveData::_lastDay = static_cast<int>((kStart + 28800) / 86400);
    SaveData::_lastPauseTime = std::to_string(kStart + 28800);  // no offline earnings
    SaveData::_playTime = 1790;  // ten seconds short of the first online reward
    SaveData::_dailyProgress_03 = 10;
    storeRecord(SaveData::record());
    // Row 2 of the daily tasks and row 0 of the online rewards, where the layout puts their
    // buttons.
    const std::string script = std::string(kToTheMainScreen) +
                               "tap-node Button_5_4\nwait 0.5\ntap 557 550\nwait 0.5\n"
                               "tap-node Button_6\nwait 4\n"
                               "tap-node Button_5_6\nwait 0.5\ntap 557 890\nwait 0.5\n"
                               "dump\npause\nwait 100\nexit\n";
    const RunResult first = play(script, kStart);
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    ASSERT_EQ(first.dumps.size(), 1u);
    const auto& taken = first.dumps[0]["saveData"];
    EXPECT_EQ(taken["_gemCount"], 2);
    EXPECT_EQ(taken["_dailyProgress_03"], -1);
    EXPECT_EQ(taken["_diamond"], 50);
    EXPECT_EQ(taken["_onlineGiftGetCount"], 1);

    const RunResult second = play(std::string(kToTheMainScreen) + "dump\n", kStart + 1000);
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    ASSERT_EQ(second.dumps.size(), 1u);
    const auto& restarted = second.dumps[0]["saveData"];
    EXPECT_EQ(restarted["_gemCount"], 2);
    EXPECT_EQ(restarted["_dailyProgress_03"], -1);
    EXPECT_EQ(restarted["_diamond"], 50);
    EXPECT_EQ(restarted["_onlineGiftGetCount"], 1);
    // About 22 s were played before the pause; the 100 s in the background are not play.
    const int playTime = restarted["_playTime"].get<int>();
    EXPECT_GE(playTime, 1790 + 15);
    EXPECT_LE(playTime, 1790 + 30);
}

TEST_F(RunnerScenario, ABadScriptLineIsNamedAndNothingRuns) {
    // The whole script is read before its first line runs: not even the dump comes out.
    const RunResult run = play("dump\nwait 1\ntap 1\n", kStart);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.errors.find("line 3: tap takes two numbers"), std::string::npos) << run.errors;
    EXPECT_TRUE(run.dumps.empty());
    EXPECT_FALSE(fs::exists(dir_ / "data"));
}

TEST_F(RunnerScenario, TapNodeNamesANodeThatIsNotThere) {
    const RunResult run = play("wait 0.5\ntap-node Button_nowhere\ndump\n", kStart);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("no visible node named \"Button_nowhere\""), std::string::npos)
        << run.errors;
    EXPECT_TRUE(run.dumps.empty());
}

TEST_F(RunnerScenario, TapNodeNamesTheFirstNameOfAPathNotFound) {
    const RunResult run = play("wait 0.5\ntap-node Ui_shop/Image_12_1/Button_1_0\ndump\n", kStart);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("no visible node named \"Ui_shop\" in "
                              "\"Ui_shop/Image_12_1/Button_1_0\""),
              std::string::npos)
        << run.errors;
}

TEST_F(RunnerScenario, WaitForPlaysOnUntilTheNodeShowsOrSaysItDidNot) {
    // The opening screen's button shows once the loading screen is done, well within 30 s.
    const RunResult shown =
        play("wait 3.2\ntap 140 180\nwait-for Button_1 30\ntap-node Button_1\ndump\n", kStart);
    EXPECT_EQ(shown.exitCode, 0) << shown.errors;
    ASSERT_EQ(shown.dumps.size(), 1u);
    EXPECT_EQ(shown.dumps[0]["scene"], "MyMainMenu");

    const RunResult missing = play("wait-for Button_nowhere 2\ndump\n", kStart);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.errors.find("no visible node named \"Button_nowhere\" within 2 s"),
              std::string::npos)
        << missing.errors;
    EXPECT_TRUE(missing.dumps.empty());
}

}  // namespace
