/*
 * Gives a node its kind, shape, position and serial, and tests points against the shape. init()
 * sets up a new node, reinit() changes only those fields on one already set up, and renew() first
 * undoes everything else a former use may have left.
 */
#include "toolkit/KtNode.h"

#include "engine/log.h"
#include "toolkit/LogTag.h"

namespace kt {
namespace {

// Counts successful init() and reinit() calls alike, so a recycled node gets a new id.
int nextSerial = 0;

bool circleHit(const KtNode& node, const eng::Vec2& point) {
    // One unit of slack, so a tap on the rim counts.
    const float reach = node.size.radius + 1;
    // Compares squares to spare a root: radius 20 gives a reach of 21, so the squared distance may
    // be up to 441.
    return node.getPosition().distanceSquared(point) <= reach * reach;
}

bool rectangleHit(const KtNode& node, const eng::Vec2& point) {
    const eng::Size& extent = node.getContentSize();
    if (extent.width < 0 || extent.height < 0) {
        eng::log(eng::LogLevel::Error, kt::LOG_TAG, "矩形的长、宽不能小于0");
        return false;
    }
    const eng::Vec2 centre = node.getPosition();
    // The node's position is the middle of the shape, so the corner lies half the extent back.
    const eng::Rect body(centre.x - extent.width / 2, centre.y - extent.height / 2, extent.width,
                         extent.height);
    // The point is widened to a 1 x 1 square; touching edges overlap.
    const eng::Rect finger(point.x - 0.5f, point.y - 0.5f, 1, 1);
    return body.intersectsRect(finger);
}

}  // namespace

bool KtNode::init(int type, const eng::Vec2& position, const KtSize& size) {
    if (!eng::Node::init()) return false;
    this->type = type;
    this->size = size;
    setContentSize(size.size);
    setPosition(position);
    isInit = true;
    id = nextSerial++;
    return true;
}

bool KtNode::reinit(int type, const eng::Vec2& position, const KtSize& size) {
    if (!isInit) return false;
    this->type = type;
    // The content size is set again only when the shape really changes.
    if (!this->size.equal(size)) {
        this->size = size;
        setContentSize(size.size);
    }
    setPosition(position);
    id = nextSerial++;
    return true;
}

void KtNode::renew(int type, const eng::Vec2& position, const KtSize& size) {
    cleanup();
    removeAllTouchListeners();
    resume();
    setName("");
    setTag(INVALID_TAG);
    setLocalZOrder(0);
    setAnchorPoint(eng::Vec2::ZERO);
    setIgnoreAnchorPointForPosition(false);
    setScale(1);
    setRotation(0);
    setVisible(true);
    setColor(eng::Color3B::WHITE);
    setOpacity(255);
    setCascadeColorEnabled(false);
    setCascadeOpacityEnabled(false);
    // Named with its class so that a subclass's override of init() is not run on the recycled
    // node.
    KtNode::init(type, position, size);
}

bool KtNode::hitTest(const eng::Vec2& point) const {
    switch (size.type) {
        case KtSize::CIRCLE:
            return circleHit(*this, point);
        case KtSize::NONE:
        // A shapeless node is tested by its content size; at zero size a tap within half a unit on
        // both axes still hits.
        case KtSize::RECTANGLE:
            return rectangleHit(*this, point);
        default:
            return false;
    }
}

}  // namespace kt
