// Moving the record between the fields and the key-value store: loading at start, saving,
// and the saver thread.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/clock.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "save/SaveData.h"
#include "save/SaveRecord.h"
#include "save/SaveRepair.h"
#include "save/SecondTicker.h"
#include "toolkit/LocalTime.h"
#include "toolkit/LogTag.h"

namespace {

std::atomic<bool> loaded{false};
std::atomic<int> pendingSaveTime{-1};  // local seconds; -1 when no save is pending
std::once_flag saverStarted;

// Numbers records in the order their fields were read (under the store lock).
std::atomic<std::uint64_t> builtSequence{0};

// What the store holds, as far as this process knows. Guarded by its own lock, so two saves
// never store at once and the store lock is free while the record is written.
struct StoreState {
    std::mutex lock;
    std::uint64_t storedSequence = 0;
    std::string current;      // the newest good record text in the store; "" when none
    bool unreadable = false;  // the load could not read the store: never write over it
    bool unreadableLogged = false;
};

StoreState& storeState() {
    static StoreState state;
    return state;
}

void debug(const char* line) {
    eng::log(eng::LogLevel::Debug, kt::LOG_TAG, line);
}

std::string stepped(std::string text) {
    saverecord::textStep(text, SaveData::textStepKey());
    return text;
}

// Reads one key: nullopt when the store failed (logged by the store), "" when it is missing.
std::optional<std::string> readKey(const char* key) {
    std::optional<std::string> value;
    if (!eng::store().tryGet(key, value)) return std::nullopt;
    return value.value_or("");
}

// Takes a fully read record into the fields, repairing what no play can produce.
void adopt(SaveRecord record, const saverecord::Outcome& outcome, const std::string& stored) {
    const auto repairs = saverepair::repair(record);
    for (const auto& r : repairs)
        eng::logf(eng::LogLevel::Warn, kt::LOG_TAG, "存档字段超出范围，已修复 %s: %s -> %s",
                  r.field.c_str(), r.from.c_str(), r.to.c_str());
    SaveData::setRecord(record);
    {
        std::lock_guard lock(storeState().lock);
        storeState().current = stored;
    }
    // A version 0 record is rewritten as version 1; repaired values are written back.
    if (outcome.upgraded || !repairs.empty()) SaveData::_save = true;
}

// Keeps the bytes of a record that could not be used under a key of its own.
void setAside(const std::string& stored) {
    const std::string base =
        SaveData::kDamagedKeyPrefix + std::to_string(eng::clock().nowSeconds());
    std::string key = base;
    for (int n = 2; n < 1000; ++n) {
        std::optional<std::string> existing;
        if (!eng::store().tryGet(key, existing) || !existing) break;
        key = base + "." + std::to_string(n);
    }
    if (eng::store().set(key, stored))
        eng::logf(eng::LogLevel::Warn, kt::LOG_TAG, "无法使用的存档已另存为 %s", key.c_str());
    else
        eng::logf(eng::LogLevel::Error, kt::LOG_TAG, "无法使用的存档未能另存为 %s", key.c_str());
}

bool loadPrevious() {
    const auto stored = readKey(SaveData::kPreviousKey);
    if (!stored || stored->empty()) return false;
    SaveRecord record;
    const auto outcome = saverecord::parse(stepped(*stored), record);
    if (outcome.status != saverecord::Status::Loaded) {
        eng::log(eng::LogLevel::Warn, kt::LOG_TAG, "上一份存档也无法读取");
        return false;
    }
    eng::log(eng::LogLevel::Warn, kt::LOG_TAG, "已载入上一份存档 saveData.previous");
    adopt(std::move(record), outcome, *stored);
    SaveData::_save = true;  // "saveData" gets a good record again
    return true;
}

void load() {
    {
        std::lock_guard lock(storeState().lock);
        storeState().current.clear();
        storeState().unreadable = false;
        storeState().unreadableLogged = false;
    }
    const auto stored = readKey(SaveData::kSaveKey);
    if (!stored) {
        eng::log(eng::LogLevel::Error, kt::LOG_TAG,
                 "存储读取失败：本次以新存档运行，不覆盖已存的存档");
        SaveData::initializationData();
        std::lock_guard lock(storeState().lock);
        storeState().unreadable = true;
        return;
    }
    SaveRecord record;
    const auto outcome = saverecord::parse(stepped(*stored), record);
    switch (outcome.status) {
        case saverecord::Status::Empty:
            debug("无游戏存档 ");
            SaveData::initializationData();
            return;
        case saverecord::Status::Loaded:
            adopt(std::move(record), outcome, *stored);
            return;
        case saverecord::Status::Damaged:
            eng::logf(eng::LogLevel::Debug, kt::LOG_TAG, "存档读取失败，index = %d",
                      outcome.damagedAt);
            break;
        case saverecord::Status::UnknownVersion:
            eng::logf(eng::LogLevel::Debug, kt::LOG_TAG, "存档版本未知 version = %d",
                      outcome.version);
            break;
    }
    setAside(*stored);
    if (loadPrevious()) return;
    SaveData::initializationData();
}

void logOverlongTexts(const SaveRecord& record) {
    for (const auto& field : saverecord::fields()) {
        if (!std::holds_alternative<std::string SaveRecord::*>(field.member)) continue;
        const std::string& value = record.*std::get<std::string SaveRecord::*>(field.member);
        if (value.size() > saverecord::kMaxValueBytes)
            eng::logf(eng::LogLevel::Warn, kt::LOG_TAG,
                      "%s 超过99字节（%zu），存档中截断为 %zu 字节", field.name, value.size(),
                      saverecord::cutAtCharacter(value, saverecord::kMaxValueBytes).size());
    }
}

[[noreturn]] void saverLoop(SecondTicker ticker) {
    for (;;) {
        ticker.sleep();
        if (!loaded) continue;  // the dirty flag waits for the load
        const int now = getLocalTime();
        if (SaveData::_save.exchange(false)) pendingSaveTime = now + 5;
        const int pending = pendingSaveTime;
        if (pending != -1 && pending > now) {
            pendingSaveTime = -1;
            debug("存档中。。。");
            SaveData::save();
        }
    }
}

}  // namespace

