#pragma once
// What the save code knows of the key-value store between loading and saving; shared by the
// loader and the writer only.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace savestore {

// Guarded by its own lock, so two saves never store at once and the store lock is free while
// the record is written.
struct StoreState {
    std::mutex lock;
    std::uint64_t storedSequence = 0;
    std::string current;                  // the newest good record text (unstepped); "" when none
    std::uint64_t currentGeneration = 0;  // the generation of `current`
    std::uint64_t generation = 0;         // the highest generation seen or written
    std::string backedUp;                 // the record text the newest backup holds
    // Damaged texts still to be set aside, as (key, stored text): written with the next save,
    // in the same transaction, when setting them aside at load failed.
    std::vector<std::pair<std::string, std::string>> pendingAside;
    bool unreadable = false;  // the load could not read the store: never write over it
    bool unreadableLogged = false;
};

StoreState& state();

// The byte step of the record with the current key (it is its own inverse).
std::string stepped(std::string text);
// Reads one key: nothing when the store failed (logged by the store), "" when it is missing.
std::optional<std::string> readKey(const char* key);

}  // namespace savestore
