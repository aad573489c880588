#pragma once
#include "engine/geometry.h"
#include "engine/node.h"
#include "toolkit/KtSize.h"

namespace kt {

// Base of every battle entity: a kind number, a hit shape, and reinit() to recycle the
// entity without building it again.
class KtNode : public eng::Node {
public:
    using eng::Node::init;
    virtual bool init(int type, const eng::Vec2& position, const KtSize& size);
    // Keeps running actions, children and visibility; false when init never ran.
    virtual bool reinit(int type, const eng::Vec2& position, const KtSize& size);
    // A node taken off the tree for reuse, made as init leaves a new one: its frame work
    // dropped, name, tag, z-order, geometry and look as a new node has them, then init's
    // fields. Its children are the caller's to put back.
    void renew(int type, const eng::Vec2& position, const KtSize& size);
    virtual void addImg() {}

    // point is in the parent's space, like the node's position.
    bool hitTest(const eng::Vec2& point) const;

    int id = 0;  // a serial; tells recycled entities apart when debugging
    int type = 0;
    KtSize size;
    bool isInit = false;
};

}  // namespace kt
