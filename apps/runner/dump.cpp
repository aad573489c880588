#include "runner/dump.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <typeinfo>

#include "engine/director.h"
#include "engine/scene.h"
#include "rules/GlobalVariable.h"
#include "save/SaveData.h"

namespace runner {
namespace {

std::string className(const eng::Scene* scene) {
    if (!scene) return "";
    const char* mangled = typeid(*scene).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? readable.get() : mangled;
}

nlohmann::ordered_json saveFields() {
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
#define SAVE_FIELD(kind, name, def) fields[#name] = SaveData::name;
#include "save/save_fields.def"
#undef SAVE_FIELD
    return fields;
}

nlohmann::ordered_json counters() {
    return {{"gold", GlobalVariable::gold},
            {"totalGold", GlobalVariable::totalGold},
            {"killCount", GlobalVariable::killCount},
            {"hitCount", GlobalVariable::hitCount},
            {"critCount", GlobalVariable::critCount}};
}

}  // namespace

std::string dumpState(const eng::Director& director) {
    std::lock_guard lock(SaveData::storeLock());
    nlohmann::ordered_json state;
    state["saveData"] = saveFields();
    state["counters"] = counters();
    state["scene"] = className(director.getRunningScene());
    return state.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace runner
