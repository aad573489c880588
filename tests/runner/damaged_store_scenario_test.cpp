// Stores damaged every way a phone or a player can damage them, each made from a store real
// play left behind and read by a fresh process of the runner: what it loads, what it sets
// aside, and that no good copy is written over.
#include <sqlite3.h>
#include <sys/wait.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/key_value_store.h"
#include "runner/RunnerFixture.h"
#include "save/SaveCheck.h"
#include "save/SaveData.h"
#include "save/SaveRecord.h"
#include "save/SaveRepair.h"
#include "sqlite/sqlite_store.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

void runSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The copies a data folder holds: the store's record, the one before it and the backups.
struct Copies {
    std::string current, previous;
    std::vector<std::string> backups;  // the records, newest first
};

Copies copiesIn(const fs::path& data) {
    // Read from a copy: closing a store moves its log into the file.
    const fs::path copy = data.string() + "-read";
    fs::remove_all(copy);
    fs::copy(data, copy, fs::copy_options::recursive);
    Copies found;
    {
        eng::SqliteStore store(eng::storeFileIn(copy.string()));
        found.current = store.get(SaveData::kSaveKey).value_or("");
        found.previous = store.get(SaveData::kPreviousKey).value_or("");
        for (const auto& file : store.backups()) {
            std::string why;
            if (auto backup = savecheck::readFileText(file, why))
                found.backups.push_back(backup->record);
        }
    }
    fs::remove_all(copy);
    return found;
}

// Records the store keeps set aside under keys of their own.
int recordsSetAside(const fs::path& data) {
    sqlite3* db = nullptr;
    int count = -1;
    const std::string uri = "file:" + eng::storeFileIn(data.string()) + "?mode=ro";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM kv WHERE key LIKE 'saveData.damaged.%'", -1,
                           &query, nullptr);
        if (query && sqlite3_step(query) == SQLITE_ROW) count = sqlite3_column_int(query, 0);
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return count;
}

double hitsIn(const std::string& record) {
    SaveRecord fields;
    if (saverecord::parse(record, fields).status != saverecord::Status::Loaded) return -1;
    return std::stod(fields._hitCount);
}

bool anyAside(const fs::path& data) {
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) return true;
    return false;
}

class DamagedStore : public RunnerScenario {
protected:
    fs::path data() const { return dir_ / "data"; }
    fs::path file() const { return eng::storeFileIn(data().string()); }

