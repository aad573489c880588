/*
 * Draws a single picture over the widget's whole content box, optionally flipped on either axis.
 * Changes of looks reach kept_ through set or forget, and draw gives it a function that draws the
 * picture anew.
 */
#include "engine/ui/image_view.h"

namespace eng::ui {

ImageView* ImageView::create() {
    return createObject<ImageView>();
}

ImageView* ImageView::create(const std::string& image, TextureType type) {
    ImageView* view = create();
    if (view) view->loadTexture(image, type);
    return view;
}

bool ImageView::init() {
    return Widget::init();
}

void ImageView::loadTexture(const std::string& image, TextureType type) {
    if (picture_.load(image, type)) kept_.forget(*this);
    if (sizeFollowsPicture_) setContentSize(picture_.getSize());
}

void ImageView::setSizeFollowsPicture(bool follows) {
    sizeFollowsPicture_ = follows;
    // Switching it off keeps the size the view has now.
    if (follows) setContentSize(picture_.getSize());
}

void ImageView::setFlippedX(bool flipped) {
    kept_.set(*this, flipX_, flipped);
}

void ImageView::setFlippedY(bool flipped) {
    kept_.set(*this, flipY_, flipped);
}

void ImageView::draw(DrawList& out, const AffineTransform& toWorld, const Tint& tint) {
    kept_.draw(out, worldVersion(), tint, [&] {
        const Size& size = getContentSize();
        const Rect box(0, 0, size.width, size.height);
        // The flips are handed to the picture, so the box and the widget's own transform stay as
        // they are.
        picture_.draw(out, box, transformRect(toWorld, box), tint, 0, 1, flipX_, flipY_);
    });
}

void ImageView::copySpecialProperties(const Widget* source) {
    Widget::copySpecialProperties(source);
    auto* image = static_cast<const ImageView*>(source);
    picture_ = image->picture_;
    sizeFollowsPicture_ = image->sizeFollowsPicture_;
    flipX_ = image->flipX_;
    flipY_ = image->flipY_;
    // The fields were assigned without kept_.set, so the change is reported here. The content size
    // is not set in this method; cloneTree copies it beforehand.
    kept_.forget(*this);
}

}  // namespace eng::ui
