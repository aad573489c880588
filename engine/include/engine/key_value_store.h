#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace eng {

// The engine's key-value store: texts under keys. Failures are reported by the result
// (and logged by the implementation); callers keep their state in memory and retry later.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    virtual std::optional<std::string> get(const std::string& key) = 0;
    // Like get, but tells a failed read (false) from a missing key (true, value empty).
    virtual bool tryGet(const std::string& key, std::optional<std::string>& value) {
        value = get(key);
        return true;
    }
    // Writes all pairs as one unit: after a crash either every pair is stored or none is.
    virtual bool setMany(const std::vector<std::pair<std::string, std::string>>& pairs) = 0;
    bool set(const std::string& key, const std::string& value) { return setMany({{key, value}}); }

    // Moves what the store keeps in side files (a write-ahead log) into its main file, so that
    // losing a side file loses nothing. False on failure (logged).
    virtual bool checkpoint() { return true; }
    // The store could be read but cannot be written (a read-only file or folder).
    virtual bool isReadOnly() const { return false; }

    // Copies of a text kept apart from the store itself (files beside it), so that a damaged
    // store does not take them with it. keepBackup makes the given text the newest copy and
    // keeps kBackupGenerations of them; backups() returns them newest first. A store with no
    // place for copies keeps none.
    static constexpr int kBackupGenerations = 3;
    virtual bool keepBackup(const std::string& text) {
        (void)text;
        return false;
    }
    virtual std::vector<std::string> backups() { return {}; }
};

// Plain in-memory store for tests and for running without a data folder.
class MemoryStore final : public KeyValueStore {
public:
    std::optional<std::string> get(const std::string& key) override;
    bool setMany(const std::vector<std::pair<std::string, std::string>>& pairs) override;
    bool keepBackup(const std::string& text) override;
    std::vector<std::string> backups() override;
    bool failWrites = false;  // lets a test play a full disk

private:
    std::vector<std::pair<std::string, std::string>> entries_;
    std::vector<std::string> backups_;  // newest first
};

// The store the game uses; set by the program at start (an in-memory store by default).
KeyValueStore& store();
void setStore(std::shared_ptr<KeyValueStore> store);

}  // namespace eng
