// The drawing thread, the saver, the host's pause and resume workers and direct saves all
// share the save fields and the run clock. Runs under ThreadSanitizer in CI.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/HostNatives.h"
#include "app/RunClock.h"
#include "engine/clock.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "save/SaveData.h"
#include "save/SaveRecord.h"

namespace {

// Checks every record as it is stored: whole, and taken from one moment of the game.
class CheckingStore final : public eng::KeyValueStore {
public:
    std::optional<std::string> get(const std::string& key) override { return memory_.get(key); }
    bool setMany(const std::vector<std::pair<std::string, std::string>>& pairs) override {
        for (const auto& [key, value] : pairs) {
            if (key != SaveData::kSaveKey) continue;
            SaveRecord r;
            const bool whole = saverecord::parse(value, r).status == saverecord::Status::Loaded;
            const bool oneMoment = r._gemCount == r._diamond &&
                                   r._skillUseTime_00 == std::to_string(r._diamond) &&
                                   r._nickname == "帧" + std::to_string(r._diamond % 100);
            ++records;
            if (!whole || !oneMoment) ++torn;
            // The game's counter only grows, so records stored out of order show as a step back.
            std::lock_guard lock(orderMutex_);
            if (r._diamond < lastDiamond_) ++backwards;
            lastDiamond_ = r._diamond;
        }
        return memory_.setMany(pairs);
    }

    std::atomic<int> records{0};
    std::atomic<int> torn{0};
    std::atomic<int> backwards{0};

private:
    std::mutex orderMutex_;
    int lastDiamond_ = 0;
    eng::MemoryStore memory_;
};

class SaveThreadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
        eng::setClock(&clock());
        store = std::make_shared<CheckingStore>();
        eng::setStore(store);
    }
    void TearDown() override {
        ASSERT_TRUE(clock().settle());
        eng::setStore(nullptr);
        eng::setLogSink({});
    }
    // One clock for the whole program: the saver sleeps on it to the end.
    static eng::ManualClock& clock() {
        static auto* manual = new eng::ManualClock(1700000000LL * 1000000);
        return *manual;
    }
    int storedDiamonds() const {
        SaveRecord r;
        saverecord::parse(store->get(SaveData::kSaveKey).value_or(""), r);
        return r._diamond;
    }

    std::shared_ptr<CheckingStore> store;
};

// One frame of the drawing thread: the store lock held while the game changes fields.
void drawFrame(int frame) {
    std::lock_guard lock(SaveData::storeLock());
    SaveData::_diamond = frame;
    SaveData::_gemCount = frame;
    SaveData::_skillUseTime_00 = std::to_string(frame);
    SaveData::_nickname = "帧" + std::to_string(frame % 100);
    SaveData::_save = true;
    SaveData::_stageIndex = kt::getRunTime();
}

TEST_F(SaveThreadsTest, EveryStoredRecordIsOneMomentOfTheGame) {
    kt::init();
    drawFrame(0);
    std::atomic<bool> running{true};
    std::thread drawing([&] {
        for (int frame = 1; running; ++frame) {
            drawFrame(frame);
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    });
    std::thread handler([&] {  // like the pause and exit handlers: saves of its own
        while (running) {
            SaveData::save();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    });

    const int runTimeBefore = kt::getRunTime();
    for (int step = 0; step < 40; ++step) {
        if (step % 4 == 0) nOnPause();
        if (step % 4 == 2) nOnResume();
        clock().advanceSeconds(1);
    }
    clock().advanceSeconds(2);  // the last resume's worker is done
    running = false;
    drawing.join();
    handler.join();

    EXPECT_GT(store->records, 20);
    EXPECT_EQ(store->torn, 0);
    EXPECT_EQ(store->backwards, 0);
    // 42 s went by; ten pauses of 2 s each were spent in the background.
    EXPECT_EQ(kt::getRunTime() - runTimeBefore, 22);
}

TEST_F(SaveThreadsTest, OlderRecordNeverOverwritesANewerOne) {
    SaveData::init();
    drawFrame(0);
    std::atomic<int> overwritten{0};
    std::vector<std::thread> savers;
    for (int t = 0; t < 4; ++t) {
        savers.emplace_back([&] {
            for (int i = 0; i < 1000; ++i) {
                int mine = 0;
                {
                    std::lock_guard lock(SaveData::storeLock());
                    mine = SaveData::_diamond + 1;
                    drawFrame(mine);
                }
                // What this save stored, or something newer, is in the store now.
                if (SaveData::save() && storedDiamonds() < mine) ++overwritten;
            }
        });
    }
    for (auto& saver : savers) saver.join();
    EXPECT_EQ(overwritten, 0);
    EXPECT_EQ(store->backwards, 0);
    EXPECT_EQ(storedDiamonds(), 4000);
    EXPECT_EQ(store->torn, 0);
}

}  // namespace
