#pragma once
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/key_value_store.h"
#include "sqlite/backup_files.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// The key-value store in an SQLite file: one table of keys and texts, in WAL mode with
// synchronous=FULL, so a write that returned survives a crash or a power loss and a kill at
// any moment leaves either the old or the new texts. Every SQLite error is logged with the
// file and SQLite's message and reported by the result.
//
// Opening checks the whole file. A file SQLite cannot read as a store, or one that fails the
// check or has another table layout, is renamed aside (never deleted) with its side files,
// the rows that can still be read are carried into a new store, and the new store is used.
// A store that can be read but not written (a read-only file or folder) is opened for
// reading. A store that cannot be opened for another reason (a locked file, a full disk)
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
    bool checkpoint() override;
    bool isReadOnly() const override;
    // Files "<store file>.backup-1" (newest) to "-3" beside the store.
    bool keepBackup(const std::string& text) override;
    std::vector<std::string> backups() override;

    const std::string& path() const { return path_; }
    bool isOpen() const;
    // Where a damaged store file was moved to; empty when none was.
    std::string setAsidePath() const;

private:
    enum class Opened { Yes, Again, Damaged, ReadOnly };
    bool ensureOpen();
    Opened openReadWrite();
    Opened setUp();
    Opened checkWholeFile();
    bool openReadOnly();
    bool openReadOnlyAs(const std::string& uri);
    Opened failedOpen(const char* what);  // logs and says what the failure means
    std::vector<std::pair<std::string, std::string>> readableRows();
    bool setAsideAndStartAgain();
    bool write(const std::vector<std::pair<std::string, std::string>>& pairs);
    bool prepare(const char* sql, sqlite3_stmt** statement);
    void close();
    bool fail(const char* what);  // logs, rolls back an open transaction; always false
    bool exec(const char* sql, const char* what);

    std::string path_;
    mutable std::mutex mutex_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    bool readOnly_ = false;
    bool readOnlyLogged_ = false;
    std::string setAside_;
    BackupFiles backups_;
};

// The game's data folder: $XDG_DATA_HOME/solvarn, else ~/.local/share/solvarn; created when
// missing. Empty (with a log line) when there is no home to put it in or it cannot be made.
std::string defaultDataDir();
// Makes a folder and its parents; false with a log line when that fails.
bool makeDirectories(const std::string& dir);
// The store's file inside a data folder.
std::string storeFileIn(const std::string& dataDir);

}  // namespace eng
