#include "sqlite/sqlite_store.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/log.h"

namespace eng {
namespace {

constexpr const char* kTag = "solvarnStore";
constexpr int kBusyTimeoutMs = 2000;

}  // namespace

SqliteStore::SqliteStore(std::string path) : path_(std::move(path)) {
    std::lock_guard lock(mutex_);
    ensureOpen();
}

SqliteStore::~SqliteStore() {
    std::lock_guard lock(mutex_);
    close();
}

bool SqliteStore::isOpen() const {
    std::lock_guard lock(mutex_);
    return db_ != nullptr;
}

bool SqliteStore::fail(const char* what) {
    const int code = db_ ? sqlite3_extended_errcode(db_) : SQLITE_NOMEM;
    const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    logf(LogLevel::Error, kTag, "%s: %s failed: %s (%d)", path_.c_str(), what, message.c_str(),
         code);
    if (select_) sqlite3_reset(select_);
    if (upsert_) sqlite3_reset(upsert_);
    if (db_ && !sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

bool SqliteStore::exec(const char* sql, const char* what) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK || fail(what);
}

bool SqliteStore::ensureOpen() {
    if (db_) return true;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        fail("open");
        close();
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    if (!setUp()) {
        close();
        return false;
    }
    return true;
}

bool SqliteStore::setUp() {
    // journal_mode answers with the mode it got; anything but "wal" is not crash-safe enough.
    sqlite3_stmt* mode = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &mode, nullptr) != SQLITE_OK)
        return fail("switching to WAL mode");
    if (sqlite3_step(mode) != SQLITE_ROW) {
        fail("switching to WAL mode");
        sqlite3_finalize(mode);
        return false;
    }
    const auto* got = reinterpret_cast<const char*>(sqlite3_column_text(mode, 0));
    const bool wal = got && sqlite3_stricmp(got, "wal") == 0;
    sqlite3_finalize(mode);
    if (!wal) {
        logf(LogLevel::Error, kTag, "%s: WAL mode is not available", path_.c_str());
        return false;
    }
    return exec("PRAGMA synchronous=FULL", "setting synchronous=FULL") &&
           exec(
               "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT "
               "NULL)",
               "creating the table") &&
           prepare("SELECT value FROM kv WHERE key = ?1", &select_) &&
           prepare(
               "INSERT INTO kv (key, value) VALUES (?1, ?2) "
               "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
               &upsert_);
}

bool SqliteStore::prepare(const char* sql, sqlite3_stmt** statement) {
    return sqlite3_prepare_v2(db_, sql, -1, statement, nullptr) == SQLITE_OK ||
           fail("preparing a statement");
}

void SqliteStore::close() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    select_ = upsert_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

std::optional<std::string> SqliteStore::get(const std::string& key) {
    std::optional<std::string> value;
    tryGet(key, value);
    return value;
}

bool SqliteStore::tryGet(const std::string& key, std::optional<std::string>& value) {
    std::lock_guard lock(mutex_);
    value.reset();
    if (!ensureOpen()) return false;
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const int step = sqlite3_step(select_);
    if (step == SQLITE_ROW) {
        const auto* text = static_cast<const char*>(sqlite3_column_blob(select_, 0));
        const int bytes = sqlite3_column_bytes(select_, 0);
        value = text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
    } else if (step != SQLITE_DONE) {
        return fail(("reading " + key).c_str());
    }
    sqlite3_reset(select_);
    return true;
}

bool SqliteStore::setMany(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::lock_guard lock(mutex_);
    if (!ensureOpen()) return false;
    if (!exec("BEGIN IMMEDIATE", "starting a write")) return false;
    for (const auto& [key, value] : pairs) {
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(upsert_, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        if (sqlite3_step(upsert_) != SQLITE_DONE) return fail(("writing " + key).c_str());
        sqlite3_reset(upsert_);
    }
    return exec("COMMIT", "committing a write");
}

bool makeDirectories(const std::string& dir) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        logf(LogLevel::Error, kTag, "cannot make the data folder %s: %s", dir.c_str(),
             error.message().c_str());
        return false;
    }
    return true;
}

std::string defaultDataDir() {
    std::string base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') {  // a relative XDG_DATA_HOME is to be ignored
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !home[0]) {
            const passwd* entry = getpwuid(getuid());
            home = entry ? entry->pw_dir : nullptr;
        }
        if (!home || !home[0]) {
            log(LogLevel::Error, kTag, "no home folder for the data folder");
            return "";
        }
        base = std::string(home) + "/.local/share";
    }
    const std::string dir = base + "/solvarn";
    return makeDirectories(dir) ? dir : "";
}

std::string storeFileIn(const std::string& dataDir) {
    return dataDir + "/store.sqlite3";
}

}  // namespace eng
