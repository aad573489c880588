/*
 * Carries out on the desktop the calls that reach the host through the bridge. Each handler takes
 * the bridge's argument list and returns a Value, and desktopMethods() ties it to the class, name
 * and signature it is found under. The text settings sit behind a mutex and the prepared-effects
 * flag is atomic. Sound init has to come before playSE, or the effect is dropped with a warning.
 */
#include "host/desktop_host.h"

#include <atomic>
#include <map>
#include <mutex>

#include "engine/director.h"
#include "engine/log.h"

namespace host {
namespace {

constexpr const char* kTag = "solvarnHost";

constexpr const char* kAboutText =
    "Solvarn Heros 桌面版\n"
    "点击怪物造成伤害，收集金币，升级英雄。\n"
    "Tap the monsters, gather the gold, level up your heroes.";

struct Settings {
    std::mutex mutex;
    // clearData() removes these two as well, and nothing here puts them back.
    std::map<std::string, std::string> values{{"channel", "desktop"}, {"version", "1.0"}};
};

Settings& settings() {
    static Settings instance;
    return instance;
}

std::atomic<bool> effectsPrepared{false};

Value moreGame(const Args&) {
    eng::log(eng::LogLevel::Info, kTag, "moreGame: would open the more-games page");
    return {};
}

Value isShowMore(const Args&) {
    return false;
}

Value getAboutString(const Args&) {
    // The explicit std::string selects the text alternative; under older variant rules a bare
    // const char* would become a bool.
    return std::string(kAboutText);
}

Value showCustomerService(const Args&) {
    eng::log(eng::LogLevel::Info, kTag,
             "showCustomerService: would open the customer-service page");
    return {};
}

Value exitApplication(const Args&) {
    if (eng::Director* director = eng::Director::current()) {
        director->end();
    } else {
        eng::log(eng::LogLevel::Warn, kTag, "exit: no engine is running");
    }
    return {};
}

// The two ints are the phone's lookup hints; the desktop's settings need none.
Value getData(const Args& args) {
    // StaticMethod::call has already checked the arguments against the signature, so args[0]
    // exists and holds a text.
    const std::string& key = std::get<std::string>(args[0]);
    Settings& all = settings();
    std::lock_guard lock(all.mutex);
    auto found = all.values.find(key);
    return found == all.values.end() ? std::string() : found->second;
}

Value initSound(const Args&) {
    effectsPrepared = true;
    return {};
}

Value playSE(const Args& args) {
    const int effect = std::get<int>(args[0]);
    // With 48 effects, 0 to 47 pass; -1 and 48 are logged and dropped.
    if (effect < 0 || effect >= kEffectCount) {
        eng::logf(eng::LogLevel::Warn, kTag, "playSE: no effect %d", effect);
        return {};
    }
    if (!effectsPrepared) {
        eng::logf(eng::LogLevel::Warn, kTag, "playSE: effect %d before init", effect);
        return {};
    }
    if (eng::Director* director = eng::Director::current()) {
        director->getAudio().playEffect(effect);
    }
    return {};
}

}  // namespace

std::vector<DesktopMethod> desktopMethods() {
    // A signature has to agree with what its handler returns, because the bridge replaces a result
    // of another kind with that kind's empty value.
    return {
        {kActivityClass, "moreGame", "()V", moreGame},
        {kActivityClass, "isShowMore", "()Z", isShowMore},
        {kActivityClass, "getAboutString", "()Ljava/lang/String;", getAboutString},
        {kActivityClass, "showCustomerService", "()V", showCustomerService},
        {kActivityClass, "exit", "()V", exitApplication},
        {kActivityClass, "getData", "(Ljava/lang/String;II)Ljava/lang/String;", getData},
        {kSoundClass, "init", "()V", initSound},
        {kSoundClass, "playSE", "(I)V", playSE},
    };
}

void setData(const std::string& key, const std::string& value) {
    Settings& all = settings();
    std::lock_guard lock(all.mutex);
    all.values[key] = value;
}

void clearData() {
    Settings& all = settings();
    std::lock_guard lock(all.mutex);
    all.values.clear();
}

bool areEffectsPrepared() {
    return effectsPrepared;
}
void forgetEffects() {
    effectsPrepared = false;
}

}  // namespace host
