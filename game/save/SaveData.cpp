#include "save/SaveData.h"

#define SAVE_FIELD(kind, name, def) SaveData::kind SaveData::name = def;
#include "save/save_fields.def"
#undef SAVE_FIELD

std::atomic<bool> SaveData::_save{false};
bool SaveData::_isNeedSound = false;

std::recursive_mutex& SaveData::storeLock() {
    static std::recursive_mutex lock;
    return lock;
}
