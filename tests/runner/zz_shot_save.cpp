/*
 * Writes a stage 6 save, past the tutorial, into the store in the folder named by SHOT_DIR, with
 * diamonds and login gifts taken from the environment; without SHOT_DIR it is skipped.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include "engine/key_value_store.h"
#include "sqlite/sqlite_store.h"
#include "save/SaveData.h"
#include "save/SaveRecord.h"
#include "support/tutorial.h"
TEST(ZzShot, WriteSave) {
    const char* dir = std::getenv("SHOT_DIR");
    if (!dir) GTEST_SKIP();
    SaveData::setRecord(SaveRecord{});
    markTutorialDone();
    SaveData::_isFirstInit = false;
    SaveData::_stageIndex = 5;
    SaveData::_diamond = std::atoi(std::getenv("SHOT_DIAMONDS"));
    SaveData::_loginGiftGetCount = std::atoi(std::getenv("SHOT_GIFT"));
    // The day number in local time, eight hours ahead of UTC: 1700028800 / 86400 = 19676.
    SaveData::_lastDay = (1700000000 + 28800) / 86400;
    SaveData::_heroLv_00 = 30;
    std::string text = saverecord::encode(SaveData::record());
    // Changes the encoded text in place, so it has to come before the text is stored.
    saverecord::textStep(text, SaveData::textStepKey());
    eng::SqliteStore store(eng::storeFileIn(dir));
    ASSERT_TRUE(store.set(SaveData::kSaveKey, text));
}
