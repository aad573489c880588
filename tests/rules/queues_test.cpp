/*
 * Pins how rewards and damage numbers wait in GlobalVariable until they are read. A reward is
 * taken one per call, with a bool telling whether there was one, while a single call appends the
 * waiting damage numbers to the caller's list.
 */
#include <gtest/gtest.h>

#include "RulesFixture.h"

namespace {

using QueuesTest = RulesTest;

TEST_F(QueuesTest, RewardsComeOutFirstInFirstOut) {
    GlobalVariable::rewardData out{"keep.png", "kept", {1, 2}};
    EXPECT_FALSE(GlobalVariable::getRewardNum());
    EXPECT_FALSE(GlobalVariable::getReward(out));
    EXPECT_EQ(out.icon, "keep.png") << "an empty queue leaves the argument as it was";

    GlobalVariable::setReward("diamond.png", "x10", {90, 1224});
    // The empty text shows that a reward without a caption still counts as an entry.
    GlobalVariable::setReward("gem_01_01.png", "", {195, 68});
    EXPECT_TRUE(GlobalVariable::getRewardNum());
    ASSERT_TRUE(GlobalVariable::getReward(out));
    EXPECT_EQ(out.icon, "diamond.png");
    EXPECT_EQ(out.text, "x10");
    EXPECT_EQ(out.position.x, 90);
    EXPECT_EQ(out.position.y, 1224);
    ASSERT_TRUE(GlobalVariable::getReward(out));
    EXPECT_EQ(out.icon, "gem_01_01.png");
    EXPECT_EQ(out.text, "");
    EXPECT_FALSE(GlobalVariable::getRewardNum());
}

TEST_F(QueuesTest, InitEmptiesTheRewardQueueButNotTheDamageNumbers) {
    GlobalVariable::setReward("diamond.png", "", {90, 1224});
    // Each queue gets one entry, so after init() the emptied one and the kept one can be told
    // apart.
    GlobalVariable::setTouchDamageShow(5, {1, 1}, false);
    GlobalVariable::init();
    EXPECT_FALSE(GlobalVariable::getRewardNum());
    std::vector<GlobalVariable::damageData> shown;
    GlobalVariable::getTouchDamageShow(shown);
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(QueuesTest, DamageNumbersAreDeliveredOnceInOrder) {
    // Starting with one entry tells appending from replacing: 1 + 2 gives 3, with the new ones
    // from index 1.
    std::vector<GlobalVariable::damageData> shown{{1, {0, 0}, false}};
    GlobalVariable::getTouchDamageShow(shown);
    ASSERT_EQ(shown.size(), 1u) << "an empty queue leaves the list unchanged";

    GlobalVariable::setTouchDamageShow(12.5, {100, 400}, false);
    GlobalVariable::setTouchDamageShow(40, {200, 500}, true);
    GlobalVariable::getTouchDamageShow(shown);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1].damage, 12.5);
    EXPECT_FALSE(shown[1].isCrit);
    EXPECT_EQ(shown[2].damage, 40);
    EXPECT_EQ(shown[2].position.x, 200);
    EXPECT_EQ(shown[2].position.y, 500);
    EXPECT_TRUE(shown[2].isCrit);

    // A queue that kept its entries after a read would bring the size to 5 here.
    GlobalVariable::getTouchDamageShow(shown);
    EXPECT_EQ(shown.size(), 3u);
}

}  // namespace
