// A game that keeps saving is killed at random moments; every restart must find a whole
// record holding at least every save that had completed.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "SaveFixture.h"
#include "sqlite/sqlite_store.h"

extern char** environ;

namespace {

constexpr const char* kChildDirVariable = "SOLVARN_CRASH_CHILD_DIR";
constexpr const char* kChildPipeVariable = "SOLVARN_CRASH_CHILD_FD";

// The save counter lives in three fields that must always agree in a whole record.
void setCounter(int counter) {
    std::lock_guard lock(SaveData::storeLock());
    SaveData::_diamond = counter;
    SaveData::_gold = std::to_string(counter);
    SaveData::_nickname = "玩家" + std::to_string(counter % 1000);
    SaveData::_save = true;
}

bool counterAgrees(const SaveRecord& r) {
    return r._gold == std::to_string(r._diamond) &&
           r._nickname == "玩家" + std::to_string(r._diamond % 1000);
}

// Run only as the child of CrashTest: saves forever, reporting each completed save's counter.
TEST(CrashChild, KeepsSaving) {
    const char* dir = std::getenv(kChildDirVariable);
    const char* pipe = std::getenv(kChildPipeVariable);
    if (!dir || !pipe) GTEST_SKIP() << "started by CrashTest only";
    const int fd = std::atoi(pipe);
    eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
    eng::setStore(std::make_shared<eng::SqliteStore>(eng::storeFileIn(dir)));
    SaveData::init();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int counter = SaveData::_diamond + 1; std::chrono::steady_clock::now() < deadline;
         ++counter) {
        setCounter(counter);
        if (SaveData::save() && write(fd, &counter, sizeof counter) != sizeof counter) break;
    }
}

// Reads the counters the child reported until it is gone; the last one seen.
int drainCounters(int fd, int last) {
    int counter = 0;
    while (read(fd, &counter, sizeof counter) == sizeof counter) last = counter;
    return last;
}

bool waitReadable(int fd, int milliseconds) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, milliseconds) == 1;
}

TEST(CrashTest, KillsAtRandomMomentsLoseNothing) {
    char pattern[] = "/tmp/solvarn-crash-XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    const std::string dir = pattern;
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> afterFirstSave(0, 25);  // milliseconds
    std::uniform_int_distribution<int> percent(0, 99);

    int lastCompleted = 0;
    for (int run = 0; run < 50; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        int fds[2];
        ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);  // the pipe as fd 3
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        std::string filter = "--gtest_filter=CrashChild.KeepsSaving";
        char* argv[] = {const_cast<char*>("/proc/self/exe"), filter.data(), nullptr};
        std::vector<std::string> environment;
        for (char** e = environ; *e; ++e) environment.emplace_back(*e);
        environment.push_back(std::string(kChildDirVariable) + "=" + dir);
        environment.push_back(std::string(kChildPipeVariable) + "=3");
        std::vector<char*> envp;
        for (auto& e : environment) envp.push_back(e.data());
        envp.push_back(nullptr);
        pid_t child = 0;
        ASSERT_EQ(posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv, envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);

        // Mostly while saving; now and then while it is still starting and loading.
        if (percent(random) < 85 && waitReadable(fds[0], 10000))
            std::this_thread::sleep_for(std::chrono::milliseconds(afterFirstSave(random)));
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(afterFirstSave(random) / 5));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        lastCompleted = drainCounters(fds[0], lastCompleted);
        close(fds[0]);

        eng::SqliteStore kv(eng::storeFileIn(dir));
        const auto text = kv.get(SaveData::kSaveKey);
        if (!text) {
            EXPECT_EQ(lastCompleted, 0) << "a completed save is gone";
            continue;
        }
        SaveRecord loaded;
        ASSERT_EQ(saverecord::parse(*text, loaded).status, saverecord::Status::Loaded);
        EXPECT_TRUE(counterAgrees(loaded)) << "a record of two moments";
        EXPECT_GE(loaded._diamond, lastCompleted) << "a completed save was lost";
        lastCompleted = std::max(lastCompleted, loaded._diamond);
        if (const auto previous = kv.get(SaveData::kPreviousKey)) {
            SaveRecord older;
            EXPECT_EQ(saverecord::parse(*previous, older).status, saverecord::Status::Loaded);
        }
    }
    EXPECT_GT(lastCompleted, 50);  // the kills did land while saves were going on
    std::filesystem::remove_all(dir);
}

}  // namespace
