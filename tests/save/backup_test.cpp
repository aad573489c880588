#include <string>

#include "SaveFixture.h"

namespace {

using saverecord::encode;

class BackupTest : public SaveTest {
protected:
    static SaveRecord olderRecord() {
        SaveRecord r = changedRecord();
        r._diamond = 777;
        r._nickname = "旧存档";
        return r;
    }
    std::string damagedKey() const {
        return SaveData::kDamagedKeyPrefix + std::to_string(unixNow());
    }
};

TEST_F(BackupTest, EachSaveKeepsTheRecordBeforeIt) {
    SaveData::init();
    SaveData::setRecord(olderRecord());
    ASSERT_TRUE(SaveData::save());
    SaveData::setRecord(changedRecord());
    ASSERT_TRUE(SaveData::save());
    EXPECT_EQ(stored(), encode(changedRecord()));
    EXPECT_EQ(stored(SaveData::kPreviousKey), encode(olderRecord()));

    ASSERT_TRUE(SaveData::save());  // the same record again keeps the older one beside it
    EXPECT_EQ(stored(SaveData::kPreviousKey), encode(olderRecord()));
}

TEST_F(BackupTest, DamagedRecordIsSetAsideAndThePreviousOneLoaded) {
    const std::string damaged = encode(changedRecord()).substr(0, 200);
    put(SaveData::kPreviousKey, encode(olderRecord()));
    load(damaged);

    EXPECT_TRUE(logged("存档读取失败，index = "));
    const std::string setAsideKey = damagedKey();
    EXPECT_TRUE(log.contains("无法使用的存档已另存为 " + setAsideKey));
    EXPECT_TRUE(log.contains("已载入上一份存档 saveData.previous"));
    EXPECT_FALSE(log.contains("初始化游戏存档 "));
    EXPECT_TRUE(SaveData::record() == olderRecord());
    EXPECT_EQ(stored(setAsideKey), damaged);

    // Within a second "saveData" is whole again; the damaged bytes stay where they were put.
    clock().advanceSeconds(1);
    EXPECT_EQ(stored(), encode(olderRecord()));
    EXPECT_EQ(stored(setAsideKey), damaged);
}

TEST_F(BackupTest, WithoutAGoodRecordTheDefaultsApplyAndTheDamagedOnesAreKept) {
    const std::string damaged = "0";
    const std::string damagedPrevious = encode(olderRecord()).substr(0, 300);
    put(SaveData::kPreviousKey, damagedPrevious);
    SaveData::setRecord(changedRecord());
    load(damaged);

    EXPECT_TRUE(log.contains("上一份存档也无法读取"));
    EXPECT_TRUE(log.contains("初始化游戏存档 "));
    EXPECT_TRUE(SaveData::record() == SaveRecord{});
    EXPECT_EQ(stored(damagedKey()), damaged);

    clock().advanceSeconds(1);
    EXPECT_EQ(stored(), encode(SaveRecord{}));
    EXPECT_EQ(stored(SaveData::kPreviousKey), damagedPrevious);  // not overwritten with nothing
}

TEST_F(BackupTest, UnknownVersionIsSetAsideAndThePreviousOneLoaded) {
    std::string newer = encode(changedRecord());
    newer.replace(0, 3, "012");
    put(SaveData::kPreviousKey, encode(olderRecord()));
    load(newer);

    EXPECT_FALSE(logged("存档读取失败"));
    EXPECT_TRUE(SaveData::record() == olderRecord());
    EXPECT_EQ(stored(damagedKey()), newer);
}

TEST_F(BackupTest, TwoDamagedRecordsInOneSecondKeepTwoKeys) {
    load("0");
    load("1");
    EXPECT_EQ(stored(damagedKey()), "0");
    EXPECT_EQ(stored(damagedKey() + ".2"), "1");
}

}  // namespace
