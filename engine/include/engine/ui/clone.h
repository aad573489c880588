#pragma once
#include "engine/node.h"

namespace eng::ui {

// A copy of a node and its subtree, autoreleased: widgets through their own clone rules,
// sprites with the same picture, colour layers with their colour, any other node as a plain
// node with the same geometry and look. Callbacks, actions and timers are not copied.
Node* cloneTree(const Node* node);

// The geometry and look every node has: name, tag, position, anchor, size, scale, rotation,
// visibility, colour, opacity and their cascading.
void copyNodeProperties(const Node& source, Node& target);

}  // namespace eng::ui
