/*
 * Picks random numbers, swaps button pictures, formats times and scales bar values; each function
 * stands alone and keeps no state of its own.
 */
#include "mainscreen/MainScreenNodes.h"

#include <algorithm>
#include <cstdio>

#include "battle/FieldPoint.h"
#include "engine/ui/button.h"

namespace mainscreen {

int randomInteger(int n) {
    return static_cast<int>((n + 1) * battle::uniform48());
}

void setButtonImages(eng::ui::Button* button, const std::string& normal,
                     const std::string& pressed) {
    using eng::ui::TextureType;
    if (button->getNormalPicture().getName() != normal) {
        button->loadTextureNormal(normal, TextureType::Frame);
    }
    if (button->getPressedPicture().getName() != pressed) {
        button->loadTexturePressed(pressed, TextureType::Frame);
    }
}

// Minutes do not roll over into hours: 3725 seconds give "62:05" here and "01:02:05" from
// hoursText.
std::string minutesText(int seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

std::string hoursText(int seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    return text;
}

float percentOf(double part, double whole) {
    // The negated test also catches a NaN whole; the clamp keeps 150 of 100 at a full bar of 100.
    if (!(whole > 0)) return 0;
    return static_cast<float>(std::clamp(part * 100 / whole, 0.0, 100.0));
}

}  // namespace mainscreen
