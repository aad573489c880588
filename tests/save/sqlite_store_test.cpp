#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "SaveFixture.h"
#include "sqlite/sqlite_store.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "solvarn-store-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : "";
    }
    ~TempDir() {
        std::error_code ignored;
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
    const std::string awkwardKey = "x'); DROP TABLE kv; --";
    const std::string binary("a\0b\xff\xe4\xb8\xad", 6);
    {
        eng::SqliteStore kv(file());
        ASSERT_TRUE(kv.isOpen());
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
    SaveData::setRecord(SaveRecord{});
    eng::setStore(std::make_shared<eng::SqliteStore>(file()));
    SaveData::init();
    EXPECT_TRUE(SaveData::record() == changedRecord());
}

TEST_F(SqliteStoreTest, FileThatIsNotADatabase) {
    std::ofstream(file()) << std::string(4096, 'z');
    auto kv = std::make_shared<eng::SqliteStore>(file());
    EXPECT_FALSE(kv->isOpen());
    EXPECT_TRUE(logged(file() + ": switching to WAL mode failed: file is not a database"));
    std::optional<std::string> value;
    EXPECT_FALSE(kv->tryGet("saveData", value));
    EXPECT_FALSE(kv->set("saveData", "011"));

    // The game goes on with its state in memory and never writes over the file.
    eng::setStore(kv);
    SaveData::init();
    EXPECT_TRUE(SaveData::isInit());
    SaveData::setDiamondOffset(12);
    EXPECT_FALSE(SaveData::save());
    EXPECT_EQ(SaveData::_diamond, 12);
    std::ifstream in(file());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string(4096, 'z'));
}

TEST_F(SqliteStoreTest, FolderThatCannotBeMadeIsReportedAndTriedAgain) {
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
    EXPECT_TRUE(kv.set("saveData", "011"));
    EXPECT_EQ(kv.get("saveData"), "011");
}

TEST_F(SqliteStoreTest, ReadOnlyFolder) {
    {
        eng::SqliteStore kv(file());
        ASSERT_TRUE(kv.set("saveData", "011"));
    }
    chmod(file().c_str(), 0444);
    chmod(dir.path().c_str(), 0555);
    // A forked child shares this folder; it touches nothing but its own store and the log.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            // Root writes anywhere: play an ordinary user.
            if (geteuid() == 0 && setuid(65534) != 0) std::_Exit(2);
            eng::SqliteStore kv(file());
            const bool wrote = kv.set("saveData", "012");
            const bool reported = logged(file() + ": ");
            std::fprintf(stderr, "%s\n", !wrote && reported ? "ok: refused and logged" : "FAILED");
            for (const auto& line : log.lines()) std::fprintf(stderr, "%s\n", line.c_str());
            std::_Exit(!wrote && reported ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "ok: refused and logged");
    eng::SqliteStore kv(file());
    EXPECT_EQ(kv.get("saveData"), "011");
}

TEST(DataDirTest, FollowsXdgDataHomeThenHome) {
    TempDir xdg, home;
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    const bool hadXdg = oldXdg, hadHome = oldHome;
    const std::string savedXdg = hadXdg ? oldXdg : "", savedHome = hadHome ? oldHome : "";

    setenv("XDG_DATA_HOME", xdg.path().c_str(), 1);
    EXPECT_EQ(eng::defaultDataDir(), xdg.path() + "/solvarn");
    EXPECT_TRUE(fs::is_directory(xdg.path() + "/solvarn"));

    setenv("HOME", home.path().c_str(), 1);
    for (const char* ignored : {"", "relative/path"}) {
        setenv("XDG_DATA_HOME", ignored, 1);
        EXPECT_EQ(eng::defaultDataDir(), home.path() + "/.local/share/solvarn");
    }
    EXPECT_TRUE(fs::is_directory(home.path() + "/.local/share/solvarn"));

    hadXdg ? setenv("XDG_DATA_HOME", savedXdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    hadHome ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
}

}  // namespace
