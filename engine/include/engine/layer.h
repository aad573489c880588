#pragma once
#include "engine/node.h"

namespace eng {

// A node the size of the design area, positioned by its lower-left corner.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

// A layer filled with one colour; its opacity is the colour's alpha.
class LayerColor : public Layer {
public:
    static LayerColor* create();               // transparent black, design size
    static LayerColor* create(Color4B color);  // design size
    static LayerColor* create(Color4B color, float width, float height);
    bool init() override;
    bool initWithColor(Color4B color, float width, float height);

protected:
    void draw(DrawList& out, const AffineTransform& toWorld, const Tint& tint) override;

private:
    KeptQuad corners_;
};

}  // namespace eng
