#pragma once
#include <string>

#include "engine/node.h"

// How many nodes of the subtree, node included, carry the name: the code's look-ups need one.
inline int countNamed(const eng::Node* node, const std::string& name) {
    int count = node->getName() == name ? 1 : 0;
    for (const eng::Node* child : node->getChildren()) count += countNamed(child, name);
    return count;
}
