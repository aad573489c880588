#pragma once

namespace eng {
class Node;
}

namespace panels {

// The claim button of the reward panels: live when there is something to take; when not, its
// disabled picture tells a reward still to earn from one already taken.
inline constexpr const char* CLAIM_LOCKED_FRAME = "success_button_locked.png";
inline constexpr const char* CLAIM_DONE_FRAME = "success_button_done.png";

void showClaimButton(eng::Node* button, bool enabled, bool done);

}  // namespace panels
