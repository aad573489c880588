/*
 * Checks what GlobalVariable::getStageData fills in for chosen pairs of stage and wave, each row
 * running as a test of its own. The doubles are compared exactly, so a retuned stage needs its row
 * changed too.
 */
#include <gtest/gtest.h>

#include "rules/GlobalVariable.h"

namespace {

struct StageCase {
    int stage, wave, monsterCount;
    double monsterHp, monsterGold;
};

class StageDataTest : public ::testing::TestWithParam<StageCase> {};

TEST_P(StageDataTest, Wave) {
    const StageCase& c = GetParam();
    GlobalVariable::StageData data;
    GlobalVariable::getStageData(c.stage, c.wave, data);
    EXPECT_EQ(data.monsterCount, c.monsterCount);
    EXPECT_EQ(data.monsterHp, c.monsterHp);
    EXPECT_EQ(data.monsterGold, c.monsterGold);
}

// Stages 4, 19, 24 and 254 leave 4 when divided by 5 and expect a single monster. Stages 250 and
// 254 lie beyond 200 yet expect its health and gold, so those values stop growing while the
// monster count still follows the stage.
INSTANTIATE_TEST_SUITE_P(Cases, StageDataTest,
                         ::testing::Values(StageCase{0, 0, 2, 5, 3}, StageCase{1, 0, 2, 15, 4},
                                           StageCase{1, 1, 3, 15, 4}, StageCase{2, 0, 3, 25, 5},
                                           StageCase{2, 1, 3, 25, 5}, StageCase{2, 2, 4, 25, 5},
                                           StageCase{3, 4, 4, 40, 6}, StageCase{4, 0, 1, 1094, 29},
                                           StageCase{19, 0, 1, 38640, 896},
                                           StageCase{20, 0, 10, 2717, 113},
                                           StageCase{24, 0, 1, 126018, 2795},
                                           StageCase{200, 3, 10, 5.87814e22, 5.76071e20},
                                           StageCase{250, 0, 10, 5.87814e22, 5.76071e20},
                                           StageCase{254, 0, 1, 5.87814e22, 5.76071e20}));

}  // namespace
