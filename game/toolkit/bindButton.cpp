/*
 * Wraps a callback and its sound in a touch listener that reacts to one event type, chosen by
 * onPress.
 */
#include "toolkit/bindButton.h"

#include <utility>

#include "sound/sound.h"

namespace kt {
namespace {

constexpr int kDefaultClick = -2;

using eng::ui::TouchEventType;

bool fires(TouchEventType type, bool onPress) {
    return type == (onPress ? TouchEventType::BEGAN : TouchEventType::ENDED);
}

void playClick(int effect) {
    sound::playSE(static_cast<sound::SEList>(effect));
}

}  // namespace

void bindButton(eng::ui::Widget* button, std::function<void()> callback, bool onPress,
                int clickSound) {
    if (!button) return;
    // Settled once, at binding: -2 becomes SE_CLICK, and other numbers go to playSE as they are.
    const int effect = clickSound == kDefaultClick ? sound::SE_CLICK : clickSound;
    button->addTouchEventListener(
        [callback = std::move(callback), onPress, effect](eng::ui::Widget*, TouchEventType type) {
            if (!fires(type, onPress)) return;
            // An empty callback is skipped, but the sound still plays.
            if (callback) callback();
            playClick(effect);
        });
}

void bindButton(eng::ui::Widget* button, std::function<bool()> callback, bool onPress,
                int soundIfTrue, int soundIfFalse) {
    if (!button) return;
    button->addTouchEventListener([callback = std::move(callback), onPress, soundIfTrue,
                                   soundIfFalse](eng::ui::Widget*, TouchEventType type) {
        if (!fires(type, onPress)) return;
        // An empty callback counts as false and so plays soundIfFalse.
        const bool result = callback && callback();
        // Both numbers are passed on unchanged; -2 is not turned into the click here.
        playClick(result ? soundIfTrue : soundIfFalse);
    });
}

}  // namespace kt
