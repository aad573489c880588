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
};

// Plain in-memory store for tests and for running without a data folder.
class MemoryStore final : public KeyValueStore {
public:
    std::optional<std::string> get(const std::string& key) override;
    bool setMany(const std::vector<std::pair<std::string, std::string>>& pairs) override;
    bool failWrites = false;  // lets a test play a full disk

private:
    std::vector<std::pair<std::string, std::string>> entries_;
};

// The store the game uses; set by the program at start (an in-memory store by default).
KeyValueStore& store();
void setStore(std::shared_ptr<KeyValueStore> store);

}  // namespace eng
