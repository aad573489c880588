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
    bool isPlaying() const;
    int getCurrentFrame() const;
    eng::Timeline* get() const { return timeline_.get(); }

private:
    eng::RefPtr<eng::Timeline> timeline_;
};

}  // namespace kt
