#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "engine/application.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "headless/recording.h"

namespace eng {
class Node;
}

namespace eng::headless {

struct HeadlessOptions {
    std::string contentRoot;     // the game's assets/ folder ("" = the working directory)
    Size windowSize{720, 1280};  // window pixels; the design area is stretched over it
    int64_t startMicros = 1'700'000'000'000'000;  // Unix time the manual clock starts at
};

// Runs the engine without a window: its own Director with a recording renderer, audio and
// platform, and a manual clock installed as the engine clock for its lifetime (the clock
// before it comes back afterwards). Each frame the
// clock first moves on by one frame interval (outside the frame guard, so workers sleeping on
// the clock may take the game's lock), then the frame runs inside the guard.
class HeadlessApp {
public:
    explicit HeadlessApp(HeadlessOptions options = {});
    ~HeadlessApp();
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    Director& director() { return director_; }
    const Director& director() const { return director_; }
    ManualClock& clock() { return clock_; }
    RecordingRenderer& renderer() { return renderer_; }
    RecordingAudio& audio() { return audio_; }
    RecordingPlatform& platform() { return platform_; }
    const DrawList& lastDrawList() const { return renderer_.last(); }

    // Frames and input callbacks run inside this (the game holds its store lock there).
    using FrameGuard = std::function<void(const std::function<void()>& work)>;
    void setFrameGuard(FrameGuard guard) { guard_ = std::move(guard); }

    // The application delegate: launch() surfaces attributes and calls launch finished.
    void setDelegate(ApplicationDelegate* delegate) { delegate_ = delegate; }
    bool launch();
    void enterBackground();
    void enterForeground();

    // Runs whole frames of the Director's frame interval.
    void step(int frames = 1);
    // Runs as many frames as fit into the time, carrying the rest over to the next call.
    void advanceSeconds(double seconds);

    // A finger at a design point (sent through the window-to-design mapping).
    void press(Vec2 designPoint, int id = 0);
    void move(Vec2 designPoint, int id = 0);
    void release(Vec2 designPoint, int id = 0);
    void cancelTouches();
    // press then release at the same point, between two frames
    void tap(Vec2 designPoint, int id = 0);

    void textInput(const std::string& utf8);
    void textComposition(const std::string& utf8);
    void backspace();

    // The visible node drawn on top in the running scene, and the design-space centre of its
    // content rectangle. The name may be a path, "Ui_shop/Image_12_1/Button_1_0": each name is
    // looked up among the visible descendants of the node found before it.
    Node* findTopmostVisible(const std::string& path) const;
    std::optional<Vec2> centreOf(const std::string& path) const;
    // The first name of the path that finds no visible node; "" when the whole path is found.
    std::string firstMissingName(const std::string& path) const;
    // tap() at centreOf(path); false (and nothing tapped) when no such node is visible.
    bool tapNode(const std::string& path);

    SurfaceAttributes surface;  // what the delegate asked for at launch

private:
    struct PathLookup {
        Node* node;
        std::string missing;  // the first name not found
    };
    PathLookup lookUp(const std::string& path) const;
    void guarded(const std::function<void()>& work);
    void touch(TouchPhase phase, Vec2 designPoint, int id);

    ManualClock clock_;
    Clock* previousClock_;
    RecordingRenderer renderer_;
    RecordingAudio audio_;
    RecordingPlatform platform_;
    Director director_;
    ApplicationDelegate* delegate_ = nullptr;
    FrameGuard guard_;
    double owedMicros_ = 0;      // fraction of a microsecond the clock still owes
    double pendingSeconds_ = 0;  // less than a frame, carried to the next advanceSeconds
};

}  // namespace eng::headless
