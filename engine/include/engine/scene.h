#pragma once
#include "engine/node.h"

namespace eng {

// The root of a screen: covers the design area, positioned by its lower-left corner.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

}  // namespace eng
