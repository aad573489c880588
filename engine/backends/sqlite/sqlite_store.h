#pragma once
#include <mutex>
#include <optional>
#include <string>

#include "engine/key_value_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// The key-value store in an SQLite file: one table of keys and texts, in WAL mode with
// synchronous=FULL, so a write that returned survives a crash or a power loss and a kill at
// any moment leaves either the old or the new texts. Every SQLite error is logged with the
// file and SQLite's message and reported by the result; a store that could not be opened
// tries again at the next call, so the game goes on and a later save can still succeed.
class SqliteStore final : public KeyValueStore {
public:
    explicit SqliteStore(std::string path);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::optional<std::string> get(const std::string& key) override;
    bool tryGet(const std::string& key, std::optional<std::string>& value) override;
    bool setMany(const std::vector<std::pair<std::string, std::string>>& pairs) override;

    const std::string& path() const { return path_; }
    bool isOpen() const;

private:
    bool ensureOpen();
    bool setUp();
    bool prepare(const char* sql, sqlite3_stmt** statement);
    void close();
    bool fail(const char* what);  // logs, rolls back an open transaction; always false
    bool exec(const char* sql, const char* what);

    std::string path_;
    mutable std::mutex mutex_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

// The game's data folder: $XDG_DATA_HOME/solvarn, else ~/.local/share/solvarn; created when
// missing. Empty (with a log line) when there is no home to put it in or it cannot be made.
std::string defaultDataDir();
// Makes a folder and its parents; false with a log line when that fails.
bool makeDirectories(const std::string& dir);
// The store's file inside a data folder.
std::string storeFileIn(const std::string& dataDir);

}  // namespace eng
