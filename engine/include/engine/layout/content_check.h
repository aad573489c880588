#pragma once
#include <string>
#include <vector>

#include "engine/layout/timeline.h"
#include "engine/node.h"
#include "engine/ref.h"

namespace eng::layout {

// A layout built once to answer what the code looks up in it: the content tests check every
// node and animation name the game uses. Nested FileNodes count as part of the tree.
class LayoutContent {
public:
    explicit LayoutContent(const std::string& file);

    bool isLoaded() const { return root_ && timeline_; }
    Node* root() const { return root_.get(); }
    // A name anywhere in the tree, or a path of names (see findNode).
    bool hasNode(const std::string& path) const { return findNode(path) != nullptr; }
    Node* findNode(const std::string& path) const;
    bool hasAnimation(const std::string& animation) const;
    std::vector<std::string> animationNames() const;
    // The frame range of an animation; null when it does not exist.
    const Animation* findAnimation(const std::string& animation) const;

private:
    RefPtr<Node> root_;
    RefPtr<Timeline> timeline_;
};

}  // namespace eng::layout
