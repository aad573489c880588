#pragma once
#include <string>
#include <vector>

#include "toolkit/LayoutAnimation.h"

namespace kt {

// Node trees of one layout file, each with its timeline, kept for reuse: a tree nobody holds
// any more (off its parent, its root and timeline held only here) is handed out again with its
// timeline run on it anew, instead of a new one being built. Playing an animation sets all the
// timeline drives; what else the taker changes (texts, the root's place) it sets each time.
class LayoutPool {
public:
    explicit LayoutPool(std::string file) : file_(std::move(file)) {}

    KeptLayout take();

private:
    std::string file_;
    std::vector<KeptLayout> trees_;
};

}  // namespace kt
