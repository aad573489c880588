/*
 * Records a tree in depth-first order as node addresses, child counts and names, then walks a tree
 * in the same order to tell whether it still matches, which lets a timeline keep its bindings.
 */
#include "engine/layout/tree_shape.h"

#include <string_view>

namespace eng::layout {

void TreeShape::take(const Node* root) {
    clear();
    // An end of 0 makes the first child's name start at the beginning of names_.
    nodes_.push_back({root, static_cast<uint32_t>(root->getChildrenCount()), 0});
    takeUnder(root);
}

void TreeShape::takeUnder(const Node* node) {
    for (const Node* child : node->getChildren()) {
        names_ += child->getName();
        nodes_.push_back({child, static_cast<uint32_t>(child->getChildrenCount()),
                          static_cast<uint32_t>(names_.size())});
        takeUnder(child);
    }
}

// The root's own name is not part of any path.
bool TreeShape::matches(const Node* root) const {
    if (nodes_.empty() || nodes_.front().node != root ||
        nodes_.front().children != root->getChildrenCount())
        return false;
    std::size_t next = 1;
    return matchesUnder(root, next) && next == nodes_.size();
}

bool TreeShape::matchesUnder(const Node* node, std::size_t& next) const {
    for (const Node* child : node->getChildren()) {
        if (next >= nodes_.size()) return false;
        const Entry& entry = nodes_[next];
        // Names lie end to end: "ab" then "c" are kept as "abc" with ends 2 and 3, so the second
        // spans 2 to 3.
        const uint32_t nameStart = nodes_[next - 1].nameEnd;
        ++next;
        if (entry.node != child || entry.children != child->getChildrenCount() ||
            std::string_view(names_).substr(nameStart, entry.nameEnd - nameStart) !=
                child->getName() ||
            !matchesUnder(child, next))
            return false;
    }
    return true;
}

}  // namespace eng::layout
