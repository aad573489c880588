#pragma once
#include <atomic>
#include <mutex>
#include <string>

struct SaveRecord;

// Everything the game keeps between runs: one static per saved field, in record order.
class SaveData {
public:
    using INT = int;
    using BOOL = bool;
    using TEXT = std::string;

#define SAVE_FIELD(kind, name, def) static kind name;
#include "save/save_fields.def"
#undef SAVE_FIELD

    // The numbered fields by number: heroLv(3) is _heroLv_03. The number must name a field.
#define SAVE_FAMILY(kind, name) static kind& name(int i);
#include "save/save_families.def"
#undef SAVE_FAMILY

    // Dirty flag: set right after any field changes; the saver clears it and writes.
    static std::atomic<bool> _save;
    // The answer to this run's sound prompt; not saved.
    static bool _isNeedSound;

    static void initializationData();
    static bool isInit();
    static int setDiamondOffset(int x);
    // Starts the saver thread (when it is not running) and loads the newest good record.
    static void init();
    // Stops the saver thread and waits for it; init starts it again. Not under the store lock
    // (the saver may be waiting for it).
    static void stopSaver();
    // Builds the record and stores it. False when it did not reach the store (after a failed
    // write the dirty flag is set again, so the saver tries once more a second later); true
    // also when a newer record was stored first, which then stands for this one.
    static bool save();
    // Moves the store's write-ahead log into its file (at pause and exit).
    static bool checkpoint();
    // Makes the last stored record the newest of the backups beside the store (the saver
    // does every few minutes; pause and exit too). False when it could not be written.
    static bool keepBackup();
    // True once after saving has started failing; again only after a save has worked since.
    static bool takeSaveFailedNotice();

    // The current record with its check, as a file of its own, for another machine.
    static std::string exportText();
    // Takes the record of an exported file when it is whole and its check holds, keeping the
    // replaced record as a backup and as the record before it. False, with why, otherwise.
    static bool importText(const std::string& fileText, std::string& why);
    // Guards every field and the run clock. The drawing thread holds it through a frame and
    // its input callbacks; the saver while it builds the record; pause, resume and exit work.
    static std::recursive_mutex& storeLock();

    // Every field at once, each under the store lock, so the copy is one consistent state.
    static SaveRecord record();
    static void setRecord(const SaveRecord& record);

    // The key of the byte step between record and store. A key with a byte of 0x80 or above
    // (or an empty one) would make records unreadable and is refused.
    static constexpr const char* kDefaultTextStepKey = "moqtevb";
    static bool setTextStepKey(const std::string& key);
    static std::string textStepKey();

    // Store keys: the record, the good record stored before it, the check of each (written
    // in the same transaction), and records set aside as damaged
    // ("saveData.damaged.<unix seconds>").
    static constexpr const char* kSaveKey = "saveData";
    static constexpr const char* kCheckKey = "saveData.check";
    static constexpr const char* kPreviousKey = "saveData.previous";
    static constexpr const char* kPreviousCheckKey = "saveData.previous.check";
    static constexpr const char* kDamagedKeyPrefix = "saveData.damaged.";
};
