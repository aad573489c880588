#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/layout/layout_file.h"
#include "engine/layout/tree_shape.h"
#include "engine/ref.h"

namespace eng {

class Sprite;
namespace ui {
class ImageView;
}

// The animations of a layout file, run as an action on a node tree built from that file
// (node->runAction(timeline)); the key frames drive the nodes the tracks name, found under
// the target when the timeline starts on it. Like every action it only advances while its
// target runs in the running scene; it never finishes by itself, so it stays on the node
// until stopped.
//
// Frames advance at the file's frame rate (60 a second) times the speed. An animation played
// once stops on its last frame and then reports not playing; a looping one wraps from its last
// frame back to its first. play, gotoFrameAndPause and gotoFrameAndPlay show their frame at
// once.
class Timeline : public Action {
public:
    // Null for a null file.
    static Timeline* create(std::shared_ptr<const layout::LayoutFile> file);

    // Plays a named animation from its first frame; false (and a log line) for an unknown name.
    bool play(const std::string& animation, bool loop);
    void pause();
    // Goes on from where it was paused; nothing once a played-once range has ended.
    void resume();
    bool isPlaying() const { return playing_; }
    void gotoFrameAndPause(int frame);
    // Plays from `frame` to the timeline's last frame (wrapping to frame 0 when looping).
    void gotoFrameAndPlay(int frame, bool loop = false);

    int getCurrentFrame() const { return current_; }
    int getStartFrame() const { return start_; }  // of the range being played
    int getEndFrame() const { return end_; }
    int getDuration() const;  // the timeline's last frame
    bool hasAnimation(const std::string& animation) const { return findAnimation(animation); }
    // The named frame range; null when the file has none of that name.
    const layout::Animation* findAnimation(const std::string& animation) const;
    std::vector<std::string> getAnimationNames() const;
    const std::string& getFileName() const;

    // While its nodes are hidden, the frames go on but the steps set nothing on the nodes;
    // seen again, it sets at once the frame a step passed over.
    void setUnseen(bool unseen);

    void setTimeSpeed(float speed) { speed_ = speed > 0 ? speed : 0; }
    float getTimeSpeed() const { return static_cast<float>(speed_); }

    // Called when playback reaches the last frame of its range (each time round when looping).
    void setLastFrameCallFunc(std::function<void()> callback) {
        onLastFrame_ = std::move(callback);
    }
    // Called for each frame event the playback enters, with its name and frame.
    void setFrameEventCallFunc(std::function<void(const std::string& event, int frame)> callback) {
        onFrameEvent_ = std::move(callback);
    }

    // Action
    Timeline* clone() const override;    // the same file, fresh state
    Timeline* reverse() const override;  // null: a timeline has no reverse
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

    bool init(std::shared_ptr<const layout::LayoutFile> file);

private:
    // What a frame reads of a track and the node it drives; the sample is set on the node every
    // frame, over what game code may have changed.
    struct Binding {
        Node* node;             // the target itself, or one of its descendants (held in holders_)
        uint8_t shown[3] = {};  // opacity, colour or visibility as made from the sample
        layout::TrackMotion motion;
    };
    // The track of the binding of the same index, and where it was last read: it is read again
    // only when the frame leaves the frames its cursor holds.
    struct Source {
        const layout::Track* track;
        layout::TrackCursor cursor;
    };
    struct ShownImage {  // of an Image binding, so a held picture is not set again every frame
        std::string name;
        const layout::ImageRef* key = nullptr;  // the key it was last compared to
        // The bound node as what can show a picture, found once when bound; neither for a node
        // of another kind, which a picture track leaves alone.
        Sprite* sprite = nullptr;
        ui::ImageView* view = nullptr;
    };

    void bind();
    void holdBoundNodes();
    void setPlaying(bool playing);
    void startRange(int start, int end, int first, bool loop);
    void enterFrame(int frame) {  // shows it and fires what it carries
        current_ = frame;
        if (onFrameEvent_) fireFrameEvents(frame);
    }
    void fireFrameEvents(int frame);
    void enterFrames(long frames);  // a step's frames, with what they fire, then show
    // A step's whole frames out of the frame time it reached, the fraction kept for the next.
    void advance(double time, long frames) {
        frameTime_ = std::max(0.0, time - static_cast<double>(frames));
        // Most steps move at most one frame, short of the range's end, with no event to fire.
        if (frames == 0 || (frames == 1 && current_ + 1 < end_ && !onFrameEvent_)) {
            current_ += static_cast<int>(frames);
            return show();
        }
        enterFrames(frames);
    }
    void advanceFloored(double time, double reached);
    // The step's frame: set on the nodes, or owed to them while unseen.
    void show() {
        if (unseen_) {
            owed_ = true;
        } else {
            apply();
        }
    }
    void apply();
    template <bool kHeld>
    void setBindings();
    static void showImage(const ShownImage& shown, const layout::ImageRef& image);

    // What a step and its apply read come first, together (a few cache lines, not the whole
    // object).
    double frameTime_ = 0;  // fraction of a frame carried between steps
    // The speed and the file's frame rate, kept as the doubles a step multiplies (both exact).
    double speed_ = 1;
    double fps_ = 60;
    int start_ = 0, end_ = 0, current_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    bool positioned_ = false;  // play or goto has run: there is a frame to show
    bool unseen_ = false;
    bool owed_ = false;  // a step while unseen set nothing
    // The frames every binding's cursor holds: within them no track is read, a binding only
    // interpolates again when it moves, and no picture changes. Made anew whenever a cursor is;
    // emptied when the pictures must be compared again.
    layout::FrameSpan sampled_;
    std::function<void(const std::string&, int)> onFrameEvent_;  // a step asks whether it is set
    // Grouped by property, in the order of the properties; within a group, in the order of the
    // tracks. Group p ends at groupEnds_[p] (made with the bindings; a timeline is never copied).
    std::vector<Binding> bindings_;
    Binding* groupEnds_[layout::kPropertyCount] = {};
    std::vector<Source> sources_;
    std::vector<ShownImage> shownImages_;  // one an Image binding, in their order
    std::function<void()> onLastFrame_;
    unsigned generation_ = 0;  // counts play and goto calls, which callbacks may make
    std::shared_ptr<const layout::LayoutFile> file_;
    std::vector<RefPtr<Node>> holders_;  // the bound descendants, while running
    // The target's tree as the bindings were found in: run again on a tree that matches it,
    // the timeline keeps them. Empty when a track found no node (the warning is given again).
    layout::TreeShape boundShape_;
};

}  // namespace eng
