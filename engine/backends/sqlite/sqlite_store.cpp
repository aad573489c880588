/*
 * Stores key and text pairs in one SQLite table and brings the file into a usable state by itself.
 * Reads, writes and checkpoints take mutex_ and go through ensureOpen(), which opens the file,
 * falls back to reading only, or moves a damaged file aside and starts a new one. The private
 * methods expect the lock to be held and must not take it again, since std::mutex is not
 * recursive. A null db_ means closed, and the next such call tries to open again.
 */
#include "sqlite/sqlite_store.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/log.h"

namespace eng {
namespace {

constexpr const char* kTag = "solvarnStore";
constexpr int kBusyTimeoutMs = 2000;

bool exists(const std::string& file) {
    std::error_code error;
    return std::filesystem::exists(file, error);
}

// A file name as an SQLite URI path: the characters a URI gives a meaning to are escaped.
std::string uriPath(const std::string& path) {
    std::string uri = "file:";
    // Unsigned, so that bytes from 0x80 up are not negative and do not pass for control
    // characters; they go through as they are. `a#1` becomes `file:a%231`.
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c == 0x7f) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri;
}

}  // namespace

// A failed open leaves the object usable, as later calls try again. path_ is declared before
// backups_, so it is already set when backups_ is built from it.
SqliteStore::SqliteStore(std::string path)
    : path_(std::move(path)), backups_(path_, kBackupGenerations) {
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

bool SqliteStore::isReadOnly() const {
    std::lock_guard lock(mutex_);
    return readOnly_;
}

std::string SqliteStore::setAsidePath() const {
    std::lock_guard lock(mutex_);
    return setAside_;
}

// The code and message are taken first, because the resets and the rollback below can replace them
// on the connection.
bool SqliteStore::fail(const char* what) {
    const int code = db_ ? sqlite3_extended_errcode(db_) : SQLITE_NOMEM;
    const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    logf(LogLevel::Error, kTag, "%s: %s failed: %s (%d)", path_.c_str(), what, message.c_str(),
         code);
    if (select_) sqlite3_reset(select_);
    if (upsert_) sqlite3_reset(upsert_);
    // Autocommit is off only inside a transaction. Some errors make SQLite roll back by itself,
    // and then there is nothing left to undo.
    if (db_ && !sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

bool SqliteStore::exec(const char* sql, const char* what) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK || fail(what);
}

// Takes the error code before fail() runs, since its clean-up may change it, and sorts it into
// what ensureOpen() does next. It leaves db_ open, because the Damaged path still reads rows
// through it.
SqliteStore::Opened SqliteStore::failedOpen(const char* what) {
    const int code = db_ ? sqlite3_errcode(db_) : SQLITE_NOMEM;
    fail(what);
    switch (code) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:  // the fixed statements fail only on another table layout
            return Opened::Damaged;
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            // A file that exists may still be readable; without one there is nothing to read, so a
            // later call tries to create it.
            return exists(path_) ? Opened::ReadOnly : Opened::Again;
        default:  // busy, locked, full, I/O: worth another try later
            return Opened::Again;
    }
}

// True means db_ and select_ are ready, and upsert_ too unless readOnly_ is set. sqlite3_open_v2
// usually hands out a connection even when it fails, so the failing branches close it; otherwise
// the next call would take db_ for an open store.
bool SqliteStore::ensureOpen() {
    if (db_) return true;
    switch (openReadWrite()) {
        case Opened::Yes:
            return true;
        case Opened::Again:
            close();
            return false;
        case Opened::ReadOnly:
            close();
            return openReadOnly();
        case Opened::Damaged:
            return setAsideAndStartAgain();
    }
    return false;
}

SqliteStore::Opened SqliteStore::openReadWrite() {
    // NOMUTEX turns off SQLite's own lock on the connection, so each use of db_ has to happen
    // under mutex_.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr) != SQLITE_OK)
        return failedOpen("open");
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // SQLite may open a write-protected file for reading only and still report success, so this
    // has to be asked.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        logf(LogLevel::Error, kTag, "%s: the file cannot be written", path_.c_str());
        return Opened::ReadOnly;
    }
    return setUp();
}

