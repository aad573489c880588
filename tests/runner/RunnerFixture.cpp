/*
 * Starts the headless program through the shell on a scratch folder and turns its output into a
 * RunResult. Runs within one test share the data folder, so a later play() finds what an earlier
 * one or storeRecord() left.
 */
#include "runner/RunnerFixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "engine/key_value_store.h"
#include "save/SaveData.h"
#include "sqlite/sqlite_store.h"

namespace fs = std::filesystem;

void RunnerScenario::SetUp() {
    // Process id and test name keep test processes running side by side out of each other's
    // folders.
    dir_ = fs::temp_directory_path() /
           ("solvarn-runner-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
}

void RunnerScenario::TearDown() {
    fs::remove_all(dir_);
}

RunResult RunnerScenario::play(const std::string& script, long startTime) {
    const fs::path scriptFile = dir_ / "script.txt";
    // The temporary stream closes at the end of this statement, so the script is fully written
    // before the program starts.
    std::ofstream(scriptFile) << script;
    const fs::path errFile = dir_ / "stderr.txt";
    const std::string command = std::string(SOLVARN_TEST_BINARY_DIR) +
                                "/apps/solvarn-headless --data-dir " + (dir_ / "data").string() +
                                " --start-time " + std::to_string(startTime) + " --script " +
                                scriptFile.string() + " 2>" + errFile.string();
    RunResult run;
    FILE* out = ::popen(command.c_str(), "r");
    if (!out) return run;
    std::string line;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, out)) {
        // fgets returns at most 4095 characters, so a long dump arrives in pieces and is parsed
        // only once its newline is there.
        line += buffer;
        if (!line.empty() && line.back() == '\n') {
            run.dumps.push_back(nlohmann::json::parse(line));
            line.clear();
        }
    }
    // pclose waits for the command to end, so the error file is complete when read below.
    const int status = ::pclose(out);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    run.errors.assign(std::istreambuf_iterator<char>(err), {});
    return run;
}

void RunnerScenario::storeRecord(const SaveRecord& record) {
    fs::create_directories(dir_ / "data");
    std::string text = saverecord::encode(record);
    saverecord::textStep(text, SaveData::textStepKey());
    eng::SqliteStore store(eng::storeFileIn((dir_ / "data").string()));
    ASSERT_TRUE(store.set(SaveData::kSaveKey, text));
}
