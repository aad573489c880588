/*
 * Checks three services the engine takes from its surroundings: reading files below a content
 * root, seeded random numbers, and the size of a text. File tests run on a temporary folder and
 * compare the log as well as the result. The text test goes from the built-in estimate to a
 * measurer set on a director, which measureText finds without being handed it.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/random.h"
#include "engine/text_measure.h"
#include "support/log_capture.h"
#include "temp_content.h"

namespace {

TEST(Files, ReadsUnderTheContentRootAndNamesAMissingFile) {
    TempContent content;
    content.write("Obj_Layer_csd/a.csb", "{\"x\": 1}");
    eng::Files files(content.root());
    EXPECT_EQ(files.fullPath("sensitive.clt"), content.root() + "/sensitive.clt");
    EXPECT_EQ(files.fullPath("/abs/file"), "/abs/file");
    EXPECT_TRUE(files.exists("Obj_Layer_csd/a.csb"));
    EXPECT_FALSE(files.exists("Obj_Layer_csd"));  // a folder is not a file
    EXPECT_EQ(files.readText("Obj_Layer_csd/a.csb"), "{\"x\": 1}");

    LogCapture log;
    EXPECT_FALSE(files.readText("sensitive.clt"));
    EXPECT_EQ(log.lines(), std::vector<std::string>{"engine: cannot read file \"sensitive.clt\" "
                                                    "(looked for " +
                                                    content.root() + "/sensitive.clt)"});
    // readQuietly reports a failure through its result alone, so the log still holds the single
    // line from readText.
    EXPECT_FALSE(files.readQuietly("sensitive.clt"));
    EXPECT_FALSE(files.readQuietly(""));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(Random, StaysBelowOneAndRepeatsForASeed) {
    eng::seedRandom(42);
    std::vector<float> first;
    for (int i = 0; i < 10000; ++i) {
        const float r = eng::random01();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        first.push_back(r);
    }
    // Equal floats may turn up by chance in 10000 draws, so a few repeats are allowed; a short
    // cycle is not.
    EXPECT_GT(std::set<float>(first.begin(), first.end()).size(), 9900u);
    eng::seedRandom(42);
    for (float expected : first) ASSERT_EQ(eng::random01(), expected);
    eng::seedRandom(43);
    EXPECT_NE(eng::random01(), first[0]);
}

TEST(TextMeasure, EstimatesWithoutAMeasurerAndAsksTheBackendsWhenThereIsOne) {
    EXPECT_EQ(eng::estimateTextSize("ab", 20), eng::Size(24, 24));
    // A CJK character counts as the full font size and an ASCII one as 0.6 of it: 20 + 20 + 12 =
    // 52. A line is 1.2 times the size high, here 24.
    EXPECT_EQ(eng::estimateTextSize("金币x", 20), eng::Size(52, 24));     // two CJK, one ASCII
    EXPECT_EQ(eng::estimateTextSize("abcd\n金", 10), eng::Size(24, 24));  // widest of two lines
    EXPECT_EQ(eng::estimateTextSize("", 10), eng::Size(0, 12));

    struct Fixed : eng::TextMeasurer {
        eng::Size measure(const std::string&, const std::string& font, float size) override {
            return {font == "big" ? 100.0f : 1.0f, size};
        }
    } measurer;
    eng::Director director;
    EXPECT_EQ(eng::measureText("ab", "big", 20), eng::Size(24, 24));
    director.setTextMeasurer(&measurer);
    // The width 100 shows that the font name reached the measurer, and the height 20 that the size
    // did.
    EXPECT_EQ(eng::measureText("ab", "big", 20), eng::Size(100, 20));
}

}  // namespace