SqliteStore::Opened SqliteStore::setUp() {
    // The file is checked and its table looked at before anything is written to it, so a
    // file that is set aside is set aside as it was found.
    if (const Opened whole = checkWholeFile(); whole != Opened::Yes) return whole;
    auto run = [&](const char* sql) {
        return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    sqlite3_stmt* table = nullptr;
    if (!prepare("SELECT count(*) FROM sqlite_schema WHERE name = 'kv'", &table))
        return failedOpen("reading the layout");
    const bool hasTable = sqlite3_step(table) == SQLITE_ROW && sqlite3_column_int(table, 0) > 0;
    sqlite3_finalize(table);
    if (!hasTable && !run("CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)"))
        return failedOpen("creating the table");
    // Preparing these also tests the layout: it fails with SQLITE_ERROR if kv lacks a column or
    // key has no unique constraint, and failedOpen() turns that into Damaged.
    if (!prepare("SELECT value FROM kv WHERE key = ?1", &select_) ||
        !prepare("INSERT INTO kv (key, value) VALUES (?1, ?2) "
                 "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                 &upsert_))
        return failedOpen("preparing the statements (another table layout?)");

    // journal_mode answers with the mode it got; anything but "wal" is not crash-safe enough.
    sqlite3_stmt* mode = nullptr;
    if (!prepare("PRAGMA journal_mode=WAL", &mode)) return failedOpen("switching to WAL mode");
    if (sqlite3_step(mode) != SQLITE_ROW) {
        sqlite3_finalize(mode);
        return failedOpen("switching to WAL mode");
    }
    const auto* got = reinterpret_cast<const char*>(sqlite3_column_text(mode, 0));
    const bool wal = got && sqlite3_stricmp(got, "wal") == 0;
    sqlite3_finalize(mode);
    if (!wal) {
        logf(LogLevel::Error, kTag, "%s: WAL mode is not available", path_.c_str());
        return Opened::Again;
    }
    // This setting belongs to the connection, not to the file, so it is made at each opening for
    // writing.
    if (!run("PRAGMA synchronous=FULL")) return failedOpen("setting synchronous=FULL");
    return Opened::Yes;
}

// The whole check, not the quick one: only it sees an index that no longer finds its rows
// (a file cut by one byte), and the store is a few pages.
SqliteStore::Opened SqliteStore::checkWholeFile() {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check(1)", -1, &check, nullptr) != SQLITE_OK)
        return failedOpen("checking the file");
    const int step = sqlite3_step(check);
    if (step != SQLITE_ROW) {
        sqlite3_finalize(check);
        return failedOpen("checking the file");
    }
    const auto* answer = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    const std::string result = answer ? answer : "";
    sqlite3_finalize(check);
    if (result == "ok") return Opened::Yes;
    logf(LogLevel::Error, kTag, "%s: the file is damaged: %s", path_.c_str(), result.c_str());
    return Opened::Damaged;
}

// On failure db_ is closed again, so openReadOnly() can try a second URI. upsert_ stays null, as
// nothing may be written.
bool SqliteStore::openReadOnlyAs(const std::string& uri) {
    const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(uri.c_str(), &db_, flags, nullptr) != SQLITE_OK ||
        !prepare("SELECT value FROM kv WHERE key = ?1", &select_)) {
        fail("opening for reading");
        close();
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    // A WAL store needs its shared-memory file even to be read; only a first read tells.
    sqlite3_bind_text(select_, 1, "", 0, SQLITE_STATIC);
    const int step = sqlite3_step(select_);
    sqlite3_reset(select_);
    if (step != SQLITE_ROW && step != SQLITE_DONE) {
        fail("reading");
        close();
        return false;
    }
    return true;
}

bool SqliteStore::openReadOnly() {
    // In a folder that cannot be written the side files cannot be made; nobody can change the
    // file there either, so it is read as it stands.
    if (!openReadOnlyAs(uriPath(path_) + "?mode=ro") &&
        !openReadOnlyAs(uriPath(path_) + "?immutable=1"))
        return false;
    readOnly_ = true;
    readOnlyLogged_ = false;
    logf(LogLevel::Error, kTag, "%s: opened for reading only; nothing can be saved", path_.c_str());
    return true;
}

// Collects what it can: an error ends the loop and the rows read so far are returned. If kv cannot
// be queried, the result is empty.
std::vector<std::pair<std::string, std::string>> SqliteStore::readableRows() {
    std::vector<std::pair<std::string, std::string>> rows;
    if (!db_) return rows;
    sqlite3_stmt* all = nullptr;
    // Straight from the table: a damaged index must not hide a row.
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM kv NOT INDEXED ORDER BY rowid", -1, &all,
                           nullptr) != SQLITE_OK)
        return rows;
    while (sqlite3_step(all) == SQLITE_ROW) {
        const auto* key = static_cast<const char*>(sqlite3_column_blob(all, 0));
        const int keyBytes = sqlite3_column_bytes(all, 0);
        const auto* value = static_cast<const char*>(sqlite3_column_blob(all, 1));
        const int valueBytes = sqlite3_column_bytes(all, 1);
        if (!key) continue;
        std::string k(key, static_cast<std::size_t>(keyBytes));
        bool seen = false;  // a key twice over: the first, older row is the one kept
        for (const auto& row : rows) seen = seen || row.first == k;
        if (!seen)
            rows.emplace_back(
                std::move(k),
                value ? std::string(value, static_cast<std::size_t>(valueBytes)) : std::string());
    }
    sqlite3_finalize(all);
    return rows;
}

// The rows are read while the damaged file is still open, and the connection is closed before the
// renames. If moving the file or opening the new one fails, db_ is left null and a later call
// starts over.
bool SqliteStore::setAsideAndStartAgain() {
    const auto rows = readableRows();
    close();
    std::string aside = path_ + ".damaged-" + std::to_string(std::time(nullptr));
    // Files set aside within the same second get different names: `.damaged-1000`, then
    // `.damaged-1000-2`.
    for (int n = 2; exists(aside); ++n)
        aside = path_ + ".damaged-" + std::to_string(std::time(nullptr)) + "-" + std::to_string(n);
    if (std::rename(path_.c_str(), aside.c_str()) != 0) {
        logf(LogLevel::Error, kTag, "%s: cannot move the damaged file aside; it is left alone",
             path_.c_str());
        return false;
    }
    // SQLite finds the log by the database's name, so the side files take the new name too, and
    // the new store does not start beside an old log.
    for (const char* side : {"-wal", "-shm"}) {
        const std::string file = path_ + side;
        if (exists(file)) std::rename(file.c_str(), (aside + side).c_str());
    }
    setAside_ = aside;
    logf(LogLevel::Error, kTag, "%s: the damaged file was moved to %s; a new store is made",
         path_.c_str(), aside.c_str());
    // Called directly and not through ensureOpen(), so a second bad result ends here instead of
    // setting files aside in a loop.
    if (openReadWrite() != Opened::Yes) {
        close();
        return false;
    }
    // One transaction carries over all the rows or none. The new store is used either way, and the
    // file set aside still holds its contents.
    if (!rows.empty() && write(rows))
        logf(LogLevel::Warn, kTag, "%s: %zu rows read from the damaged file were kept",
             path_.c_str(), rows.size());
    return true;
}

bool SqliteStore::prepare(const char* sql, sqlite3_stmt** statement) {
    return sqlite3_prepare_v2(db_, sql, -1, statement, nullptr) == SQLITE_OK;
}

// Statements go first, because sqlite3_close_v2 keeps a connection alive while it has any.
// Finalizing null does nothing, so this may be called in any state.
void SqliteStore::close() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    select_ = upsert_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    readOnly_ = false;
}

