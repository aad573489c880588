#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/node.h"

namespace eng::layout {

// What a track path's look-up under a root depends on: the root's descendants in depth-first
// order, each with its number of children and its name. A tree that matches the shape taken
// earlier gives every path the very node it gave then (the same address at the same place), so
// whatever was found in it by path still stands.
class TreeShape {
public:
    void take(const Node* root);
    bool matches(const Node* root) const;
    void clear() {
        nodes_.clear();
        names_.clear();
    }

private:
    struct Entry {
        const Node* node;
        uint32_t children;
        uint32_t nameEnd;  // in names_
    };
    void takeUnder(const Node* node);
    bool matchesUnder(const Node* node, std::size_t& next) const;

    std::vector<Entry> nodes_;  // the root first
    std::string names_;         // the descendants' names, one after another
};

}  // namespace eng::layout
