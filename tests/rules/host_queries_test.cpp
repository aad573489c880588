/*
 * Checks the queries that fetch text, whole numbers and fractions from the host's getData method.
 * A fake answer replaces the host's own method, and the test goes through failure, success and
 * removal in that order. The order matters because a successful look-up outlasts the test.
 */
#include <gtest/gtest.h>

#include "host/bridge.h"
#include "rules/GlobalVariable.h"
#include "support/log_capture.h"

namespace {

using GV = GlobalVariable;
constexpr const char* GET_DATA_SIGNATURE = "(Ljava/lang/String;II)Ljava/lang/String;";

// The fake host answers "<key>:<a>:<b>", or the key itself for keys starting with '='.
host::Value answer(const host::Args& args) {
    // The arguments come in the order of the signature: a string, then two ints.
    const std::string& key = std::get<std::string>(args[0]);
    if (!key.empty() && key[0] == '=') return key.substr(1);
    return key + ":" + std::to_string(std::get<int>(args[1])) + ":" +
           std::to_string(std::get<int>(args[2]));
}

// One test: the look-up is remembered for the rest of the process once it succeeds.
TEST(HostQueriesTest, AskTheHostAndRememberTheMethod) {
    LogCapture log;
    // With the method gone, each query must fall back to an empty or zero result.
    host::removeStaticMethod(host::kActivityClass, "getData", GET_DATA_SIGNATURE);
    EXPECT_EQ(GV::getDataS("speed", 1, 2), "");
    EXPECT_EQ(GV::getDataI("=12", 1, 2), 0);
    EXPECT_EQ(GV::getDataF("=2.5", 1, 2), 0.0);
    EXPECT_TRUE(log.contains("ktGame: getData调用失败"));

    ASSERT_TRUE(host::addStaticMethod(host::kActivityClass, "getData", GET_DATA_SIGNATURE, answer));
    EXPECT_EQ(GV::getDataS("speed", 3, -4), "speed:3:-4") << "tried again after a failure";
    // Numbers are read from the start of the text up to the first character that does not fit; no
    // digits give 0.
    EXPECT_EQ(GV::getDataI("=12abc", 0, 0), 12);
    EXPECT_EQ(GV::getDataI("=abc", 0, 0), 0);
    EXPECT_EQ(GV::getDataF("=2.5x", 0, 0), 2.5);
    EXPECT_EQ(GV::getDataF("=", 0, 0), 0.0);

    host::removeStaticMethod(host::kActivityClass, "getData", GET_DATA_SIGNATURE);
    EXPECT_EQ(GV::getDataS("speed", 5, 6), "speed:5:6") << "the found method is remembered";
    host::restoreDesktopHost();
}

}  // namespace
