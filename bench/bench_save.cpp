// One save (build the record from the fields and store it) and one load, on the SQLite store
// in a temporary folder and on the in-memory store.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "engine/key_value_store.h"
#include "engine/log.h"
#include "save/SaveData.h"
#include "save/SaveRecord.h"
#include "sqlite/sqlite_store.h"

namespace {

enum class StoreKind { Sqlite, Memory };

// A long game's fields: every level, gem and counter in use.
SaveRecord longGame() {
    SaveRecord r;
    r._gold = "1.23457e+38";
    r._totalGold = "9.87654e+40";
    r._killCount = "1.23457e+06";
    r._hitCount = "4.56789e+06";
    r._critCount = "345678";
    r._diamond = 123456;
    for (int* level : {&r._heroLv_00, &r._heroLv_01, &r._heroLv_02, &r._heroLv_03, &r._heroLv_04,
                       &r._heroLv_05, &r._heroLv_06, &r._heroLv_07, &r._heroLv_08})
        *level = 1234;
    for (std::string* gems : {&r._topaz, &r._ruby, &r._amethyst, &r._sapphire, &r._emerald})
        *gems = "0102030405060708091011";
    for (int* slot : {&r._gemSlot_00, &r._gemSlot_01, &r._gemSlot_02, &r._gemSlot_03,
                      &r._gemSlot_04, &r._gemSlot_05, &r._gemSlot_06, &r._gemSlot_07})
        *slot = 4 + 16 * 10;
    for (std::string* time :
         {&r._skillUseTime_00, &r._skillUseTime_01, &r._skillUseTime_02, &r._skillUseTime_03,
          &r._skillUseTime_04, &r._skillUseTime_05, &r._skillUseTime_06})
        *time = "1700028800";
    r._stageIndex = 1234;
    r._nickname = "一个很长的玩家昵称";
    r._lastPauseTime = "1700028800";
    return r;
}

// A temporary folder holding the SQLite store, removed when the benchmark ends.
class StoreSetup {
public:
    // The order matters: the store is installed before init(), and the long game is set and saved
    // last, so it is in the store before the timed loop starts. The sink that drops every message
    // comes first, which keeps log output out of the measurement.
    explicit StoreSetup(StoreKind kind) {
        eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
        if (kind == StoreKind::Sqlite) {
            // mkdtemp writes the unique name over the six X's in place, so it needs a writable
            // string of our own. After success, pattern holds the real folder name.
            std::string pattern =
                (std::filesystem::temp_directory_path() / "solvarn-bench-XXXXXX").string();
            dir_ = mkdtemp(pattern.data()) ? pattern : "";
            eng::setStore(std::make_shared<eng::SqliteStore>(eng::storeFileIn(dir_)));
        } else {
            eng::setStore(std::make_shared<eng::MemoryStore>());
        }
        SaveData::init();
        SaveData::setRecord(longGame());
        SaveData::save();
    }
    // The store is taken out before its folder is deleted, so the engine does not go on using a
    // file that is being removed. With the in-memory store dir_ is empty and there is nothing to
    // delete.
    ~StoreSetup() {
        eng::setStore(nullptr);
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
        eng::setLogSink({});
    }

private:
    std::string dir_;
};

// The setup lies outside the timed loop. The loop measures taking the lock, changing one field and
// saving.
void BM_SaveDataSave(benchmark::State& state, StoreKind kind) {
    StoreSetup setup(kind);
    int diamonds = 0;
    for (auto _ : state) {
        {
            // The inner block releases the store lock before save() is called.
            std::lock_guard lock(SaveData::storeLock());
            // Setup saved 123456 diamonds and the loop then writes 1, 2, 3 and so on, so each
            // record differs from the one saved just before it.
            SaveData::_diamond = ++diamonds;  // a real change each time
        }
        if (!SaveData::save()) state.SkipWithError("the store refused the record");
    }
}
BENCHMARK_CAPTURE(BM_SaveDataSave, sqlite, StoreKind::Sqlite)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SaveDataSave, memory, StoreKind::Memory)->Unit(benchmark::kMicrosecond);

// Each iteration loads the same record, the long game the setup left in the store.
void BM_SaveDataInit(benchmark::State& state, StoreKind kind) {
    StoreSetup setup(kind);
    for (auto _ : state) {
        SaveData::init();
        // Marks the loaded field as used, so the compiler cannot drop the read.
        benchmark::DoNotOptimize(SaveData::_diamond);
    }
}
BENCHMARK_CAPTURE(BM_SaveDataInit, sqlite, StoreKind::Sqlite)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SaveDataInit, memory, StoreKind::Memory)->Unit(benchmark::kMicrosecond);

}  // namespace
