#include <atomic>
#include <chrono>
#include <memory>
#include <semaphore>
#include <string>
#include <vector>

#include "SaveFixture.h"

namespace {

using saverecord::encode;

class SaverTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        load(encode(changedRecord()));
        clock().advanceSeconds(1);  // nothing left over from the load
    }
    static int diamondsOf(const std::string& recordText) {
        SaveRecord r;
        EXPECT_EQ(saverecord::parse(recordText, r).status, saverecord::Status::Loaded);
        return r._diamond;
    }
    int storedDiamonds() const { return diamondsOf(stored()); }
};

TEST_F(SaverTest, WritesAChangeWithinASecond) {
    const int writes = store->writes;
    EXPECT_EQ(SaveData::setDiamondOffset(-30), changedRecord()._diamond - 30);
    EXPECT_TRUE(SaveData::_save);

    clock().advanceSeconds(1);
    EXPECT_EQ(storedDiamonds(), changedRecord()._diamond - 30);
    EXPECT_EQ(store->writes, writes + 1);
    EXPECT_FALSE(SaveData::_save);
    EXPECT_TRUE(log.contains("存档中。。。"));
    EXPECT_TRUE(log.contains("save"));
}

TEST_F(SaverTest, ManyChangesWithinASecondCostOneWrite) {
    const int writes = store->writes;
    for (int i = 0; i < 20; ++i) SaveData::setDiamondOffset(1);
    clock().advanceSeconds(1);
    EXPECT_EQ(storedDiamonds(), changedRecord()._diamond + 20);
    EXPECT_EQ(store->writes, writes + 1);

    clock().advanceSeconds(5);  // no change, no write
    EXPECT_EQ(store->writes, writes + 1);
}

TEST_F(SaverTest, FailedWriteIsLoggedAndTriedAgain) {
    store->failWrites = true;
    SaveData::setDiamondOffset(5);
    clock().advanceSeconds(1);
    EXPECT_TRUE(log.contains("存档写入失败，稍后重试"));
    EXPECT_TRUE(SaveData::_save);
    EXPECT_EQ(SaveData::_diamond, changedRecord()._diamond + 5);  // the game goes on
    EXPECT_EQ(storedDiamonds(), changedRecord()._diamond);

    store->failWrites = false;
    clock().advanceSeconds(1);
    EXPECT_EQ(storedDiamonds(), changedRecord()._diamond + 5);
    EXPECT_FALSE(SaveData::_save);
}

TEST_F(SaverTest, ThePlayerIsToldOnceUntilSavingWorksAgain) {
    SaveData::takeSaveFailedNotice();  // nothing left from other tests
    store->failWrites = true;
    for (int i = 0; i < 3; ++i) {
        SaveData::setDiamondOffset(1);
        clock().advanceSeconds(1);
    }
    EXPECT_TRUE(SaveData::takeSaveFailedNotice());
    EXPECT_FALSE(SaveData::takeSaveFailedNotice());  // retried twice more, told once

    store->failWrites = false;
    clock().advanceSeconds(1);
    EXPECT_EQ(storedDiamonds(), changedRecord()._diamond + 3);
    EXPECT_TRUE(log.contains("存档恢复正常"));
    EXPECT_FALSE(SaveData::takeSaveFailedNotice());

    store->failWrites = true;  // failing again after it worked: told again
    SaveData::setDiamondOffset(1);
    clock().advanceSeconds(1);
    EXPECT_TRUE(SaveData::takeSaveFailedNotice());
    store->failWrites = false;
    clock().advanceSeconds(1);
}

// As in a long simulation: the commit runs beside the frames. It stores the record of its tick,
// and a failure is told at the next tick, which the clock fixes, not whenever the commit ends.
TEST_F(SaverTest, ACommitRunningAheadOfTheGameStoresItsTicksRecordAndTellsAFailureAtTheNextTick) {
    SaveData::takeSaveFailedNotice();  // nothing left from other tests
    std::binary_semaphore commit{0};
    std::atomic<bool> holdNext{true};
    std::vector<int> committed;  // the diamonds of each record written, in order
    store->beforeWrite = [&](const auto& pairs) {
        if (holdNext.exchange(false)) commit.acquire();
        for (const auto& [key, text] : pairs)
            if (key == SaveData::kSaveKey) committed.push_back(diamondsOf(text));
    };
    clock().allowWorkAhead(true);
    const int writes = store->writes;
    SaveData::setDiamondOffset(5);
    clock().advanceSeconds(1);  // the tick: the record is built, its commit held
    EXPECT_TRUE(clock().settle(std::chrono::milliseconds(0)));
    SaveData::setDiamondOffset(1);  // the game goes on meanwhile
    clock().advanceSeconds(0.5);
    EXPECT_EQ(store->writes, writes);
    commit.release();
    clock().allowWorkAhead(false);  // the next tick's commit is done when advance() returns
    clock().advanceSeconds(0.5);
    EXPECT_EQ(store->writes, writes + 2);
    const int before = changedRecord()._diamond;
    EXPECT_EQ(committed, (std::vector<int>{before + 5, before + 6}));
    EXPECT_EQ(storedDiamonds(), before + 6);

    store->failWrites = true;
    clock().allowWorkAhead(true);
    SaveData::setDiamondOffset(1);
    clock().advanceSeconds(1);  // fails beside the frames: not told yet, whenever it ended
    EXPECT_FALSE(SaveData::takeSaveFailedNotice());
    clock().allowWorkAhead(false);
    clock().advanceSeconds(1);  // the next tick tells it (and its retry fails quietly)
    EXPECT_TRUE(SaveData::takeSaveFailedNotice());
    store->failWrites = false;
    clock().advanceSeconds(1);
    EXPECT_EQ(storedDiamonds(), before + 7);
    store->beforeWrite = nullptr;
}

TEST_F(SaverTest, StopsAndJoinsAndStartsAgainOnAnotherClock) {
    SaveData::stopSaver();  // returns on a clock that does not move
    const int writes = store->writes;
    SaveData::setDiamondOffset(1);
    clock().advanceSeconds(3);
    EXPECT_EQ(store->writes, writes);  // no saver any more

    // A second app with a clock of its own: the saver follows it, and the first clock can go.
    auto other = std::make_unique<eng::ManualClock>(clock().nowMicros());
    eng::setClock(other.get());
    SaveData::init();
    SaveData::setDiamondOffset(1);
    other->advanceSeconds(1);
    EXPECT_EQ(store->writes, writes + 1);
    SaveData::stopSaver();
    eng::setClock(&clock());
    other.reset();
    SaveData::init();  // back on the fixture's clock for the tests after this one
}

TEST_F(SaverTest, UnreadableStoreIsNeverWrittenOver) {
    store->failReads = true;
    SaveData::init();
    EXPECT_TRUE(log.contains("存储读取失败：不覆盖已存的存档"));
    EXPECT_TRUE(SaveData::isInit());
    EXPECT_TRUE(SaveData::record() == SaveRecord{});

    const int writes = store->writes;
    SaveData::setDiamondOffset(40);
    EXPECT_FALSE(SaveData::save());
    clock().advanceSeconds(2);
    EXPECT_EQ(store->writes, writes);
    EXPECT_EQ(stored(), encode(changedRecord()));
    EXPECT_EQ(SaveData::_diamond, 40);
    EXPECT_TRUE(log.contains("存储在载入时无法读取，存档不写入"));
}

}  // namespace
