// Moving the record between the fields and the key-value store: saving, the saver thread,
// the backups beside the store, and carrying a save to another machine.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "engine/clock.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "save/SaveCheck.h"
#include "save/SaveData.h"
#include "save/SaveLoad.h"
#include "save/SaveRecord.h"
#include "save/SaveRepair.h"
#include "save/SaveStoreState.h"
#include "save/SecondTicker.h"
#include "toolkit/LocalTime.h"
#include "toolkit/LogTag.h"

namespace {

// The backups follow the store this often while the game runs (and at pause and exit).
constexpr int64_t kBackupSeconds = 300;

std::atomic<bool> loaded{false};
std::atomic<int64_t> pendingSaveTime{-1};  // local seconds; -1 when no save is pending
// Numbers records in the order their fields were read (under the store lock).
std::atomic<std::uint64_t> builtSequence{0};

// The player is told once when saving fails, and again only after a save has worked since.
std::atomic<bool> failureNotice{false};
bool failureTold = false;  // under the store state's lock
// A commit that failed while the game went on is told at the saver's next tick: a moment the
// clock fixes, so a simulated run shows the notice on the same frame every time.
std::atomic<bool> failureNoticeAtNextTick{false};

struct Saver {
    std::mutex lock;
    std::thread thread;
    std::stop_source stop;
};

// Never destroyed: a saver nobody stopped lives until the process ends, as it always did.
Saver& saver() {
    static auto* s = new Saver;
    return *s;
}

void debug(const char* line) {
    eng::log(eng::LogLevel::Debug, kt::LOG_TAG, line);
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

// Under the store state's lock. `whileTheGameWentOn`: the commit ran ahead of the game.
void saveFailed(savestore::StoreState&, bool whileTheGameWentOn = false) {
    if (failureTold) return;
    failureTold = true;
    (whileTheGameWentOn ? failureNoticeAtNextTick : failureNotice) = true;
    eng::log(eng::LogLevel::Error, kt::LOG_TAG, "存档失败：进度暂存于内存，稍后重试");
}

void saveWorked(savestore::StoreState&) {
    if (!failureTold) return;
    failureTold = false;
    eng::log(eng::LogLevel::Info, kt::LOG_TAG, "存档恢复正常");
}

// Stores `record` as the newest record, the one it replaces as the record before it, and
// whatever still waits to be set aside, all in one transaction. Under the state's lock.
bool storeRecord(savestore::StoreState& state, const std::string& record) {
    const std::uint64_t generation = state.generation + 1;
    std::vector<std::pair<std::string, std::string>> pairs{
        {SaveData::kSaveKey, savestore::stepped(record)},
        {SaveData::kCheckKey, savecheck::checkValue(record, generation)}};
    if (!state.current.empty() && state.current != record) {
        pairs.emplace_back(SaveData::kPreviousKey, savestore::stepped(state.current));
        pairs.emplace_back(SaveData::kPreviousCheckKey,
                           savecheck::checkValue(state.current, state.currentGeneration));
    }
    for (const auto& aside : state.pendingAside) pairs.push_back(aside);
    if (!eng::store().setMany(pairs)) return false;
    for (const auto& aside : state.pendingAside)
        eng::logf(eng::LogLevel::Warn, kt::LOG_TAG, "无法使用的存档已另存为 %s",
                  aside.first.c_str());
    state.pendingAside.clear();
    state.generation = generation;
    state.current = record;
    state.currentGeneration = generation;
    return true;
}

// Under the state's lock.
bool backUp(savestore::StoreState& state) {
    if (state.current.empty() || state.current == state.backedUp) return true;
    if (!eng::store().keepBackup(savecheck::fileText(state.current, state.currentGeneration))) {
        eng::log(eng::LogLevel::Warn, kt::LOG_TAG, "备份存档写入失败");
        return false;
    }
    state.backedUp = state.current;
    return true;
}

// SaveData::save(); the saver passes the moment of its next tick, and its commit may run ahead
// of the game until then (see Clock::workAheadUntil): it only writes the store.
bool saveNow(std::optional<int64_t> workAheadUntil) {
    pendingSaveTime = -1;
    debug("save");
    if (!loaded) {
        eng::log(eng::LogLevel::Warn, kt::LOG_TAG, "存档尚未载入，不写入");
        return false;
    }

    std::string text;
    std::uint64_t sequence = 0;
    {
        std::lock_guard lock(SaveData::storeLock());
        const SaveRecord fields = SaveData::record();
        logOverlongTexts(fields);
        text = saverecord::encode(fields);
        sequence = ++builtSequence;
    }

    auto& state = savestore::state();
    std::lock_guard lock(state.lock);
    if (state.unreadable) {
        if (!state.unreadableLogged)
            eng::log(eng::LogLevel::Error, kt::LOG_TAG, "存储在载入时无法读取，存档不写入");
        state.unreadableLogged = true;
        saveFailed(state);
        return false;
    }
    if (sequence < state.storedSequence) return true;  // a newer record is stored already
    const bool ahead = workAheadUntil && eng::clock().workAheadUntil(*workAheadUntil);
    if (!storeRecord(state, text)) {
        // Said once for a run of failures; the retries each second stay quiet until one works.
        if (!failureTold) eng::log(eng::LogLevel::Error, kt::LOG_TAG, "存档写入失败，稍后重试");
        saveFailed(state, ahead);
        SaveData::_save = true;
        return false;
    }
    saveWorked(state);
    state.storedSequence = sequence;
    return true;
}

void saverLoop(SecondTicker ticker, std::stop_token stop) {
    int64_t lastBackup = eng::clock().nowSeconds();
    while (ticker.sleep(stop)) {
        if (failureNoticeAtNextTick.exchange(false)) failureNotice = true;
        if (!loaded) continue;  // the dirty flag waits for the load
        const int64_t now = getLocalTime();
        if (SaveData::_save.exchange(false)) pendingSaveTime = now + 5;
        const int64_t pending = pendingSaveTime;
        if (pending != -1 && pending > now) {
            pendingSaveTime = -1;
            debug("存档中。。。");
            saveNow(ticker.nextTick());
        } else if (eng::clock().nowSeconds() - lastBackup >= kBackupSeconds) {
            // At a moment of its own, not with a commit, so one fault hits only one copy.
            lastBackup = eng::clock().nowSeconds();
            SaveData::keepBackup();
        }
    }
}

void startSaver() {
    Saver& s = saver();
    std::lock_guard lock(s.lock);
    if (s.thread.joinable()) return;
    s.stop = std::stop_source();
    s.thread = eng::startWorker(
        [ticker = SecondTicker(), token = s.stop.get_token()] { saverLoop(ticker, token); });
}

}  // namespace

namespace savestore {

StoreState& state() {
    static StoreState s;
    return s;
}

std::string stepped(std::string text) {
    saverecord::textStep(text, SaveData::textStepKey());
    return text;
}

std::optional<std::string> readKey(const char* key) {
    std::optional<std::string> value;
    if (!eng::store().tryGet(key, value)) return std::nullopt;
    return value.value_or("");
}

}  // namespace savestore

bool SaveData::isInit() {
    return loaded;
}

void SaveData::init() {
    startSaver();
    std::lock_guard lock(storeLock());
    {
        std::lock_guard stateLock(savestore::state().lock);
        failureTold = false;  // a new run has told the player nothing yet
        failureNotice = false;
    }
    saveload::load();
    loaded = true;
}

void SaveData::stopSaver() {
    Saver& s = saver();
    std::lock_guard lock(s.lock);
    if (!s.thread.joinable()) return;
    s.stop.request_stop();
    s.thread.join();
}

bool SaveData::save() {
    return saveNow(std::nullopt);
}

bool SaveData::checkpoint() {
    return eng::store().checkpoint();
}

bool SaveData::keepBackup() {
    auto& state = savestore::state();
    std::lock_guard lock(state.lock);
    return backUp(state);
}

bool SaveData::takeSaveFailedNotice() {
    return failureNotice.exchange(false);
}

std::string SaveData::exportText() {
    std::string text;
    {
        std::lock_guard lock(storeLock());
        text = saverecord::encode(record());
    }
    auto& state = savestore::state();
    std::lock_guard lock(state.lock);
    return savecheck::fileText(text, state.generation);
}

bool SaveData::importText(const std::string& fileText, std::string& why) {
    auto file = savecheck::readFileText(fileText, why);
    if (!file) return false;
    SaveRecord imported;
    const auto outcome = saverecord::parse(file->record, imported);
    if (outcome.status != saverecord::Status::Loaded) {
        why = outcome.status == saverecord::Status::UnknownVersion
                  ? "the record is of an unknown version " + std::to_string(outcome.version)
                  : "the record is not whole (at byte " + std::to_string(outcome.damagedAt) + ")";
        return false;
    }
    for (const auto& r : saverepair::repair(imported))
        eng::logf(eng::LogLevel::Warn, kt::LOG_TAG, "导入的存档字段超出范围，已修复 %s: %s -> %s",
                  r.field.c_str(), r.from.c_str(), r.to.c_str());

    std::lock_guard fieldsLock(storeLock());
    auto& state = savestore::state();
    std::lock_guard lock(state.lock);
    if (!loaded || state.unreadable) {
        why = "the store could not be read, so nothing is replaced";
        return false;
    }
    // The record being replaced: the live fields, which may be newer than the stored text.
    const std::string replaced = saverecord::encode(record());
    if (!eng::store().keepBackup(savecheck::fileText(replaced, state.generation + 1))) {
        why = "the record it replaces could not be kept as a backup";
        return false;
    }
    state.current = replaced;
    state.currentGeneration = ++state.generation;
    state.backedUp = replaced;
    if (!storeRecord(state, saverecord::encode(imported))) {
        why = "the store could not be written";
        return false;
    }
    setRecord(imported);
    ++builtSequence;  // a record built before the import must not overwrite it
    state.storedSequence = builtSequence;
    eng::log(eng::LogLevel::Warn, kt::LOG_TAG, "已导入存档；被替换的存档已留作备份");
    return true;
}
