// A save that fails while the game is played: the player is told once on the main screen,
// the game goes on with its state, and is told again only after a save has worked since.
#include <functional>
#include <memory>
#include <mutex>

#include "MainScreenFixture.h"
#include "engine/key_value_store.h"
#include "save/SaveData.h"
#include "save/SaveRecord.h"
#include "support/nodes.h"
#include "toolkit/findChild.h"

namespace {

class SaveFailureNotice : public PlayedGameTest {
protected:
    SaveFailureNotice() {
        // The saver reads the fields while frames change them: frames hold the store lock.
        app.setFrameGuard([](const std::function<void()>& work) {
            std::lock_guard lock(SaveData::storeLock());
            work();
        });
        store->set(SaveData::kSaveKey, saverecord::encode(SaveData::record()));
        eng::setStore(store);
        SaveData::init();  // the saver follows this test's clock
    }
    ~SaveFailureNotice() override {
        SaveData::stopSaver();
        eng::setStore(nullptr);
    }
    bool noticeShows() const {
        return shows(node("Ui_message")) && textOf(kt::findChild(node("Ui_message"), "Text_3")) ==
                                                "存档失败，进度暂存在游戏中\n稍后会自动重试";
    }
    void closeNotice() {
        tapNode(kt::findChild(node("Ui_message"), "Button_46"));
        ASSERT_FALSE(shows(node("Ui_message")));
    }

    std::shared_ptr<eng::MemoryStore> store = std::make_shared<eng::MemoryStore>();
};

TEST_F(SaveFailureNotice, ToldOnceAndAgainOnlyAfterASaveWorked) {
    enterMainScreen();
    frames();
    store->failWrites = true;  // the disk is full
    SaveData::setDiamondOffset(7);
    seconds(1.5);
    EXPECT_TRUE(noticeShows());
    closeNotice();

    SaveData::setDiamondOffset(1);
    seconds(3);  // tried again and failed again: not told twice
    EXPECT_FALSE(shows(node("Ui_message")));
    EXPECT_EQ(SaveData::_diamond, 8);  // the game keeps its state

    store->failWrites = false;
    seconds(1.5);
    EXPECT_FALSE(shows(node("Ui_message")));
    SaveRecord stored;
    ASSERT_EQ(saverecord::parse(*store->get(SaveData::kSaveKey), stored).status,
              saverecord::Status::Loaded);
    EXPECT_EQ(stored._diamond, 8);

    store->failWrites = true;  // failing again after it worked
    SaveData::setDiamondOffset(1);
    seconds(1.5);
    EXPECT_TRUE(noticeShows());
}

}  // namespace
