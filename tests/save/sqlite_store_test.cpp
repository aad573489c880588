/*
 * Runs the SQLite-backed key/value store on real files in throwaway folders and checks that saved
 * texts survive reopening, damage, a lost log, a read-only folder and a full disk. Tests use a
 * store object directly, or install one with setStore and go through SaveData. Damage is done
 * behind the store's back, by rewriting bytes or running SQL on the file, and is then met by
 * opening a new store on the same path. The damage cases start from a store that was checkpointed
 * and closed first, since its bytes are taken from the main file alone. A separate test covers how
 * the data folder follows the environment.
 */
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SaveFixture.h"
#include "sqlite/sqlite_store.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
public:
    TempDir() {
        // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string, and
        // the same buffer then holds the real name.
        std::string pattern = (fs::temp_directory_path() / "solvarn-store-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : "";
    }
    ~TempDir() {
        std::error_code ignored;
        // The read-only test leaves its folder at 0555. An ordinary user could not delete the
        // entries in it until the owner's write bit is back, so this comes before remove_all. The
        // error_code overloads keep both calls from throwing out of a destructor.
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

class SqliteStoreTest : public SaveTest {
protected:
    TempDir dir;
    std::string file() const { return eng::storeFileIn(dir.path()); }
};

// Asks through a connection of its own. WAL mode is recorded in the database file itself, so it
// can still be read after the store that set it has closed. The result is empty if the query
// yields no row.
std::string journalMode(const std::string& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr);
    std::string mode;
    if (sqlite3_step(statement) == SQLITE_ROW)
        mode = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return mode;
}

TEST_F(SqliteStoreTest, KeepsTextsAcrossReopening) {
    // The quote and parenthesis would end a string literal if the key were pasted into SQL text,
    // so it comes back intact only when keys are handled as data.
    const std::string awkwardKey = "x'); DROP TABLE kv; --";
    // The explicit length carries the text past its zero byte, where a plain C string would stop
    // after "a". The 0xff byte also makes it invalid UTF-8.
    const std::string binary("a\0b\xff\xe4\xb8\xad", 6);
    {
        eng::SqliteStore kv(file());
        ASSERT_TRUE(kv.isOpen());
        // Starts filled, so the check below proves that a missing key empties the optional instead
        // of leaving the old value in it.
        std::optional<std::string> value = "left over";
        EXPECT_TRUE(kv.tryGet("saveData", value));
        EXPECT_FALSE(value);  // missing, not failed
        EXPECT_TRUE(kv.setMany({{"saveData", "06游客"}, {awkwardKey, binary}, {"empty", ""}}));
        EXPECT_TRUE(kv.set("saveData", "011"));  // replaces
    }
    EXPECT_EQ(journalMode(file()), "wal");
    eng::SqliteStore kv(file());
    EXPECT_EQ(kv.get("saveData"), "011");
    EXPECT_EQ(kv.get(awkwardKey), binary);
    EXPECT_EQ(kv.get("empty"), "");
    EXPECT_EQ(kv.get("other"), std::nullopt);
    EXPECT_FALSE(logged("failed"));
}

TEST_F(SqliteStoreTest, SaveDataLivesInTheFile) {
    eng::setStore(std::make_shared<eng::SqliteStore>(file()));
    SaveData::init();
    SaveData::setRecord(changedRecord());
    ASSERT_TRUE(SaveData::save());
    // Blanks the record in memory, so the final comparison can succeed only if init() read the
    // values back through the newly opened store.
    SaveData::setRecord(SaveRecord{});
    eng::setStore(std::make_shared<eng::SqliteStore>(file()));
    SaveData::init();
    EXPECT_TRUE(SaveData::record() == changedRecord());
}

std::string readFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on a file straight through SQLite, as a damaged or foreign store would have it.
void runSql(const std::string& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A store of a few rows, checkpointed and closed: the whole store is the one file.
std::string writtenStore(const std::string& file) {
    {
        eng::SqliteStore kv(file);
        EXPECT_TRUE(kv.setMany({{"saveData", std::string(700, 'r')},
                                {"saveData.check", "12 0123456789abcdef"},
                                {"saveData.previous", std::string(700, 'p')}}));
        // In WAL mode fresh rows may sit in the side log. The checkpoint moves them into the main
        // file, which is the only one readFile returns.
        EXPECT_TRUE(kv.checkpoint());
    }
    return readFile(file);
}

TEST_F(SqliteStoreTest, DamagedOrForeignFilesAreSetAsideAndANewStoreMade) {
    const struct {
        const char* name;
        // Gets both the path and the intact bytes, so a case can write back a shortened copy or
        // build a different file from nothing.
        std::function<void(const std::string& file, const std::string& good)> damage;
        bool recordKept;  // the record could still be read and was carried over
    } cases[] = {
        {"cut by one byte",
         [](auto& f, auto& good) { writeFile(f, good.substr(0, good.size() - 1)); }, true},
        {"cut to 99 bytes", [](auto& f, auto& good) { writeFile(f, good.substr(0, 99)); }, false},
        {"cut to 8192 bytes", [](auto& f, auto& good) { writeFile(f, good.substr(0, 8192)); },
         false},
        {"not a database", [](auto& f, auto&) { writeFile(f, std::string(4096, 'z')); }, false},
        {"another table layout",
         [](auto& f, auto&) {
             // The good store already has a table named kv, so CREATE TABLE would fail unless the
             // file goes first.
             fs::remove(f);
             runSql(f, "CREATE TABLE kv (k TEXT, v TEXT); INSERT INTO kv VALUES ('a', 'b');");
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case keeps set-aside files apart. It also makes the path in the
        // log check below unique, so a line logged by an earlier case cannot satisfy it.
        TempDir folder;
        const std::string f = eng::storeFileIn(folder.path());
        const std::string good = writtenStore(f);
        c.damage(f, good);
        // Taken before the store opens, because opening is what moves the damaged file away and
        // puts a new one at this path.
        const std::string damaged = readFile(f);

        eng::SqliteStore kv(f);
        ASSERT_TRUE(kv.isOpen());
        EXPECT_FALSE(kv.isReadOnly());
        ASSERT_FALSE(kv.setAsidePath().empty());
        EXPECT_TRUE(readFile(kv.setAsidePath()) == damaged);  // moved, never deleted
        EXPECT_TRUE(logged("the damaged file was moved to " + kv.setAsidePath()));
        EXPECT_EQ(kv.get("saveData").has_value(), c.recordKept);
        if (c.recordKept) {
            EXPECT_EQ(kv.get("saveData"), std::string(700, 'r'));
        }
        EXPECT_TRUE(kv.set("saveData", "011"));
        EXPECT_EQ(kv.get("saveData"), "011");
    }
}

TEST_F(SqliteStoreTest, ACheckpointLeavesNothingInTheLog) {
    eng::SqliteStore kv(file());
    ASSERT_TRUE(kv.set("saveData", std::string(5000, 'x')));
    EXPECT_GT(fs::file_size(file() + "-wal"), 0u);
    ASSERT_TRUE(kv.checkpoint());
    // Measured while kv is still open: closing the last connection makes SQLite checkpoint and
    // delete the log by itself, which would hide what checkpoint() did.
    EXPECT_EQ(fs::file_size(file() + "-wal"), 0u);

    // Losing the log now loses nothing.
    fs::remove(file() + "-wal");
    // The -shm file is only the index of the log, so it goes together with it.
    fs::remove(file() + "-shm");
    eng::SqliteStore reopened(file());
    EXPECT_EQ(reopened.get("saveData"), std::string(5000, 'x'));
}

TEST_F(SqliteStoreTest, BackupsKeepThreeGenerationsBesideTheStore) {
    eng::SqliteStore kv(file());
    EXPECT_TRUE(kv.backups().empty());
    // Four texts go in and three stay: "one" drops out when "four" arrives. The list is newest
    // first, and the newest is the file ending in .backup-1.
    for (const char* text : {"one", "two", "three", "four"}) ASSERT_TRUE(kv.keepBackup(text));
    EXPECT_EQ(kv.backups(), (std::vector<std::string>{"four", "three", "two"}));
    EXPECT_EQ(readFile(file() + ".backup-1"), "four");
    EXPECT_FALSE(fs::exists(file() + ".backup-4"));
    EXPECT_FALSE(fs::exists(file() + ".backup-new"));

    // A damaged store does not take them with it.
    writeFile(file(), std::string(4096, 'z'));
    eng::SqliteStore again(file());
    EXPECT_EQ(again.backups(), (std::vector<std::string>{"four", "three", "two"}));
}

TEST_F(SqliteStoreTest, FolderThatCannotBeMadeIsReportedAndTriedAgain) {
    // A plain file in the folder's place stops even root, whom permission bits would not stop.
    const std::string blocker = dir.path() + "/blocker";
    std::ofstream(blocker) << "a file where a folder should be";
    EXPECT_FALSE(eng::makeDirectories(blocker + "/solvarn"));
    EXPECT_TRUE(logged("cannot make the data folder " + blocker + "/solvarn: "));

    eng::SqliteStore kv(blocker + "/store.sqlite3");
    EXPECT_FALSE(kv.isOpen());
    EXPECT_TRUE(logged(blocker + "/store.sqlite3: open failed: unable to open database file"));
    EXPECT_FALSE(kv.set("saveData", "011"));

    // Once the folder can be made, the next write succeeds: nothing was given up on.
    fs::remove(blocker);
    fs::create_directory(blocker);
    // Same object as before: the write itself has to open the store that the constructor could
    // not.
    EXPECT_TRUE(kv.set("saveData", "011"));
    EXPECT_EQ(kv.get("saveData"), "011");
}

// True when every folder above `path` lets anyone through, as the ordinary user the read-only
// test plays needs (a chroot made by mktemp, for one, has a root only its owner may enter).
bool everyoneReaches(const fs::path& path) {
    // Begins at the parent, so the folder itself is not checked: for /tmp/x it looks at /tmp, then
    // /. The parent of the root is the root again, so the break below is what ends an absolute
    // path.
    for (fs::path p = path.parent_path(); !p.empty(); p = p.parent_path()) {
        struct stat info {};
        if (stat(p.c_str(), &info) != 0 || !(info.st_mode & S_IXOTH)) return false;
        if (p == p.root_path()) break;
    }
    return true;
}

TEST_F(SqliteStoreTest, ReadOnlyFolderIsReadAndThePlayerTold) {
    if (geteuid() == 0 && !everyoneReaches(dir.path())) {
        GTEST_SKIP() << "an ordinary user cannot reach " << dir.path();
    }
    {
        eng::SqliteStore kv(file());
        ASSERT_TRUE(kv.set(SaveData::kSaveKey, saverecord::encode(changedRecord())));
    }
    chmod(file().c_str(), 0444);
    // The folder is locked as well as the file, because SQLite creates its log and index beside
    // the database.
    chmod(dir.path().c_str(), 0555);
    // A forked child shares this folder; it touches nothing but its own store and the log.
    GTEST_FLAG_SET(death_test_style, "fast");
    // Giving up root cannot be undone, so it happens in a child process. Leaving through _Exit
    // runs no destructors there, so the child does not delete the folder the parent still uses.
    EXPECT_EXIT(
        {
            // Root writes anywhere: play an ordinary user.
            if (geteuid() == 0 && setuid(65534) != 0) std::_Exit(2);
            auto kv = std::make_shared<eng::SqliteStore>(file());
            eng::setStore(kv);
            SaveData::init();
            const bool read = kv->isReadOnly() && SaveData::record() == changedRecord();
            SaveData::setDiamondOffset(1);
            const bool refused = !SaveData::save() && SaveData::takeSaveFailedNotice();
            const bool reported =
                logged(file() + ": opened for reading only; nothing can be saved");
            const bool ok = read && refused && reported;
            std::fprintf(stderr, "%s\n", ok ? "ok: read, refused and told" : "FAILED");
            for (const auto& line : log.lines()) std::fprintf(stderr, "%s\n", line.c_str());
            std::_Exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "ok: read, refused and told");
    eng::SqliteStore kv(file());
    EXPECT_EQ(kv.get(SaveData::kSaveKey), saverecord::encode(changedRecord()));
}

TEST_F(SqliteStoreTest, AFullDiskFailsASaveAndTheGameTellsAndRecovers) {
    // A real full disk: a small memory file system of its own, where the machine allows one.
    if (geteuid() != 0 || mount("tmpfs", dir.path().c_str(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "no small file system can be mounted here";
    struct Unmount {
        std::string path;
        // Runs at the end of the test body, before the fixture's TempDir tries to remove the
        // folder, which fails while it is a mount point. MNT_DETACH lets the unmount go through
        // even if a file on it is still open.
        ~Unmount() { umount2(path.c_str(), MNT_DETACH); }
    } unmount{dir.path()};
    eng::setStore(std::make_shared<eng::SqliteStore>(file()));
    SaveData::init();
    SaveData::setRecord(changedRecord());
    ASSERT_TRUE(SaveData::save());
    // Clears any earlier notice, so the one expected below comes from the save on the full disk.
    SaveData::takeSaveFailedNotice();

    const std::string filler = dir.path() + "/filler";
    {
        std::ofstream out(filler, std::ios::binary);
        const std::string block(4096, 'x');
        // Flushing every block makes a full disk show up here and end the loop, instead of staying
        // hidden in the stream's buffer.
        while (out.write(block.data(), block.size()) && out.flush()) {
        }
    }
    SaveData::setDiamondOffset(1);
    EXPECT_FALSE(SaveData::save());
    EXPECT_TRUE(logged("database or disk is full"));
    EXPECT_TRUE(SaveData::takeSaveFailedNotice());
    EXPECT_EQ(SaveData::_diamond, changedRecord()._diamond + 1);  // kept in memory

    fs::remove(filler);
    EXPECT_TRUE(SaveData::save());
    eng::SqliteStore reopened(file());
    SaveRecord stored;
    ASSERT_EQ(saverecord::parse(reopened.get(SaveData::kSaveKey).value_or(""), stored).status,
              saverecord::Status::Loaded);
    EXPECT_EQ(stored._diamond, changedRecord()._diamond + 1);
    eng::setStore(nullptr);
}

TEST(DataDirTest, FollowsXdgDataHomeThenHome) {
    TempDir xdg, home;
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Whether each variable was set is kept apart from its text, so an unset one is unset again
    // and not left empty. The texts are copied because setenv may invalidate the pointers from
    // getenv.
    const bool hadXdg = oldXdg, hadHome = oldHome;
    const std::string savedXdg = hadXdg ? oldXdg : "", savedHome = hadHome ? oldHome : "";

    setenv("XDG_DATA_HOME", xdg.path().c_str(), 1);
    EXPECT_EQ(eng::defaultDataDir(), xdg.path() + "/solvarn");
    EXPECT_TRUE(fs::is_directory(xdg.path() + "/solvarn"));

    setenv("HOME", home.path().c_str(), 1);
    // An empty or relative XDG_DATA_HOME counts as not set, and the path falls back to HOME. The
    // second round also finds the folder already made.
    for (const char* ignored : {"", "relative/path"}) {
        setenv("XDG_DATA_HOME", ignored, 1);
        EXPECT_EQ(eng::defaultDataDir(), home.path() + "/.local/share/solvarn");
    }
    EXPECT_TRUE(fs::is_directory(home.path() + "/.local/share/solvarn"));

    hadXdg ? setenv("XDG_DATA_HOME", savedXdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    hadHome ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
}

}  // namespace
