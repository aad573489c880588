/*
 * Loads a layout's nodes and timeline and forwards playback calls, each of which does nothing when
 * the timeline is null.
 */
#include "toolkit/LayoutAnimation.h"

#include "engine/layout/layout_loader.h"

namespace kt {

eng::RefPtr<eng::Node> loadLayoutNode(const std::string& file) {
    if (eng::Node* node = eng::layout::createNode(file)) return node;
    return eng::Node::create();
}

LayoutAnimation::LayoutAnimation(const std::string& file, eng::Node* target)
    : timeline_(eng::layout::createTimeline(file)) {
    runOn(target);
}

bool LayoutAnimation::hasAnimation(const std::string& animation) const {
    return timeline_ && timeline_->hasAnimation(animation);
}

void LayoutAnimation::runOn(eng::Node* node) const {
    // play() does not attach the timeline to a node, so once the node's actions have been stopped
    // this has to run again first.
    if (timeline_ && node) node->runAction(timeline_.get());
}

void LayoutAnimation::play(const std::string& animation, bool loop) const {
    if (timeline_) timeline_->play(animation, loop);
}

void LayoutAnimation::pause() const {
    if (timeline_) timeline_->pause();
}

void LayoutAnimation::resume() const {
    if (timeline_) timeline_->resume();
}

void LayoutAnimation::gotoFrameAndPause(int frame) const {
    if (timeline_) timeline_->gotoFrameAndPause(frame);
}

}  // namespace kt
