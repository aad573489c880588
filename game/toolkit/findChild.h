#pragma once
#include <string_view>

#include "engine/node.h"

namespace kt {

// The first node of node's subtree, node included, with that tag or name (byte for byte);
// null when none. Order: the node, then its children from the last to the first, each
// child's whole subtree before the next child.
eng::Node* findChild(eng::Node* node, int tag);
eng::Node* findChild(eng::Node* node, std::string_view name);

}  // namespace kt
