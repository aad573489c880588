/*
 * Ties the height of a price label to the touches on its button and runs the callback on release.
 */
#include "panels/PriceButton.h"

#include "engine/ui/button.h"

namespace panels {

void bindPriceButton(eng::ui::Button* button, eng::Node* price, std::function<void()> onRelease) {
    if (!button) return;
    auto placePrice = [price](float y) {
        if (price) price->setPositionY(y);
    };
    // The listener owns the callback but holds the label by plain pointer, so the label must live
    // as long as the button.
    button->addTouchEventListener([button, placePrice, onRelease = std::move(onRelease)](
                                      eng::ui::Widget*, eng::ui::TouchEventType type) {
        switch (type) {
            case eng::ui::TouchEventType::BEGAN:
                placePrice(PRICE_PRESSED_Y);
                break;
            case eng::ui::TouchEventType::MOVED:
                // Dragging off the button raises the label and dragging back sinks it, following
                // the highlight.
                placePrice(button->isHighlighted() ? PRICE_PRESSED_Y : PRICE_RESTING_Y);
                break;
            case eng::ui::TouchEventType::CANCELED:
                placePrice(PRICE_RESTING_Y);
                break;
            case eng::ui::TouchEventType::ENDED:
                placePrice(PRICE_RESTING_Y);
                onRelease();
                break;
        }
    });
}

}  // namespace panels
