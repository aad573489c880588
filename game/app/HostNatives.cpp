#include "app/HostNatives.h"

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

#include "app/RunClock.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "rules/GlobalVariable.h"
#include "save/SaveData.h"
#include "save/SecondTicker.h"
#include "toolkit/LocalTime.h"
#include "toolkit/LogTag.h"

namespace {

// The time is the local time the host reported the event at: the worker does its work up to a
// second later, and that second belongs to the background, not to play.
struct HostEvent {
    enum Kind { Pause, Resume } kind;
    int64_t at;
};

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

void pauseWork(int64_t at) {
    SaveData::_lastPauseTime = std::to_string(at);
    SaveData::_save = true;
    kt::pause(at);
    GlobalVariable::save();
    SaveData::save();
    // A process killed in the background keeps this: the log moved into the file, and a copy
    // beside it.
    SaveData::checkpoint();
    SaveData::keepBackup();
    eng::log(eng::LogLevel::Debug, kt::LOG_TAG, "pause");
}

void resumeWork(int64_t at) {
    kt::resume(at);
    eng::log(eng::LogLevel::Debug, kt::LOG_TAG, "resume");
}

void serveOldestEvent(SecondTicker ticker) {
    do {
        ticker.sleep();
    } while (!SaveData::isInit());

    // Taking the event and doing its work under the store lock keeps the events in order.
    std::lock_guard lock(SaveData::storeLock());
    HostEvent event{};
    {
        std::lock_guard queueLock(queueMutex());
        event = pendingEvents().front();
        pendingEvents().pop_front();
    }
    // After the exit the record holds the whole run; a late pause would store it again.
    if (kt::hasEnded()) return;
    if (event.kind == HostEvent::Pause)
        pauseWork(event.at);
    else
        resumeWork(event.at);
}

void post(HostEvent::Kind kind) {
    {
        std::lock_guard lock(queueMutex());
        pendingEvents().push_back({kind, getLocalTime()});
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
            SaveData::checkpoint();
            SaveData::keepBackup();
        } else {
            kt::endEngine();  // stored progress is never replaced by an unloaded save's defaults
        }
    }
    eng::log(eng::LogLevel::Debug, kt::LOG_TAG, "exit");
}
