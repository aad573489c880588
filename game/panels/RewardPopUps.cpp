/*
 * Joins each reward's fixed icon and caption with the amount and its counter's point, and hands
 * them to GlobalVariable::setReward.
 */
#include "panels/RewardPopUps.h"

#include <string>

#include "panels/RewardPoints.h"
#include "rules/GlobalVariable.h"

namespace rewardpopup {

void diamonds(int amount) {
    GlobalVariable::setReward("diamond.png", "钻石x" + std::to_string(amount),
                              rewardpoint::DIAMONDS);
}

void essence(int amount) {
    GlobalVariable::setReward("boll_01.png", "宝石精华x" + std::to_string(amount),
                              rewardpoint::GEMS);
}

}  // namespace rewardpopup
