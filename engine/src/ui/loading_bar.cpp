/*
 * Draws the filled share of a picture as a progress bar, starting from the left edge or from the
 * right. A change of picture, percent or direction goes through lookChanged(), which drops the
 * quad kept in drawn_; a new content size drops it too. draw() then either emits the kept quad
 * again or has drawAnew() cut the picture afresh and keep the result if it can. A drawn_.linear of
 * 0 means nothing is kept.
 */
#include "engine/ui/loading_bar.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <variant>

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
    if (picture_.load(image, type)) lookChanged();
    // Runs even when load() reports no change, so a size set by hand in the meantime gives way to
    // the picture's.
    if (sizeFollowsPicture_) setContentSize(picture_.getSize());
}

void LoadingBar::setContentSize(const Size& size) {
    drawn_.linear = 0;
    Widget::setContentSize(size);
}

void LoadingBar::setSizeFollowsPicture(bool follows) {
    sizeFollowsPicture_ = follows;
    if (follows) setContentSize(picture_.getSize());
}

// Compared by bits, as the commands are: a -0 is a percent of its own.
void LoadingBar::setPercent(float percent) {
    // NaN needs its own test, as std::clamp() would hand it back unchanged; 130 becomes 100 and -5
    // becomes 0.
    const float clamped = std::isnan(percent) ? 0 : std::clamp(percent, 0.0f, 100.0f);
    if (std::bit_cast<uint32_t>(clamped) == std::bit_cast<uint32_t>(percent_)) return;
    percent_ = clamped;
    lookChanged();
}

void LoadingBar::setDirection(Direction direction) {
    if (direction == direction_) return;
    direction_ = direction;
    lookChanged();
}

void LoadingBar::lookChanged() {
    drawn_.linear = 0;
    drawChanged();
}

void LoadingBar::draw(DrawList& out, const AffineTransform& toWorld, const Tint& tint) {
    // The kept quad holds neither translation nor tint; both are added below from the current
    // call.
    if (drawn_.linear != linearVersion() || !out.hasRoom()) [[unlikely]]
        return drawAnew(out, toWorld, tint);
    out.emplace<DrawImage>(drawn_.image, drawn_.source,
                           translateQuad(drawn_.turned, toWorld.tx, toWorld.ty), tintColor(tint),
                           false, false);
}

// Keeps what it drew when that was the picture: a placeholder is looked up again at each draw
// (its picture may still come), and a bar at 0 draws nothing.
void LoadingBar::drawAnew(DrawList& out, const AffineTransform& toWorld, const Tint& tint) {
    drawn_.linear = 0;
    const Size& size = getContentSize();
    const float part = percent_ / 100;
    const bool left = direction_ == Direction::LEFT;
    // At 30 percent of a bar 200 wide, LEFT fills x 0 to 60 with the picture's first 0.3;
    // otherwise x 140 to 200 gets the part from 0.7 to 1.
    const Rect box = left ? Rect(0, 0, size.width * part, size.height)
                          : Rect(size.width * (1 - part), 0, size.width * part, size.height);
    const TurnedQuad turned = turnRect(toWorld, box);
    const std::size_t first = out.commands.size();
    picture_.draw(out, box, translateQuad(turned, toWorld.tx, toWorld.ty), tint,
                  left ? 0 : 1 - part, left ? part : 1);
    // drawn_ can stand for a single DrawImage and nothing else, so any other outcome leaves linear
    // at 0 and the next draw comes here again.
    if (out.commands.size() != first + 1) return;
    const auto* image = std::get_if<DrawImage>(&out.commands.back());
    if (!image) return;
    drawn_ = {turned, image->image, image->source, linearVersion()};
}

void LoadingBar::copySpecialProperties(const Widget* source) {
    Widget::copySpecialProperties(source);
    auto* bar = static_cast<const LoadingBar*>(source);
    picture_ = bar->picture_;
    percent_ = bar->percent_;
    direction_ = bar->direction_;
    sizeFollowsPicture_ = bar->sizeFollowsPicture_;
    lookChanged();
}

}  // namespace eng::ui
