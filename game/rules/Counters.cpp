#include <atomic>
#include <cstdint>
#include <mutex>
#include <sstream>

#include "rules/Counters.h"
#include "rules/GlobalVariable.h"
#include "rules/PlainNumber.h"
#include "save/SaveData.h"
#include "toolkit/LocalTime.h"

double GlobalVariable::gold = 0;
double GlobalVariable::totalGold = 0;
double GlobalVariable::killCount = 0;
double GlobalVariable::hitCount = 0;
double GlobalVariable::critCount = 0;

namespace {

// Local second of the last write-through of the counters. Atomic: the pause and exit
// handlers' threads write it too, and autoSave reads it before it takes the store's lock.
std::atomic<int64_t> lastAutoSaveTime = 0;
// Until the counters are read from the save, writing them through would store zeros over the
// loaded progress (a pause can arrive between loading the save and the rules' start-up).
bool countersRead = false;

// The save form of a counter: six significant digits, so precision beyond them is lost.
std::string counterText(double value) {
    return rules::plainNumber(value);
}

}  // namespace

void GlobalVariable::setGoldOffset(double x) {
    gold += x;
    // Gains count towards the total too; one write-through then covers both counters.
    if (x > 0) totalGold += x;
    autoSave();
}

void GlobalVariable::setTotalGoldOffset(double x) {
    totalGold += x;
    autoSave();
}

void GlobalVariable::setKillCountOffset(double x) {
    killCount += x;
    autoSave();
}

void GlobalVariable::setHitCountOffset(double x) {
    hitCount += x;
    autoSave();
}

void GlobalVariable::setCritCountOffset(double x) {
    critCount += x;
    autoSave();
}

// Several calls a tap; the one-second throttle keeps it cheap. A call within the second of the
// last write-through returns before the store's lock, which the write-through alone needs.
void GlobalVariable::autoSave() {
    if (getLocalTime() <= lastAutoSaveTime) return;
    std::lock_guard lock(SaveData::storeLock());
    if (!countersRead) return;
    const int64_t now = getLocalTime();
    if (now <= lastAutoSaveTime) return;
    lastAutoSaveTime = now;
    SaveData::_gold = counterText(gold);
    SaveData::_save = true;
    SaveData::_killCount = counterText(killCount);
    SaveData::_save = true;
    SaveData::_hitCount = counterText(hitCount);
    SaveData::_save = true;
    SaveData::_totalGold = counterText(totalGold);
    SaveData::_save = true;
    SaveData::_critCount = counterText(critCount);
    SaveData::_save = true;
}

void GlobalVariable::save() {
    std::lock_guard lock(SaveData::storeLock());
    lastAutoSaveTime = 0;
    autoSave();
}

namespace rules {

void readCounters() {
    auto read = [](const std::string& text) {
        double value = 0;
        std::istringstream in(text);
        if (!(in >> value)) value = 0;
        return value;
    };
    GlobalVariable::gold = read(SaveData::_gold);
    GlobalVariable::killCount = read(SaveData::_killCount);
    GlobalVariable::hitCount = read(SaveData::_hitCount);
    GlobalVariable::totalGold = read(SaveData::_totalGold);
    GlobalVariable::critCount = read(SaveData::_critCount);
    countersRead = true;
}

void holdAutoSaveThisSecond() {
    lastAutoSaveTime = getLocalTime();
}

}  // namespace rules