bool SaveData::isInit() {
    return loaded;
}

void SaveData::init() {
    std::call_once(saverStarted, [] {
        eng::startWorker([ticker = SecondTicker()] { saverLoop(ticker); }).detach();
    });
    std::lock_guard lock(storeLock());
    load();
    loaded = true;
}

bool SaveData::save() {
    pendingSaveTime = -1;
    debug("save");
    if (!loaded) {
        eng::log(eng::LogLevel::Warn, kt::LOG_TAG, "存档尚未载入，不写入");
        return false;
    }

    std::string text;
    std::uint64_t sequence = 0;
    {
        std::lock_guard lock(storeLock());
        const SaveRecord fields = record();
        logOverlongTexts(fields);
        text = stepped(saverecord::encode(fields));
        sequence = ++builtSequence;
    }

    StoreState& state = storeState();
    std::lock_guard lock(state.lock);
    if (state.unreadable) {
        if (!state.unreadableLogged)
            eng::log(eng::LogLevel::Error, kt::LOG_TAG, "存储在载入时无法读取，存档不写入");
        state.unreadableLogged = true;
        return false;
    }
    if (sequence < state.storedSequence) return true;  // a newer record is stored already

    std::vector<std::pair<std::string, std::string>> pairs{{kSaveKey, text}};
    if (!state.current.empty() && state.current != text)
        pairs.emplace_back(kPreviousKey, state.current);
    if (!eng::store().setMany(pairs)) {
        eng::log(eng::LogLevel::Error, kt::LOG_TAG, "存档写入失败，稍后重试");
        _save = true;
        return false;
    }
    state.storedSequence = sequence;
    state.current = std::move(text);
    return true;
}
