/*
 * Guards frames with the store lock and returns the game's static state to its starting values.
 */
#include "app/ProcessRules.h"

#include <mutex>

#include "engine/layout/layout_loader.h"
#include "host/bridge.h"
#include "host/desktop_host.h"
#include "mainscreen/MyMainMenu.h"
#include "rules/GlobalVariable.h"
#include "save/SaveData.h"
#include "save/SaveRecord.h"
#include "scenes/MyLoading.h"
#include "scenes/gamemenu.h"
#include "sound/sound.h"

namespace kt {

void guardFrame(const std::function<void()>& work) {
    // Held for the whole of work, and released even if it throws. Code inside may lock again, as
    // kt::getRunTime does, so the mutex has to be recursive.
    std::lock_guard lock(SaveData::storeLock());
    work();
}

void resetToFreshProcess() {
    host::restoreDesktopHost();
    host::forgetEffects();
    sound::reset();
    gamemenu::reset();
    MyMainMenu::resetForNewRun();
    MyLoading::resetLoadCounters();
    eng::layout::clearLayoutCache();
    SaveData::setRecord(SaveRecord{});
    // Cleared after the record is replaced, so the defaults do not count as unsaved changes.
    SaveData::_save = false;
    SaveData::_isNeedSound = false;
    GlobalVariable::rewardDatas.clear();
    GlobalVariable::damageDatas.clear();
    GlobalVariable::offlineTime = 0;
}

}  // namespace kt
