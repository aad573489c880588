/*
 * Runs the table generator into a scratch directory and compares its four tables byte for byte
 * with the committed ones, so it needs python3 on the path.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Binary mode keeps line endings as they are. A file that cannot be opened reads as an empty
// string.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The committed tables are what the generator makes: nobody edits one without the other.
TEST(GeneratedTablesTest, CommittedTablesMatchTheGenerator) {
    fs::path source = fs::path(SOLVARN_ASSETS_DIR).parent_path();
    fs::path out = fs::path(SOLVARN_TEST_BINARY_DIR) / "generated_rules_tables";
    // Tables left by an earlier run could otherwise stand in for ones the generator no longer
    // writes.
    fs::remove_all(out);
    std::string command = "python3 \"" + (source / "tools" / "gen_rules_tables.py").string() +
                          "\" --out \"" + out.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const char* name :
         {"HeroDpsTable.inc", "HeroCostTable.inc", "StageHpTable.inc", "StageGoldTable.inc"}) {
        std::string made = readFile(out / name);
        // Without this, a table missing on both sides would compare as two equal empty strings.
        EXPECT_FALSE(made.empty()) << name;
        EXPECT_EQ(made, readFile(source / "game" / "rules" / name))
            << name << " differs from the generator's output; run tools/gen_rules_tables.py";
    }
}

}  // namespace
