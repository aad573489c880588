/*
 * Keeps two waiting lists between the rules and the scenes: reward pop-ups are taken one at a
 * time, oldest first, while damage numbers are handed over all together.
 */
#include "rules/GlobalVariable.h"

std::deque<GlobalVariable::rewardData> GlobalVariable::rewardDatas;
std::vector<GlobalVariable::damageData> GlobalVariable::damageDatas;

void GlobalVariable::setReward(const std::string& icon, const std::string& text,
                               eng::Vec2 position) {
    rewardDatas.push_back({icon, text, position});
}

// On an empty queue `out` is left as it was, so callers must look at the result first.
bool GlobalVariable::getReward(rewardData& out) {
    if (rewardDatas.empty()) return false;
    out = std::move(rewardDatas.front());
    rewardDatas.pop_front();
    return true;
}

bool GlobalVariable::getRewardNum() {
    return !rewardDatas.empty();
}

void GlobalVariable::setTouchDamageShow(double damage, eng::Vec2 position, bool isCrit) {
    damageDatas.push_back({damage, position, isCrit});
}

// Appends to `out` without clearing it; a caller that reuses its vector empties it itself.
void GlobalVariable::getTouchDamageShow(std::vector<damageData>& out) {
    out.insert(out.end(), damageDatas.begin(), damageDatas.end());
    damageDatas.clear();
}