std::optional<std::string> SqliteStore::get(const std::string& key) {
    std::optional<std::string> value;
    tryGet(key, value);
    return value;
}

// True without a value means the key is not there; false means the store could not be read. get()
// returns no value in both cases.
bool SqliteStore::tryGet(const std::string& key, std::optional<std::string>& value) {
    std::lock_guard lock(mutex_);
    value.reset();
    if (!ensureOpen()) return false;
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const int step = sqlite3_step(select_);
    if (step == SQLITE_ROW) {
        const auto* text = static_cast<const char*>(sqlite3_column_blob(select_, 0));
        const int bytes = sqlite3_column_bytes(select_, 0);
        // SQLite gives a null pointer for a text of no length, so here the key exists and its
        // value is empty. The copy is made before the reset, after which the pointer is no longer
        // valid.
        value = text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
    } else if (step != SQLITE_DONE) {
        return fail(("reading " + key).c_str());
    }
    // Also ends the read transaction, which could otherwise hold back a checkpoint.
    sqlite3_reset(select_);
    return true;
}

// Writes all pairs or none, since fail() rolls back on an error. A key listed twice ends with its
// later value. Needs a store opened for writing.
bool SqliteStore::write(const std::vector<std::pair<std::string, std::string>>& pairs) {
    // IMMEDIATE asks for the write lock at once, so a busy database shows here and not halfway
    // through the pairs.
    if (!exec("BEGIN IMMEDIATE", "starting a write")) return false;
    for (const auto& [key, value] : pairs) {
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(upsert_, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        if (sqlite3_step(upsert_) != SQLITE_DONE) return fail(("writing " + key).c_str());
        sqlite3_reset(upsert_);
    }
    return exec("COMMIT", "committing a write");
}

bool SqliteStore::setMany(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::lock_guard lock(mutex_);
    if (!ensureOpen()) return false;
    // Has to come before write(), because upsert_ is not prepared in this mode. The refusal is
    // logged once per opening, not at each save.
    if (readOnly_) {
        if (!readOnlyLogged_)
            logf(LogLevel::Error, kTag, "%s: opened for reading only; not written", path_.c_str());
        readOnlyLogged_ = true;
        return false;
    }
    return write(pairs);
}

bool SqliteStore::checkpoint() {
    std::lock_guard lock(mutex_);
    if (!ensureOpen()) return false;
    if (readOnly_) return true;  // nothing of ours waits in a log
    sqlite3_stmt* step = nullptr;
    if (!prepare("PRAGMA wal_checkpoint(TRUNCATE)", &step)) return fail("checkpointing");
    // The first column is 0 when the checkpoint ran to its end and 1 when another connection
    // blocked it.
    const bool done = sqlite3_step(step) == SQLITE_ROW && sqlite3_column_int(step, 0) == 0;
    sqlite3_finalize(step);
    return done || fail("checkpointing");
}

// Uses plain files and not the database, so a backup can be kept even while the store cannot be
// opened.
bool SqliteStore::keepBackup(const std::string& text) {
    std::lock_guard lock(mutex_);
    return backups_.keep(text);
}

std::vector<std::string> SqliteStore::backups() {
    std::lock_guard lock(mutex_);
    return backups_.read();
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
            // HOME is unset or empty, so the user's entry in the password database is asked, which
            // may be missing as well.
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
