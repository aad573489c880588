/*
 * Hands out layout trees, building another only when none of the kept ones is spent.
 */
#include "toolkit/LayoutPool.h"

#include "toolkit/NodePool.h"

namespace kt {
namespace {

bool treeIsSpent(const KeptLayout& tree) {
    const eng::Timeline* timeline = tree.timeline.get();
    // A taker may let go of the node and still hold the timeline, so both counts matter.
    return isSpent(*tree.node) && (!timeline || timeline->getReferenceCount() == 1);
}

}  // namespace

KeptLayout LayoutPool::take() {
    for (const KeptLayout& tree : trees_) {
        if (!treeIsSpent(tree)) continue;
        tree.timeline.runOn(tree.node.get());
        return tree;
    }
    KeptLayout tree;
    tree.node = loadLayoutNode(file_);
    tree.timeline = LayoutAnimation(file_, tree.node.get());
    trees_.push_back(tree);
    return tree;
}

}  // namespace kt
