#pragma once
#include <string>

#include "engine/layout/timeline.h"
#include "engine/node.h"
#include "engine/ref.h"

namespace kt {

// The node tree of a layout file; an empty node when the file cannot be loaded (the loader
// has written the reason to the log), so the entity that shows it still works.
eng::RefPtr<eng::Node> loadLayoutNode(const std::string& file);

// The timeline of a layout file, running on a node. Every call takes a timeline that could not
// be loaded: it counts as played out (not playing, past every frame), so nobody waits for it.
class LayoutAnimation {
public:
    static constexpr int PLAYED_OUT = 1 << 30;

    LayoutAnimation() = default;
    // Loads the timeline of `file` and runs it on `target` (a tree built from that file).
    LayoutAnimation(const std::string& file, eng::Node* target);

    bool isLoaded() const { return timeline_ != nullptr; }
    bool hasAnimation(const std::string& animation) const;
    // Runs the timeline on node (again, after the node's actions were stopped).
    void runOn(eng::Node* node) const;

    void play(const std::string& animation, bool loop) const;
    void pause() const;
    void resume() const;
    void gotoFrameAndPause(int frame) const;
    // Read every frame by every entity that waits for its animation: kept inline.
    bool isPlaying() const { return timeline_ && timeline_->isPlaying(); }
    int getCurrentFrame() const { return timeline_ ? timeline_->getCurrentFrame() : PLAYED_OUT; }
    eng::Timeline* get() const { return timeline_.get(); }

private:
    eng::RefPtr<eng::Timeline> timeline_;
};

// A layout's node tree and its timeline, kept by an entity that shows them again on its later
// lives instead of building them anew. Playing an animation sets everything the timeline
// drives, so a kept tree plays as a new one.
struct KeptLayout {
    eng::RefPtr<eng::Node> node;
    LayoutAnimation timeline;

    // Adds the tree under parent (z-order 0, name), built from the file named by file() the
    // first time, and runs its timeline on it; playing is the caller's.
    template <class FileName>
    void addTo(eng::Node* parent, const std::string& name, FileName file) {
        if (node) {
            parent->addChild(node.get(), 0, name);
            timeline.runOn(node.get());
            return;
        }
        const std::string built = file();
        node = loadLayoutNode(built);
        parent->addChild(node.get(), 0, name);
        timeline = LayoutAnimation(built, node.get());
    }
};

}  // namespace kt
