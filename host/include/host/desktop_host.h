#pragma once
#include <string>
#include <vector>

#include "host/bridge.h"

// The desktop host: what the phone's activity and its sound class do, done on the desktop.
namespace host {

struct DesktopMethod {
    std::string className;
    std::string name;
    std::string signature;
    MethodBody body;
};

// The activity's moreGame, isShowMore, getAboutString, showCustomerService, exit and getData,
// and MySound's init and playSE.
std::vector<DesktopMethod> desktopMethods();

// getData answers from these settings; an unknown key gives the empty text.
void setData(const std::string& key, const std::string& value);
void clearData();

// The host's sound effects 0..47; playSE plays nothing until init has prepared them.
inline constexpr int kEffectCount = 48;
bool areEffectsPrepared();
void forgetEffects();  // as before init, for a fresh start

}  // namespace host
