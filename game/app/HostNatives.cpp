#include "app/HostNatives.h"

#include <deque>
#include <mutex>
#include <string>

#include "app/LocalTime.h"
#include "app/RunClock.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "rules/GlobalVariable.h"
#include "save/SaveData.h"
#include "save/SecondTicker.h"

namespace {

enum class HostEvent { Pause, Resume };

std::mutex& queueMutex() {
    static std::mutex m;
    return m;
}

// Events not yet worked off, oldest first. Each worker serves the oldest one, not its own,
// so a resume never overtakes the pause before it.
std::deque<HostEvent>& pendingEvents() {
    static std::deque<HostEvent> events;
    return events;
}

void pauseWork() {
    SaveData::_lastPauseTime = std::to_string(getLocalTime());
    SaveData::_save = true;
    kt::pause();
    GlobalVariable::save();
    SaveData::save();
    eng::log(eng::LogLevel::Debug, "ktGame", "pause");
}

void resumeWork() {
    kt::resume();
    eng::log(eng::LogLevel::Debug, "ktGame", "resume");
}

void serveOldestEvent(SecondTicker ticker) {
    do {
        ticker.sleep();
    } while (!SaveData::isInit());

    // Taking the event and doing its work under the store lock keeps the events in order.
    std::lock_guard lock(SaveData::storeLock());
    HostEvent event;
    {
        std::lock_guard queueLock(queueMutex());
        event = pendingEvents().front();
        pendingEvents().pop_front();
    }
    if (event == HostEvent::Pause)
        pauseWork();
    else
        resumeWork();
}

void post(HostEvent event) {
    {
        std::lock_guard lock(queueMutex());
        pendingEvents().push_back(event);
    }
    eng::startWorker([ticker = SecondTicker()] { serveOldestEvent(ticker); }).detach();
}

}  // namespace

void nOnPause() {
    post(HostEvent::Pause);
}

void nOnResume() {
    post(HostEvent::Resume);
}

void nOnExit() {
    {
        std::lock_guard lock(SaveData::storeLock());
        if (SaveData::isInit()) {
            SaveData::_lastPauseTime = std::to_string(getLocalTime());
            SaveData::_save = true;
            kt::end();
            GlobalVariable::save();
            SaveData::save();
        } else {
            kt::endEngine();  // stored progress is never replaced by an unloaded save's defaults
        }
    }
    eng::log(eng::LogLevel::Debug, "ktGame", "exit");
}
