#pragma once
#include <cstddef>
#include <vector>

#include "engine/node.h"
#include "engine/ref.h"

namespace kt {

// Every user has let go of the node: it has no parent and only its pool holds it.
inline bool isSpent(const eng::Node& node) {
    return !node.getParent() && node.getReferenceCount() == 1;
}

// Nodes of one kind kept for reuse, so that making an entity during play builds nothing. A
// node all of whose users have let go of it (it has no parent and only the pool holds it) is
// handed out again; whoever takes it puts it back in the state of a new one.
template <class T>
class NodePool {
public:
    // A spent node, renewed by renew(node), or else a new one from make(), kept for later.
    // Either way the caller gets one autoreleased reference, as from a factory.
    template <class Make, class Renew>
    T* take(Make make, Renew renew) {
        if (T* spent = takeSpent()) {
            renew(*spent);
            return spent;
        }
        T* made = make();
        if (made) nodes_.emplace_back(made);
        return made;
    }

private:
    // The search goes on from where the last one was found: the oldest nodes are the first
    // to be spent.
    T* takeSpent() {
        for (std::size_t tried = 0; tried < nodes_.size(); ++tried) {
            if (next_ >= nodes_.size()) next_ = 0;
            T* node = nodes_[next_++].get();
            if (!isSpent(*node)) continue;
            node->retain();
            node->autorelease();
            return node;
        }
        return nullptr;
    }

    std::vector<eng::RefPtr<T>> nodes_;
    std::size_t next_ = 0;
};

// take() through a pool that may be missing: without one every node is new.
template <class T, class Make, class Renew>
T* takeFrom(NodePool<T>* pool, Make make, Renew renew) {
    return pool ? pool->take(make, renew) : make();
}

}  // namespace kt
