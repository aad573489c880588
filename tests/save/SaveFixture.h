#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/clock.h"
#include "engine/key_value_store.h"
#include "save/SaveData.h"
#include "save/SaveRecord.h"
#include "support/log_capture.h"

// An in-memory store that counts its writes and can fail reads or writes on demand.
class TestStore final : public eng::KeyValueStore {
public:
    std::optional<std::string> get(const std::string& key) override { return memory.get(key); }
    bool tryGet(const std::string& key, std::optional<std::string>& value) override;
    bool setMany(const std::vector<std::pair<std::string, std::string>>& pairs) override;
    bool keepBackup(const std::string& text) override;
    std::vector<std::string> backups() override { return memory.backups(); }
    bool checkpoint() override;

    std::atomic<int> writes{0};
    std::atomic<int> checkpoints{0};
    std::atomic<bool> failReads{false};
    std::atomic<bool> failWrites{false};
    // Called with what each write is given, before it is stored; set while no save can run.
    std::function<void(const std::vector<std::pair<std::string, std::string>>&)> beforeWrite;
    eng::MemoryStore memory;
};

// Every save test runs on one manual clock for the whole program: the saver thread, started
// by the first SaveData::init, sleeps on it for the rest of the process.
class SaveTest : public ::testing::Test {
protected:
    static constexpr int64_t kStartUnixSeconds = 1700000000;

    void SetUp() override;
    void TearDown() override;

    static eng::ManualClock& clock();
    static int64_t unixNow() { return clock().nowSeconds(); }

    void put(const std::string& key, const std::string& text);
    std::string stored(const std::string& key = SaveData::kSaveKey) const;
    // Stores a record text under "saveData" and loads the store.
    void load(const std::string& text);
    // Some log line holds `piece` (LogCapture::contains matches line ends).
    bool logged(const std::string& piece) const;

    LogCapture log;
    std::shared_ptr<TestStore> store;
};

// A record with every field away from its default (the version stays 1), each value one
// that a real game can hold, negative ints included.
SaveRecord changedRecord();
// The byte position right after the first `count` elements of a well-formed record text.
std::size_t endOfElements(const std::string& record, int count);
