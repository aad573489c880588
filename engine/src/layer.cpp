/*
 * Provides a node that starts at the size of the design area, and a coloured one that draws itself
 * as a single rectangle.
 */
#include "engine/layer.h"

#include "engine/director.h"

namespace eng {
namespace {
// Asks current() and not director(), which aborts without a Director; layers can thus be made
// before one exists.
Size designSize() {
    Director* director = Director::current();
    return director ? director->getDesignSize() : DESIGN_SIZE;
}
}  // namespace

Layer* Layer::create() {
    return createObject<Layer>();
}

bool Layer::init() {
    if (!Node::init()) return false;
    setContentSize(designSize());
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setIgnoreAnchorPointForPosition(true);
    return true;
}

LayerColor* LayerColor::create() {
    return createObject<LayerColor>();
}

LayerColor* LayerColor::create(Color4B color) {
    const Size size = designSize();
    return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    return adoptObject(new LayerColor(), [&](LayerColor& layer) {
        return layer.initWithColor(color, width, height);
    });
}

bool LayerColor::init() {
    const Size size = designSize();
    return initWithColor(Color4B(0, 0, 0, 0), size.width, size.height);
}

bool LayerColor::initWithColor(Color4B color, float width, float height) {
    // Runs first because it sets the design size, which the size given here then replaces.
    if (!Layer::init()) return false;
    // The colour is split into node colour and opacity. draw() does not read them itself but
    // paints with the tint it is handed.
    setColor(color.rgb());
    setOpacity(color.a);
    setContentSize({width, height});
    return true;
}

void LayerColor::draw(DrawList& out, const AffineTransform& toWorld, const Tint& tint) {
    out.emplace<DrawRect>(corners_.get(toWorld, worldVersion(), Rect(Vec2::ZERO, getContentSize())),
                          Color4B(tint.color, tint.opacity));
}

}  // namespace eng
