#pragma once
#include <string>

#include "engine/geometry.h"

namespace eng {

// The game's design area: 720 x 1280, portrait. Every default size of the engine is this one.
inline constexpr Size DESIGN_SIZE{720, 1280};

enum class ResolutionPolicy {
    ExactFit,  // the design area fills the window, each axis scaled on its own
};

// The drawing view: the window's frame size in pixels and the design resolution stretched
// over it. Window points count pixels from the window's top-left corner, y downwards (as
// windows and phones report them); design points have their origin at the lower left, y up.
class View {
public:
    explicit View(std::string title, Size frameSize = DESIGN_SIZE);

    const std::string& getTitle() const { return title_; }
    void setFrameSize(Size frameSize) { frameSize_ = frameSize; }
    Size getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }

    // Window pixels per design unit on each axis (1 on an axis the window has no size on).
    float getScaleX() const;
    float getScaleY() const;
    Vec2 windowToDesign(Vec2 windowPoint) const;
    Vec2 designToWindow(Vec2 designPoint) const;

private:
    std::string title_;
    Size frameSize_;
    Size designSize_ = DESIGN_SIZE;
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
};

}  // namespace eng
