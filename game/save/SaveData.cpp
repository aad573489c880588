/*
 * Holds the live save fields and copies them to and from a SaveRecord as a whole. The field list
 * in save_fields.def is expanded three times, for the definitions, record() and setRecord(), so a
 * field added there reaches all three. Field copies and diamond changes take storeLock, while the
 * text-step key has its own mutex.
 */
#include "save/SaveData.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/log.h"
#include "save/SaveRecord.h"
#include "toolkit/LogTag.h"

#define SAVE_FIELD(kind, name, def) SaveData::kind SaveData::name = def;
#include "save/save_fields.def"
#undef SAVE_FIELD

std::atomic<bool> SaveData::_save{false};
bool SaveData::_isNeedSound = false;

namespace {

std::mutex& keyMutex() {
    static std::mutex m;
    return m;
}

// Returns a bare reference, so callers hold keyMutex for as long as they use it.
std::string& textStepKeyValue() {
    static std::string key = SaveData::kDefaultTextStepKey;
    return key;
}

}  // namespace

// Recursive, so a thread that already holds it can still call record(), setRecord() or
// setDiamondOffset().
std::recursive_mutex& SaveData::storeLock() {
    static std::recursive_mutex lock;
    return lock;
}

void SaveData::initializationData() {
    eng::log(eng::LogLevel::Debug, kt::LOG_TAG, "初始化游戏存档 ");
    setRecord(SaveRecord{});
    // setRecord doesn't set this flag itself, so it is raised here.
    _save = true;
}

int SaveData::setDiamondOffset(int x) {
    std::lock_guard lock(storeLock());
    // A balance edited near the limit stays at the limit instead of wrapping round.
    _diamond = static_cast<int>(std::clamp<int64_t>(
        int64_t{_diamond} + x, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    _save = true;
    return _diamond;
}

SaveRecord SaveData::record() {
    std::lock_guard lock(storeLock());
    SaveRecord copy;
#define SAVE_FIELD(kind, name, def) copy.name = name;
#include "save/save_fields.def"
#undef SAVE_FIELD
    return copy;
}

void SaveData::setRecord(const SaveRecord& record) {
    std::lock_guard lock(storeLock());
#define SAVE_FIELD(kind, name, def) name = record.name;
#include "save/save_fields.def"
#undef SAVE_FIELD
}

bool SaveData::setTextStepKey(const std::string& key) {
    if (!saverecord::isUsableKey(key)) {
        eng::log(eng::LogLevel::Error, kt::LOG_TAG,
                 "存档密钥无效（须为非空的ASCII文本），继续使用原密钥");
        return false;
    }
    std::lock_guard lock(keyMutex());
    textStepKeyValue() = key;
    return true;
}

// Returns a copy, so the caller's text stays unchanged when another thread sets a new key.
std::string SaveData::textStepKey() {
    std::lock_guard lock(keyMutex());
    return textStepKeyValue();
}
