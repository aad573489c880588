/*
 * Supplies the desktop versions of methods on the activity and sound classes. Each function takes
 * the argument list and returns a Value, and desktopMethods pairs it with its class, method name
 * and JNI signature. Settings live in one map behind a mutex, while an atomic flag records that
 * effects were prepared; playSE plays nothing until init has set it.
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
    "Solvarn Heros 桌面版 1.0\n\n"
    "玩法：点击怪物造成伤害，击败的怪物会掉落金币。用金币升级主角、雇佣伙伴，"
    "每到第五关挑战首领，打败首领可以开启宝箱获得宝石。\n\n"
    "操作：鼠标就是手指，点击或按住拖动；修改昵称时用键盘输入。\n\n"
    "进度会自动保存；离开游戏时，伙伴们也会继续为你赚取金币。\n\n"
    "Tap the monsters, gather the gold, level up your heroes.";

struct Settings {
    std::mutex mutex;
    std::map<std::string, std::string> values{{"channel", "desktop"}, {"version", "1.0"}};
};

// Built on the first call; C++ runs the construction once even when threads race to it.
Settings& settings() {
    static Settings instance;
    return instance;
}

// Atomic because it is read and written without the settings mutex.
std::atomic<bool> effectsPrepared{false};

Value moreGame(const Args&) {
    eng::log(eng::LogLevel::Info, kTag, "moreGame: would open the more-games page");
    return {};
}

Value isShowMore(const Args&) {
    return false;
}

Value getAboutString(const Args&) {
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
    // The caller must pass a string first: std::get throws std::bad_variant_access for another
    // type.
    const std::string& key = std::get<std::string>(args[0]);
    Settings& all = settings();
    std::lock_guard lock(all.mutex);
    auto found = all.values.find(key);
    // An unknown key gives an empty string, and the result is copied out before the lock is
    // released.
    return found == all.values.end() ? std::string() : found->second;
}

Value initSound(const Args&) {
    effectsPrepared = true;
    return {};
}

Value playSE(const Args& args) {
    const int effect = std::get<int>(args[0]);
    // Checked before the init flag, so a number outside 0 to kEffectCount - 1 is reported as such
    // even before init.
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

// Also removes the starting channel and version, which do not come back until setData stores them
// again.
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
