/*
 * Drives a Director by hand: the caller moves time on with step() or advanceSeconds() and sends
 * touches, text and life-cycle events between frames. Frames, input and the delegate's launch,
 * background and foreground calls pass through guarded(), so an installed guard surrounds them.
 * Two remainders, pendingSeconds_ and owedMicros_, carry unused time from call to call and keep
 * long runs from drifting. Taps by name search the visible scene tree for a node and then send an
 * ordinary press and release at its centre. A delegate has to be set before launch(), which
 * otherwise returns false.
 */
#include "headless/headless_app.h"

#include <algorithm>
#include <cmath>

#include "engine/node.h"
#include "engine/scene.h"

namespace eng::headless {
namespace {

// Top-most first: the reverse of drawing order, through visible nodes only.
Node* topmostVisible(Node* node, const std::string& name) {
    // A hidden node hides its whole subtree, so nothing below it is searched.
    if (!node->isVisible()) return nullptr;
    const auto& children = node->getChildren();
    std::size_t i = children.size();
    // Relies on children being sorted by z order. With orders -1, 0 and 2 this loop tries 2 and 0,
    // then the node itself is compared, and the last loop goes on from the same i to try -1, which
    // is drawn behind its parent.
    for (; i > 0 && children[i - 1]->getLocalZOrder() >= 0; --i)
        if (Node* found = topmostVisible(children[i - 1], name)) return found;
    if (node->getName() == name) return node;
    for (; i > 0; --i)
        if (Node* found = topmostVisible(children[i - 1], name)) return found;
    return nullptr;
}

// The same among the descendants alone: a path's next name is never the node before it.
Node* topmostVisibleBelow(Node* node, const std::string& name) {
    if (!node->isVisible()) return nullptr;
    const auto& children = node->getChildren();
    for (std::size_t i = children.size(); i > 0; --i)
        if (Node* found = topmostVisible(children[i - 1], name)) return found;
    return nullptr;
}

}  // namespace

// The Director gets plain pointers to the renderer, audio and platform. They are declared before
// director_ in the class, so they are destroyed after it.
HeadlessApp::HeadlessApp(HeadlessOptions options)
    : clock_(options.startMicros), previousClock_(&eng::clock()), director_(options.contentRoot) {
    setClock(&clock_);
    director_.setRenderer(&renderer_);
    director_.setAudio(&audio_);
    director_.setPlatform(&platform_);
    director_.onWindowResized(options.windowSize);
}

HeadlessApp::~HeadlessApp() {
    setClock(nullptr);
}

// The guard has to call work itself; if it returns without doing so, the frame or event is lost.
void HeadlessApp::guarded(const std::function<void()>& work) {
    if (guard_) {
        guard_(work);
    } else {
        work();
    }
}

bool HeadlessApp::launch() {
    if (!delegate_) return false;
    delegate_->initSurfaceAttributes(surface);
    bool launched = false;
    guarded([&] { launched = delegate_->applicationDidFinishLaunching(); });
    return launched;
}

void HeadlessApp::enterBackground() {
    if (delegate_) guarded([&] { delegate_->applicationDidEnterBackground(); });
}

void HeadlessApp::enterForeground() {
    if (delegate_) guarded([&] { delegate_->applicationWillEnterForeground(); });
}

void HeadlessApp::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Read again for each frame, so a frame that changes the interval affects the next one.
        const double interval = director_.getAnimationInterval();
        // Whole microseconds on the clock; the fractions add up, so 60 frames are 1 s exactly.
        owedMicros_ += interval * 1e6;
        // At 1/60 s a frame is 16666.67 microseconds, so the clock moves by 16666, 16667 and
        // 16667, which is 50000 for three frames. The small addition keeps a sum that rounding
        // left just under a whole number from losing a microsecond.
        const double whole = std::floor(owedMicros_ + 1e-6);
        owedMicros_ -= whole;
        clock_.advance(std::chrono::microseconds(static_cast<int64_t>(whole)));
        guarded([&] { director_.mainLoopStep(static_cast<float>(interval)); });
    }
}

void HeadlessApp::advanceSeconds(double seconds) {
    pendingSeconds_ += seconds;
    const double interval = director_.getAnimationInterval();
    // At 1/60 s, 0.02 s gives 1.2 frames: one runs and about 0.0033 s is carried over. The 1e-9
    // counts a frame that rounding left a hair short, and the max() below then stops the rest from
    // going negative.
    const int frames = static_cast<int>(std::floor(pendingSeconds_ / interval + 1e-9));
    pendingSeconds_ = std::max(0.0, pendingSeconds_ - frames * interval);
    step(frames);
}

void HeadlessApp::touch(TouchPhase phase, Vec2 designPoint, int id) {
    const View* view = director_.getView();
    // While the Director has no view, a temporary one of the frame's size does the mapping.
    const Vec2 window = view ? view->designToWindow(designPoint)
                             : View("", director_.getFrameSize()).designToWindow(designPoint);
    guarded([&] { director_.onTouch(phase, id, window); });
}

void HeadlessApp::press(Vec2 designPoint, int id) {
    touch(TouchPhase::Began, designPoint, id);
}
void HeadlessApp::move(Vec2 designPoint, int id) {
    touch(TouchPhase::Moved, designPoint, id);
}
void HeadlessApp::release(Vec2 designPoint, int id) {
    touch(TouchPhase::Ended, designPoint, id);
}

void HeadlessApp::cancelTouches() {
    guarded([&] { director_.onTouchesCancelled(); });
}

void HeadlessApp::tap(Vec2 designPoint, int id) {
    press(designPoint, id);
    release(designPoint, id);
}

void HeadlessApp::textInput(const std::string& utf8) {
    guarded([&] { director_.onTextInput(utf8); });
}

void HeadlessApp::textComposition(const std::string& utf8) {
    guarded([&] { director_.onTextComposition(utf8); });
}

void HeadlessApp::backspace() {
    guarded([&] { director_.onBackspace(); });
}

// For "Ui_shop/Button_1" the first name may match the scene itself or any visible node in it, and
// the second is searched from index 8, below that match only. There is no going back: if the
// topmost "Ui_shop" lacks the button, the lookup fails even when another "Ui_shop" has it. Without
// a running scene the first name is reported missing.
HeadlessApp::PathLookup HeadlessApp::lookUp(const std::string& path) const {
    Node* node = director_.getRunningScene();
    for (std::size_t start = 0;;) {
        // find() gives npos at the last name, and min() turns that into the end of the path.
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, end - start);
        if (node) node = start == 0 ? topmostVisible(node, name) : topmostVisibleBelow(node, name);
        if (!node) return {nullptr, name};
        if (end == path.size()) return {node, ""};
        start = end + 1;
    }
}

Node* HeadlessApp::findTopmostVisible(const std::string& path) const {
    return lookUp(path).node;
}

std::string HeadlessApp::firstMissingName(const std::string& path) const {
    return lookUp(path).missing;
}

std::optional<Vec2> HeadlessApp::centreOf(const std::string& path) const {
    const Node* node = findTopmostVisible(path);
    if (!node) return std::nullopt;
    const Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

bool HeadlessApp::tapNode(const std::string& path) {
    const auto centre = centreOf(path);
    if (!centre) return false;
    // Only the point is passed on, so true means that a tap was sent, not that this node received
    // it.
    tap(*centre);
    return true;
}

}  // namespace eng::headless
