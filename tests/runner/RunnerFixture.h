#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "save/SaveRecord.h"

// What one run of the headless runner printed and how it ended.
struct RunResult {
    int exitCode = -1;
    std::vector<nlohmann::json> dumps;  // one per "dump" line of the script
    std::string errors;
};

// Runs the real runner program as separate processes sharing one data folder, the way a phone
// starts the game again and again over the same store.
class RunnerScenario : public ::testing::Test {
protected:
    static constexpr long kStart = 1700000000;
    // The start-up path: the logo for 3 s, the sound prompt answered yes, loading for 15 s, the
    // opening screen's button.
    static constexpr const char* kToTheMainScreen =
        "wait 3.2\n"
        "tap 140 180\n"
        "wait 15.5\n"
        "tap-node Button_1\n"
        "wait 0.5\n";

    void SetUp() override;
    void TearDown() override;

    RunResult play(const std::string& script, long startTime);
    // A record in the data folder's store, as an earlier run left it.
    void storeRecord(const SaveRecord& record);

    std::filesystem::path dir_;
};
