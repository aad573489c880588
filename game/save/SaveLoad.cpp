// Loading at start: the newest good record among the store's record, the one stored before
// it and the backups beside the store. A damaged one is set aside, never overwritten; the
// defaults apply only when no good record exists anywhere.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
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
#include "toolkit/LogTag.h"

namespace {

struct Candidate {
    std::string source;  // for the log: the key or the backup it came from
    std::string record;  // the unstepped text
    std::uint64_t generation = 0;
    bool checked = false;  // it came with a check (and so with a generation)
    SaveRecord fields;
    saverecord::Outcome outcome;
};

// Reads a text the store holds (under `key`, with its check under `checkKey`). A good record
// becomes a candidate; a damaged one is logged and, being in the store, set aside.
struct StoreRead {
    std::optional<Candidate> good;
    bool stored = false;  // something was there
    bool failed = false;  // the store could not be read
};

void setAside(const std::string& stored) {
    auto& state = savestore::state();
    const std::string base =
        SaveData::kDamagedKeyPrefix + std::to_string(eng::clock().nowSeconds());
    auto taken = [&](const std::string& key) {
        for (const auto& pending : state.pendingAside)
            if (pending.first == key) return true;
        std::optional<std::string> existing;
        return eng::store().tryGet(key, existing) && existing.has_value();
    };
    std::string key = base;
    for (int n = 2; n < 1000 && taken(key); ++n) key = base + "." + std::to_string(n);
    if (eng::store().set(key, stored)) {
        eng::logf(eng::LogLevel::Warn, kt::LOG_TAG, "无法使用的存档已另存为 %s", key.c_str());
        return;
    }
    eng::logf(eng::LogLevel::Error, kt::LOG_TAG,
              "无法使用的存档未能另存为 %s，将随下次存档一并写入", key.c_str());
    state.pendingAside.emplace_back(key, stored);
}

// Parses a record text strictly; logs why it is not good. `check` is the stored check, if any.
std::optional<Candidate> examine(std::string source, std::string record,
                                 const std::optional<std::string>& check, bool current) {
    Candidate candidate{std::move(source), std::move(record), 0, false, {}, {}};
    if (check && !check->empty()) {
        const auto generation = savecheck::verify(candidate.record, *check);
        if (!generation) {
            eng::logf(eng::LogLevel::Warn, kt::LOG_TAG, "存档校验失败：%s",
                      candidate.source.c_str());
            return std::nullopt;
        }
        candidate.generation = *generation;
        candidate.checked = true;
    }
    candidate.outcome = saverecord::parse(candidate.record, candidate.fields);
    switch (candidate.outcome.status) {
        case saverecord::Status::Loaded:
            return candidate;
        case saverecord::Status::Empty:
            return std::nullopt;
        case saverecord::Status::Damaged:
            // The line the game has always written for its own record; the others say where.
            if (current)
                eng::logf(eng::LogLevel::Debug, kt::LOG_TAG, "存档读取失败，index = %d",
                          candidate.outcome.damagedAt);
            else if (candidate.source == SaveData::kPreviousKey)
                eng::log(eng::LogLevel::Warn, kt::LOG_TAG, "上一份存档也无法读取");
            else
                eng::logf(eng::LogLevel::Warn, kt::LOG_TAG, "%s 无法读取，index = %d",
                          candidate.source.c_str(), candidate.outcome.damagedAt);
            return std::nullopt;
        case saverecord::Status::UnknownVersion:
            eng::logf(eng::LogLevel::Debug, kt::LOG_TAG, "存档版本未知 version = %d",
                      candidate.outcome.version);
            return std::nullopt;
    }
    return std::nullopt;
}

StoreRead readFromStore(const char* key, const char* checkKey) {
    StoreRead read;
    const auto stored = savestore::readKey(key);
    const auto check = savestore::readKey(checkKey);
    if (!stored || !check) {
        read.failed = true;
        return read;
    }
    if (stored->empty()) return read;
    read.stored = true;
    read.good = examine(key, savestore::stepped(*stored), check,
                        std::string_view(key) == SaveData::kSaveKey);
    if (!read.good) setAside(*stored);
    return read;
}

std::vector<Candidate> readBackups() {
    std::vector<Candidate> found;
    int number = 0;
    for (const std::string& text : eng::store().backups()) {
        const std::string name = "backup " + std::to_string(++number);
        std::string why;
        auto file = savecheck::readFileText(text, why);
        if (!file) {
            eng::logf(eng::LogLevel::Warn, kt::LOG_TAG, "备份存档 %s 无法使用：%s", name.c_str(),
                      why.c_str());
            continue;
        }
        auto candidate = examine(name, std::move(file->record), std::nullopt, false);
        if (!candidate) continue;
        candidate->generation = file->generation;
        candidate->checked = true;
        found.push_back(std::move(*candidate));
    }
    return found;
}

// Takes a fully read record into the fields, repairing what no play can produce.
void adopt(Candidate candidate) {
    const auto repairs = saverepair::repair(candidate.fields);
    for (const auto& r : repairs)
        eng::logf(eng::LogLevel::Warn, kt::LOG_TAG, "存档字段超出范围，已修复 %s: %s -> %s",
                  r.field.c_str(), r.from.c_str(), r.to.c_str());
    SaveData::setRecord(candidate.fields);
    {
        auto& state = savestore::state();
        std::lock_guard lock(state.lock);
        state.current = std::move(candidate.record);
        state.currentGeneration = candidate.generation;
    }
    // A version 0 record is rewritten as version 1; repaired values are written back.
    if (candidate.outcome.upgraded || !repairs.empty()) SaveData::_save = true;
}

}  // namespace

