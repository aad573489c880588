/*
 * Searches a node tree depth first, with the test for tag or name passed in as a predicate.
 */
#include "toolkit/findChild.h"

namespace kt {
namespace {

template <class Matches>
eng::Node* search(eng::Node* node, const Matches& matches) {
    if (node == nullptr) return nullptr;
    if (matches(*node)) return node;
    const auto& children = node->getChildren();
    // If the last two children both match, the last is returned; even a match deep inside it comes
    // before its earlier sibling.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (eng::Node* found = search(*child, matches)) return found;
    }
    return nullptr;
}

}  // namespace

eng::Node* findChild(eng::Node* node, int tag) {
    return search(node, [tag](const eng::Node& n) { return n.getTag() == tag; });
}

eng::Node* findChild(eng::Node* node, std::string_view name) {
    return search(node, [name](const eng::Node& n) { return n.getName() == name; });
}

}  // namespace kt
