#include "engine/ui/loading_bar.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

LoadingBar* LoadingBar::create() {
    return createObject<LoadingBar>();
}

LoadingBar* LoadingBar::create(const std::string& image, TextureType type, float percent) {
    LoadingBar* bar = create();
    if (!bar) return nullptr;
    bar->loadTexture(image, type);
    bar->setPercent(percent);
    return bar;
}

bool LoadingBar::init() {
    return Widget::init();
}

void LoadingBar::loadTexture(const std::string& image, TextureType type) {
    if (picture_.load(image, type)) kept_.forget(*this);
    if (sizeFollowsPicture_) setContentSize(picture_.getSize());
}

void LoadingBar::setSizeFollowsPicture(bool follows) {
    sizeFollowsPicture_ = follows;
    if (follows) setContentSize(picture_.getSize());
}

void LoadingBar::setPercent(float percent) {
    kept_.set(*this, percent_, std::isnan(percent) ? 0 : std::clamp(percent, 0.0f, 100.0f));
}

void LoadingBar::setDirection(Direction direction) {
    kept_.set(*this, direction_, direction);
}

void LoadingBar::draw(DrawList& out, const AffineTransform& toWorld, const Tint& tint) {
    kept_.draw(out, worldVersion(), tint, [&] {
        const Size& size = getContentSize();
        const float part = percent_ / 100;
        if (direction_ == Direction::LEFT) {
            const Rect box(0, 0, size.width * part, size.height);
            picture_.draw(out, box, transformRect(toWorld, box), tint, 0, part);
        } else {
            const Rect box(size.width * (1 - part), 0, size.width * part, size.height);
            picture_.draw(out, box, transformRect(toWorld, box), tint, 1 - part, 1);
        }
    });
}

void LoadingBar::copySpecialProperties(const Widget* source) {
    Widget::copySpecialProperties(source);
    auto* bar = static_cast<const LoadingBar*>(source);
    picture_ = bar->picture_;
    percent_ = bar->percent_;
    direction_ = bar->direction_;
    sizeFollowsPicture_ = bar->sizeFollowsPicture_;
    kept_.forget(*this);
}

}  // namespace eng::ui
