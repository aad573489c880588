/*
 * Converts points between the window, where y grows downwards, and the design space, where y grows
 * upwards. Each axis has its own scale, frame size over design size.
 */
#include "engine/view.h"

namespace eng {

View::View(std::string title, Size frameSize) : title_(std::move(title)), frameSize_(frameSize) {}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // A size that is not positive on both axes leaves the old one in place, which keeps zero
    // divisors out; the policy is taken regardless.
    if (width > 0 && height > 0) designSize_ = {width, height};
    policy_ = policy;
}

// A window with no extent on an axis (minimised) maps that axis one to one.
float View::getScaleX() const {
    return frameSize_.width > 0 ? frameSize_.width / designSize_.width : 1.0f;
}

float View::getScaleY() const {
    return frameSize_.height > 0 ? frameSize_.height / designSize_.height : 1.0f;
}

Vec2 View::windowToDesign(Vec2 p) const {
    const float windowHeight = frameSize_.height > 0 ? frameSize_.height : designSize_.height;
    // The flip comes before the scaling. With a 1080x1920 frame and a 720x1280 design, (540, 480)
    // becomes (540 / 1.5, 1440 / 1.5) = (360, 960).
    return {p.x / getScaleX(), (windowHeight - p.y) / getScaleY()};
}

Vec2 View::designToWindow(Vec2 p) const {
    const float windowHeight = frameSize_.height > 0 ? frameSize_.height : designSize_.height;
    return {p.x * getScaleX(), windowHeight - p.y * getScaleY()};
}

}  // namespace eng
