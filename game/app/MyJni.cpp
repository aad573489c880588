/*
 * Forwards the game's requests to static methods of the host activity and registers the callbacks
 * for the other direction. callActivity looks the method up by name and signature on each call,
 * and the public functions turn its variant result into a plain type.
 */
#include "app/MyJni.h"

#include <variant>

#include "app/HostNatives.h"
#include "engine/log.h"
#include "host/bridge.h"
#include "host/natives.h"
#include "toolkit/LogTag.h"

namespace {

// Calls a static method of the activity; the empty value when the host does not offer it.
host::Value callActivity(const char* name, const char* signature, const char* failureLine) {
    host::MethodRef method = host::findStaticMethod(host::kActivityClass, name, signature);
    if (!method) {
        eng::log(eng::LogLevel::Debug, kt::LOG_TAG, failureLine);
        // An empty Value holds neither a bool nor a string, so the callers' type checks fall
        // through to their defaults.
        return {};
    }
    return method->call();
}

}  // namespace

void MyJni::moreGame() {
    callActivity("moreGame", "()V", "moregame调用失败");
}

bool MyJni::isShowMore() {
    host::Value shown = callActivity("isShowMore", "()Z", "isShowMore调用失败");
    // The type is tested first because std::get throws when the variant holds something else.
    return std::holds_alternative<bool>(shown) && std::get<bool>(shown);
}

std::string MyJni::getAboutString() {
    host::Value about =
        callActivity("getAboutString", "()Ljava/lang/String;", "getAboutString调用失败");
    return std::holds_alternative<std::string>(about) ? std::get<std::string>(about) : "";
}

void MyJni::showCustomerService() {
    callActivity("showCustomerService", "()V", "showCustomerService调用失败");
}

void MyJni::exit() {
    callActivity("exit", "()V", "exit调用失败");
}

void MyJni::registerNatives() {
    // Names and "()V" signatures must match the activity's native declarations, or its calls find
    // no function.
    host::registerNatives(host::kActivityClass, {{"nOnPause", "()V", nOnPause},
                                                 {"nOnResume", "()V", nOnResume},
                                                 {"nOnExit", "()V", nOnExit}});
}
