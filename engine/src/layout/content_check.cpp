/*
 * Loads a layout and its timeline to answer which nodes and animations it has. If the layout
 * cannot be built, the answers are null, false or empty.
 */
#include "engine/layout/content_check.h"

#include "engine/layout/layout_loader.h"

namespace eng::layout {

LayoutContent::LayoutContent(const std::string& file)
    : root_(createNode(file)), timeline_(root_ ? createTimeline(file) : nullptr) {}

Node* LayoutContent::findNode(const std::string& path) const {
    return root_ ? layout::findNode(root_.get(), path) : nullptr;
}

bool LayoutContent::hasAnimation(const std::string& animation) const {
    return findAnimation(animation) != nullptr;
}

std::vector<std::string> LayoutContent::animationNames() const {
    return timeline_ ? timeline_->getAnimationNames() : std::vector<std::string>{};
}

const Animation* LayoutContent::findAnimation(const std::string& animation) const {
    return timeline_ ? timeline_->findAnimation(animation) : nullptr;
}

}  // namespace eng::layout
