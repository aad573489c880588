#pragma once
#include <functional>

#include "engine/ui/forward.h"

namespace panels {

// The price label of a priced button rests at this height and sinks while the finger is on it.
constexpr float PRICE_PRESSED_Y = 26.97f;
constexpr float PRICE_RESTING_Y = 30.97f;

// Moves the label with the press and runs onRelease when the finger lifts on the button. No
// click sound: the panel's own action answers the press.
void bindPriceButton(eng::ui::Button* button, eng::Node* price, std::function<void()> onRelease);

}  // namespace panels
