#include "app/RunClock.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "engine/clock.h"
#include "engine/director.h"
#include "engine/log.h"
#include "save/SaveData.h"
#include "toolkit/LocalTime.h"
#include "toolkit/LogTag.h"
#include "toolkit/SaturatedInt.h"

namespace kt {
namespace {

int64_t gameStartTime = 0;
int64_t pausedTime = 0;
int64_t pauseStartTime = 0;
// Between a pause and the resume after it the clock stands still, so a run that ends in the
// background counts its play up to the pause only.
bool paused = false;
// This run's time is in the play time: later pauses and a second exit add nothing.
bool ended = false;

int64_t runTime() {
    return (paused ? pauseStartTime : getLocalTime()) - gameStartTime - pausedTime;
}

}  // namespace

void init() {
    // A pause worker sees the save loaded at once; it must find the clock started too.
    std::lock_guard lock(SaveData::storeLock());
    SaveData::init();
    SaveData::_playTime = saturatedInt(int64_t{SaveData::_playTime} + SaveData::_tempPlayTime);
    SaveData::_tempPlayTime = 0;
    SaveData::_save = true;
    pausedTime = 0;
    paused = ended = false;
    gameStartTime = pauseStartTime = getLocalTime();
    srand48(static_cast<long>(eng::clock().nowMillis()));
}

int getRunTime() {
    std::lock_guard lock(SaveData::storeLock());
    return saturatedInt(runTime());
}

int64_t getGameStartTime() {
    std::lock_guard lock(SaveData::storeLock());
    return gameStartTime;
}

void pause(int64_t at) {
    std::lock_guard lock(SaveData::storeLock());
    if (!paused) {
        pauseStartTime = std::max(at, gameStartTime);  // reported before the clock started
        paused = true;
    }
    SaveData::_tempPlayTime = saturatedInt(runTime());
    SaveData::_save = true;
    eng::log(eng::LogLevel::Debug, kt::LOG_TAG, "pause");
}

void resume(int64_t at) {
    std::lock_guard lock(SaveData::storeLock());
    if (paused) pausedTime += std::max<int64_t>(at - pauseStartTime, 0);
    paused = false;
    eng::log(eng::LogLevel::Debug, kt::LOG_TAG, "resume");
}

void end() {
    std::lock_guard lock(SaveData::storeLock());
    if (!ended) {
        SaveData::_playTime = saturatedInt(SaveData::_playTime + runTime());
        SaveData::_save = true;
        SaveData::_tempPlayTime = 0;
        ended = true;
    }
    endEngine();
}

bool hasEnded() {
    std::lock_guard lock(SaveData::storeLock());
    return ended;
}

void endEngine() {
    // Under the store lock, which the drawing thread holds through each frame.
    std::lock_guard lock(SaveData::storeLock());
    if (eng::Director* director = eng::Director::current()) director->end();
}

}  // namespace kt
