#pragma once

// The pop-ups of the two rewards several panels pay alike, each flying to its counter
// (panels/RewardPoints.h).
namespace rewardpopup {

// "钻石x" + amount, with the diamond icon.
void diamonds(int amount);
// "宝石精华x" + amount, with the essence icon.
void essence(int amount);

}  // namespace rewardpopup
