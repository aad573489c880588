/*
 * Keeps the one installed key-value store, and provides the in-memory store that stands in until
 * setStore() is given another.
 */
#include "engine/key_value_store.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace eng {

namespace {
std::mutex& storeMutex() {
    static std::mutex m;
    return m;
}
std::shared_ptr<KeyValueStore>& installed() {
    static std::shared_ptr<KeyValueStore> s = std::make_shared<MemoryStore>();
    return s;
}
// One mutex serves every MemoryStore, so separate stores also wait for each other.
std::mutex& memoryMutex() {
    static std::mutex m;
    return m;
}
}  // namespace

std::optional<std::string> MemoryStore::get(const std::string& key) {
    std::lock_guard lock(memoryMutex());
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const auto& e) { return e.first == key; });
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

bool MemoryStore::setMany(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::lock_guard lock(memoryMutex());
    // Tested before the first pair is written, so a refused call changes nothing. If a key occurs
    // twice in pairs, the later value stays.
    if (failWrites) return false;
    for (const auto& [key, value] : pairs) {
        auto it = std::find_if(entries_.begin(), entries_.end(),
                               [&](const auto& e) { return e.first == key; });
        if (it == entries_.end())
            entries_.emplace_back(key, value);
        else
            it->second = value;
    }
    return true;
}

bool MemoryStore::keepBackup(const std::string& text) {
    std::lock_guard lock(memoryMutex());
    if (failWrites) return false;
    // Newest first, so cutting the list to kBackupGenerations drops the oldest.
    backups_.insert(backups_.begin(), text);
    if (backups_.size() > kBackupGenerations) backups_.resize(kBackupGenerations);
    return true;
}

std::vector<std::string> MemoryStore::backups() {
    std::lock_guard lock(memoryMutex());
    return backups_;
}

// The lock covers the lookup, not the use of the result. The reference lasts as long as something
// owns that store, and setStore() gives up the ownership held here.
KeyValueStore& store() {
    std::lock_guard lock(storeMutex());
    return *installed();
}

void setStore(std::shared_ptr<KeyValueStore> s) {
    std::lock_guard lock(storeMutex());
    // Null installs a new, empty MemoryStore, so store() has an object to return.
    installed() = s ? std::move(s) : std::make_shared<MemoryStore>();
}

}  // namespace eng
