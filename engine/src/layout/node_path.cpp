/*
 * Resolves a slash-separated path, taking for each segment the first depth-first match at any
 * depth under the previous one, without going back to try another match.
 */
#include <string_view>

#include "engine/layout/layout_loader.h"

namespace eng::layout {
namespace {

Node* findUnder(Node* node, std::string_view name) {
    for (Node* child : node->getChildren()) {
        if (child->getName() == name) return child;
        if (Node* found = findUnder(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

Node* findNode(Node* root, const std::string& path) {
    Node* node = root;
    size_t start = 0;
    while (node && start < path.size()) {
        const size_t slash = path.find('/', start);
        const size_t end = slash == std::string::npos ? path.size() : slash;
        node = end > start ? findUnder(node, std::string_view(path).substr(start, end - start))
                           : nullptr;
        start = end + 1;
    }
    // For "a/" the loop ends before the empty last segment, so it is refused here; an empty path
    // gives the root.
    if (node && !path.empty() && path.back() == '/') return nullptr;
    return node;
}

}  // namespace eng::layout
