#include "app/RunClock.h"

#include <cstdlib>
#include <mutex>

#include "app/LocalTime.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/log.h"
#include "save/SaveData.h"

namespace kt {
namespace {

int gameStartTime = 0;
int pausedTime = 0;
int pauseStartTime = 0;

}  // namespace

void init() {
    SaveData::init();
    std::lock_guard lock(SaveData::storeLock());
    SaveData::_playTime += SaveData::_tempPlayTime;
    SaveData::_tempPlayTime = 0;
    SaveData::_save = true;
    pausedTime = 0;
    gameStartTime = pauseStartTime = getLocalTime();
    srand48(static_cast<long>(eng::clock().nowMillis()));
}

int getRunTime() {
    std::lock_guard lock(SaveData::storeLock());
    return getLocalTime() - gameStartTime - pausedTime;
}

int getGameStartTime() {
    std::lock_guard lock(SaveData::storeLock());
    return gameStartTime;
}

void pause() {
    std::lock_guard lock(SaveData::storeLock());
    SaveData::_tempPlayTime = getRunTime();
    SaveData::_save = true;
    pauseStartTime = getLocalTime();
    eng::log(eng::LogLevel::Debug, "ktGame", "pause");
}

void resume() {
    std::lock_guard lock(SaveData::storeLock());
    pausedTime += getLocalTime() - pauseStartTime;
    eng::log(eng::LogLevel::Debug, "ktGame", "resume");
}

void end() {
    std::lock_guard lock(SaveData::storeLock());
    SaveData::_playTime += getRunTime();
    SaveData::_save = true;
    SaveData::_tempPlayTime = 0;
    endEngine();
}

void endEngine() {
    // Under the store lock, which the drawing thread holds through each frame.
    std::lock_guard lock(SaveData::storeLock());
    if (eng::Director* director = eng::Director::current()) director->end();
}

}  // namespace kt
