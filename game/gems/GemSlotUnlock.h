#pragma once
#include <cstdint>
#include <string_view>

// What opens each locked gem slot: a goal of play or, earlier, a diamond price. Slots 0 and 3
// are open from the start and have no condition.
namespace gems {

struct SlotUnlock {
    std::string_view verb;  // "Text_3" of the unlock dialog: "通过"
    std::string_view goal;  // "Text_4": "第20关"
    int target;
    int diamondPrice;
};

// Null for slots 0 and 3 and for numbers outside 0..7.
const SlotUnlock* slotUnlock(int slot);

// How far the player is towards the slot's target; 0 for a slot without a condition.
int64_t slotUnlockProgress(int slot);

// The progress has reached the target.
bool isSlotUnlockMet(int slot);

}  // namespace gems
