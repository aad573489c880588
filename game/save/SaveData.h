#pragma once
#include <atomic>
#include <mutex>
#include <string>

// Everything the game keeps between runs: one static per saved field, in record order.
class SaveData {
public:
    using INT = int;
    using BOOL = bool;
    using TEXT = std::string;

#define SAVE_FIELD(kind, name, def) static kind name;
#include "save/save_fields.def"
#undef SAVE_FIELD

    // Dirty flag: set right after any field changes; the saver clears it and writes.
    static std::atomic<bool> _save;
    // The answer to this run's sound prompt; not saved.
    static bool _isNeedSound;

    static void initializationData();
    static bool isInit();
    static int setDiamondOffset(int x);
    static void init();
    static void save();

    // Guards every field and the run clock. The drawing thread holds it through a frame and
    // its input callbacks; the saver while it builds the record; pause, resume and exit work.
    static std::recursive_mutex& storeLock();
};
