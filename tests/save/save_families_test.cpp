#include <gtest/gtest.h>

#include "save/SaveData.h"

namespace {

// Each numbered accessor reaches the field its number names, also across a family split in
// two runs of the record (_isHelpClean_08 on) and past a number the list skips
// (_dailyProgress_02).
TEST(SaveFamilies, NumberNamesTheField) {
    EXPECT_EQ(&SaveData::heroLv(0), &SaveData::_heroLv_00);
    EXPECT_EQ(&SaveData::heroLv(8), &SaveData::_heroLv_08);
    EXPECT_EQ(&SaveData::gemSlot(7), &SaveData::_gemSlot_07);
    EXPECT_EQ(&SaveData::skillUseTime(6), &SaveData::_skillUseTime_06);
    EXPECT_EQ(&SaveData::itemCount(3), &SaveData::_itemCount_03);
    EXPECT_EQ(&SaveData::achievementGetCount(11), &SaveData::_achievementGetCount_11);
    EXPECT_EQ(&SaveData::isHelpClean(7), &SaveData::_isHelpClean_07);
    EXPECT_EQ(&SaveData::isHelpClean(8), &SaveData::_isHelpClean_08);
    EXPECT_EQ(&SaveData::isHelpClean(15), &SaveData::_isHelpClean_15);
    EXPECT_EQ(&SaveData::dailyProgress(1), &SaveData::_dailyProgress_01);
    EXPECT_EQ(&SaveData::dailyProgress(3), &SaveData::_dailyProgress_03);
    EXPECT_EQ(&SaveData::soulLv(2), &SaveData::_soulLv_02);
    EXPECT_EQ(&SaveData::petLv(3), &SaveData::_petLv_03);
    EXPECT_EQ(&SaveData::eventCharCount(6), &SaveData::_eventCharCount_06);
}

}  // namespace
