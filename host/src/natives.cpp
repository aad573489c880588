/*
 * Keeps one table of native functions, keyed by class and method name, and calls three of the
 * activity's through it. registerNatives has to fill in those entries first; until then the
 * activity calls log an error and return false. One mutex guards the table and is released before
 * a function runs.
 */
#include "host/natives.h"

#include <map>
#include <mutex>
#include <utility>

#include "engine/log.h"
#include "host/bridge.h"

namespace host {
namespace {

constexpr const char* kTag = "solvarnHost";

struct Natives {
    std::mutex mutex;
    std::map<std::pair<std::string, std::string>, NativeFunction> functions;
};

Natives& natives() {
    static Natives instance;
    return instance;
}

bool callActivityNative(const char* name) {
    NativeFunction function = nullptr;
    {
        // The block ends the lock before the call, so the called function can itself register or
        // unregister; std::mutex is not recursive.
        Natives& all = natives();
        std::lock_guard lock(all.mutex);
        auto found = all.functions.find({kActivityClass, name});
        if (found != all.functions.end()) function = found->second;
    }
    if (!function) {
        eng::logf(eng::LogLevel::Error, kTag, "native method %s is not registered", name);
        return false;
    }
    function();  // outside the lock: nOnExit may take its time saving
    return true;
}

}  // namespace

// Bad entries are logged and skipped while the good ones stay registered, so false can mean a
// partly filled table. Registering a name again replaces its function, and an empty list gives
// true.
bool registerNatives(const std::string& className, const std::vector<NativeMethod>& methods) {
    Natives& all = natives();
    std::lock_guard lock(all.mutex);
    bool allRegistered = true;
    for (const NativeMethod& method : methods) {
        if (method.signature != "()V" || !method.function) {
            eng::logf(eng::LogLevel::Error, kTag, "cannot register native %s%s",
                      method.name.c_str(), method.signature.c_str());
            allRegistered = false;
            continue;
        }
        all.functions[{className, method.name}] = method.function;
    }
    return allRegistered;
}

void unregisterNatives(const std::string& className) {
    Natives& all = natives();
    std::lock_guard lock(all.mutex);
    std::erase_if(all.functions, [&](const auto& entry) { return entry.first.first == className; });
}

// True means the function was found and called, not that its work succeeded.
bool activityPaused() {
    return callActivityNative("nOnPause");
}
bool activityResumed() {
    return callActivityNative("nOnResume");
}
bool activityExited() {
    return callActivityNative("nOnExit");
}

}  // namespace host