namespace saveload {

void load() {
    auto& state = savestore::state();
    {
        std::lock_guard lock(state.lock);
        state.current.clear();
        state.currentGeneration = 0;
        state.generation = 0;
        state.backedUp.clear();
        state.pendingAside.clear();
        state.unreadable = false;
        state.unreadableLogged = false;
    }
    StoreRead current = readFromStore(SaveData::kSaveKey, SaveData::kCheckKey);
    StoreRead previous;
    if (current.failed) {
        eng::log(eng::LogLevel::Error, kt::LOG_TAG, "存储读取失败：不覆盖已存的存档");
        std::lock_guard lock(state.lock);
        state.unreadable = true;
    } else {
        previous = readFromStore(SaveData::kPreviousKey, SaveData::kPreviousCheckKey);
    }

    // The newest good one wins; among equals, the store's own record before the one stored
    // before it, and that before the backups. The store's record without a check (from before
    // checks, or edited by hand) is taken as it stands: nothing says it is older.
    const bool uncheckedRecord = current.good && !current.good->checked;
    std::vector<Candidate> good;
    if (current.good) good.push_back(std::move(*current.good));
    if (previous.good) good.push_back(std::move(*previous.good));
    for (auto& backup : readBackups()) good.push_back(std::move(backup));
    std::size_t best = 0;
    std::uint64_t highest = 0;
    for (std::size_t i = 0; i < good.size(); ++i) {
        highest = std::max(highest, good[i].generation);
        if (!uncheckedRecord && good[i].generation > good[best].generation) best = i;
    }
    {
        std::lock_guard lock(state.lock);
        state.generation = highest;
    }

    if (good.empty()) {
        if (!current.stored && !previous.stored)
            eng::log(eng::LogLevel::Debug, kt::LOG_TAG, "无游戏存档 ");
        SaveData::initializationData();
        return;
    }
    const bool fromStoreRecord = current.good && best == 0;
    if (!fromStoreRecord) {
        eng::logf(eng::LogLevel::Warn, kt::LOG_TAG, "已载入%s存档 %s",
                  good[best].source == SaveData::kPreviousKey ? "上一份" : "备份",
                  good[best].source.c_str());
    }
    adopt(std::move(good[best]));
    if (!fromStoreRecord) SaveData::_save = true;  // "saveData" gets a good record again
}

}  // namespace saveload