    // The runner with the given options on the data folder; its exit status, its error text.
    int runner(const std::string& options, std::string* errors = nullptr) {
        const fs::path err = dir_ / "transfer-errors.txt";
        const std::string command = std::string(SOLVARN_TEST_BINARY_DIR) +
                                    "/apps/solvarn-headless --data-dir " + data().string() + " " +
                                    options + " >/dev/null 2>" + err.string();
        const int status = std::system(command.c_str());
        if (errors) *errors = readFile(err);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // What a fresh process loads: the record it exports.
    std::string loaded() {
        const fs::path out = dir_ / "export.save";
        fs::remove(out);
        if (runner("--export-save " + out.string()) != 0) return "";
        std::string why;
        const auto file = savecheck::readFileText(readFile(out), why);
        return file ? file->record : "";
    }
};

TEST_F(DamagedStore, TheNewestGoodCopyIsLoadedAndNothingGoodIsLost) {
    // 30 s of play with taps and kills, a pause (the log moved into the file, a backup made)
    // and more play; then the process dies without an exit, its last saves in the log.
    std::string script = kToTheMainScreen;
    for (int i = 0; i < 30; ++i) script += "tap 360 640\nwait 0.3\n";
    script += "pause\nwait 2\nresume\nwait 1\n";
    for (int i = 0; i < 20; ++i) script += "tap 360 640\nwait 0.3\n";
    script += "wait 2\n";
    ASSERT_EQ(play(script, kStart).exitCode, 0);
    const fs::path pristine = dir_ / "played";
    fs::rename(data(), pristine);
    fs::copy(pristine, data(), fs::copy_options::recursive);
    const Copies played = copiesIn(data());
    ASSERT_FALSE(played.current.empty());
    ASSERT_FALSE(played.previous.empty());
    ASSERT_EQ(played.backups.size(), 1u);  // the pause's
    ASSERT_NE(played.current, played.backups[0]);
    fs::remove_all(data());

    // Hand-edited: sums over these overflowed an int, and the tiers paid 3e10 gold.
    SaveRecord edited;
    ASSERT_EQ(saverecord::parse(played.current, edited).status, saverecord::Status::Loaded);
    edited._heroLv_01 = INT_MAX;
    edited._stageIndex = INT_MAX;
    edited._achievementGetCount_00 = INT_MAX;
    edited._gold = "-1e308";
    const std::string handEdited = saverecord::encode(edited);
    saverepair::repair(edited);
    ASSERT_EQ(edited._heroLv_01, 100000);
    ASSERT_EQ(edited._achievementGetCount_00, 26);
    ASSERT_EQ(edited._gold, "0");
    const std::string handEditedLoads = saverecord::encode(edited);

    const auto sql = [&](std::string statement) {
        return [this, statement] { runSql(file(), statement); };
    };
    const auto checkpointed = [&] { runSql(file(), "PRAGMA wal_checkpoint(TRUNCATE)"); };
    const struct {
        const char* name;
        std::function<void()> damage;
        std::string expected;  // the record loaded ("": some whole one, not older than the pause)
        bool storeSetAside;    // the store file itself was moved aside
        bool recordSetAside;   // the record was kept under a key of its own
    } cases[] = {
        {"an empty record", sql("UPDATE kv SET value = '' WHERE key = 'saveData'"), played.previous,
         false, false},
        {"the record's row deleted", sql("DELETE FROM kv WHERE key = 'saveData'"), played.previous,
         false, false},
        {"random bytes as the record",
         sql("UPDATE kv SET value = CAST(randomblob(600) AS TEXT) WHERE key = 'saveData'"),
         played.previous, false, true},
        {"a record cut short",
         sql("UPDATE kv SET value = substr(value, 1, 200) WHERE key = 'saveData'"), played.previous,
         false, true},
        {"a version 2 record",
         sql("UPDATE kv SET value = '012' || substr(value, 4) WHERE key = 'saveData'"),
         played.previous, false, true},
        {"the log deleted", [&] { fs::remove(file().string() + "-wal"); }, played.backups[0], false,
         false},
        {"the shared-memory file deleted", [&] { fs::remove(file().string() + "-shm"); },
         played.current, false, false},
        {"a checkpointed store cut by one byte",
         [&] {
             checkpointed();
             const std::string bytes = readFile(file());
             writeFile(file(), bytes.substr(0, bytes.size() - 1));
         },
         played.current, true, false},
        {"a store cut to 99 bytes",
         [&] {
             checkpointed();
             writeFile(file(), readFile(file()).substr(0, 99));
         },
         played.backups[0], true, false},
        {"a store cut to 8192 bytes",
         [&] {
             checkpointed();
             writeFile(file(), readFile(file()).substr(0, 8192));
         },
         played.backups[0], true, false},
        {"another table layout",
         [&] {
             for (const char* side : {"", "-wal", "-shm"}) fs::remove(file().string() + side);
             runSql(file(), "CREATE TABLE kv (k TEXT, v TEXT)");
         },
         played.backups[0], true, false},
        {"the table dropped", sql("DROP TABLE kv"), played.backups[0], false, false},
        // SQLite drops a log's frames from the first bad one on: an older whole record loads.
        {"the log cut in half",
         [&] {
             const std::string log = readFile(file().string() + "-wal");
             writeFile(file().string() + "-wal", log.substr(0, log.size() / 2));
         },
         "", false, false},
        {"a flipped bit in the log",
         [&] {
             std::string log = readFile(file().string() + "-wal");
             log[log.size() / 2] ^= 0x10;
             writeFile(file().string() + "-wal", log);
         },
         "", false, false},
        {"values no play can reach, by hand and without a check",
         [&] {
             runSql(file(), "DELETE FROM kv WHERE key = 'saveData.check'; UPDATE kv SET value = '" +
                                handEdited + "' WHERE key = 'saveData'");
         },
         handEditedLoads, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(data());
        fs::copy(pristine, data(), fs::copy_options::recursive);
        c.damage();

        const std::string record = loaded();
        if (c.expected.empty()) {  // some whole record, at least the last pause's
            EXPECT_GE(hitsIn(record), hitsIn(played.backups[0]));
        } else {
            EXPECT_EQ(record, c.expected);
        }
        EXPECT_EQ(anyAside(data()), c.storeSetAside);
        EXPECT_EQ(recordsSetAside(data()), c.recordSetAside ? 1 : 0);
        EXPECT_EQ(copiesIn(data()).backups.front(), played.backups[0]);  // never written over

        // The game goes on from there, not from a new game.
        const RunResult run = play(std::string(kToTheMainScreen) + "dump\n", kStart + 600);
        ASSERT_EQ(run.dumps.size(), 1u) << run.errors;
        EXPECT_GE(run.dumps[0]["counters"]["hitCount"].get<double>(), hitsIn(record));
        EXPECT_EQ(run.dumps[0]["saveData"]["_isFirstInit"], false);
    }
}

TEST_F(DamagedStore, ASaveIsCarriedToAnotherMachineAndABadFileRefused) {
    std::string script = kToTheMainScreen;
    for (int i = 0; i < 20; ++i) script += "tap 360 640\nwait 0.3\n";
    ASSERT_EQ(play(script + "exit\n", kStart).exitCode, 0);
    const fs::path carried = dir_ / "carried.save";
    ASSERT_EQ(runner("--export-save " + carried.string()), 0);
    const std::string mine = loaded();
    ASSERT_FALSE(mine.empty());

    // The other machine has a shorter game of its own.
    fs::rename(data(), dir_ / "first-machine");
    ASSERT_EQ(play(std::string(kToTheMainScreen) + "exit\n", kStart + 100).exitCode, 0);
    const std::string theirs = loaded();
    ASSERT_NE(theirs, mine);

    std::string flipped = readFile(carried);
    flipped[flipped.size() - 20] ^= 1;
    const fs::path damaged = dir_ / "damaged.save";
    writeFile(damaged, flipped);
    std::string errors;
    EXPECT_EQ(runner("--import-save " + damaged.string(), &errors), 1);
    EXPECT_NE(errors.find("does not match its check"), std::string::npos) << errors;
    EXPECT_EQ(loaded(), theirs);  // refused: nothing changed
    EXPECT_EQ(runner("--import-save " + (dir_ / "missing.save").string(), &errors), 1);
    EXPECT_NE(errors.find("cannot read"), std::string::npos) << errors;

    EXPECT_EQ(runner("--import-save " + carried.string(), &errors), 0) << errors;
    EXPECT_EQ(loaded(), mine);
    EXPECT_EQ(copiesIn(data()).backups.front(), theirs);  // the replaced game is kept

    // The game plays on from the carried save.
    const RunResult run = play(std::string(kToTheMainScreen) + "dump\n", kStart + 200);
    ASSERT_EQ(run.dumps.size(), 1u) << run.errors;
    EXPECT_GE(run.dumps[0]["counters"]["hitCount"].get<double>(), hitsIn(mine));
}

TEST_F(DamagedStore, AStartTimeTheClockCannotShowIsRefused) {
    std::string errors;
    EXPECT_EQ(runner("--start-time 9300000000000 --script /dev/null", &errors), 2);
    EXPECT_NE(errors.find("--start-time 9300000000000 is later than the clock can show"),
              std::string::npos)
        << errors;
}

}  // namespace
