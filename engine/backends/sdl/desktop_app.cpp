#include "sdl/desktop_app.h"

#include <algorithm>
#include <chrono>

#include "engine/clock.h"

namespace sdl {
namespace {

// A frame after a long stall (a dragged window, a debugger) moves the game on by this much at
// most, so timers do not leap.
constexpr double kLongestStepSeconds = 0.1;

}  // namespace

DesktopApp::DesktopApp(std::string contentRoot)
    : contentRoot_(std::move(contentRoot)),
      libraries_(SDL_INIT_VIDEO | SDL_INIT_EVENTS),
      fonts_(contentRoot_),
      measurer_(fonts_),
      director_(contentRoot_) {}

DesktopApp::~DesktopApp() {
    // The Director (destroyed first) must not call back into the backend while it goes.
    director_.setRenderer(nullptr);
    director_.setPlatform(nullptr);
    director_.setAudio(nullptr);
    director_.setTextMeasurer(nullptr);
}

void DesktopApp::guarded(const std::function<void()>& work) {
    if (guard_) {
        guard_(work);
    } else {
        work();
    }
}

bool DesktopApp::open(eng::ApplicationDelegate& delegate, std::string& error) {
    if (!libraries_.ok()) {
        error = "no display (" + libraries_.error() + ")";
        return false;
    }
    eng::SurfaceAttributes surface;
    delegate.initSurfaceAttributes(surface);
    window_ = Window::open(director_.getDesignSize(), surface, error);
    if (!window_) return false;

    renderer_ = std::make_unique<Renderer>(window_->renderer(), contentRoot_, fonts_);
    audio_ = std::make_unique<Audio>(contentRoot_, effectFiles_);
    input_ = std::make_unique<InputTranslator>(director_, window_->window());
    director_.setRenderer(renderer_.get());
    director_.setPlatform(window_.get());
    director_.setAudio(audio_.get());
    director_.setTextMeasurer(&measurer_);
    delegate_ = &delegate;
    return true;
}

bool DesktopApp::launch() {
    if (!delegate_) return false;
    bool launched = false;
    guarded([&] {
        launched = delegate_->applicationDidFinishLaunching();
        // The delegate made the view; it spans the window as it is now.
        director_.onWindowResized(window_->size());
    });
    return launched;
}

void DesktopApp::hostEvent(HostEvent event) {
    switch (event) {
        case HostEvent::None:
            return;
        case HostEvent::Exit:
            if (exiting_) return;
            exiting_ = true;
            if (host_.exit) host_.exit();
            // Ends the engine even when the host's exit did not get to it.
            guarded([&] { director_.end(); });
            return;
        case HostEvent::EnterBackground:
            if (host_.pause) host_.pause();
            guarded([&] { delegate_->applicationDidEnterBackground(); });
            return;
        case HostEvent::EnterForeground:
            if (host_.resume) host_.resume();
            guarded([&] { delegate_->applicationWillEnterForeground(); });
            return;
    }
}

void DesktopApp::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
            renderer_->forgetTextures();
            continue;
        }
        HostEvent meaning = HostEvent::None;
        guarded([&] { meaning = input_->handle(event); });
        hostEvent(meaning);
    }
}

void DesktopApp::run() {
    if (!window_) return;
    eng::Clock& clock = eng::clock();
    int64_t last = clock.nowMicros();
    int64_t next = last;
    while (!director_.isEnded()) {
        pumpEvents();
        const int64_t now = clock.nowMicros();
        const double dt = std::min((now - last) / 1e6, kLongestStepSeconds);
        last = now;
        guarded([&] {
            renderer_->setDesignSize(director_.getDesignSize());
            director_.mainLoopStep(static_cast<float>(dt));
        });

        const auto interval = static_cast<int64_t>(director_.getAnimationInterval() * 1e6);
        next += interval;
        const int64_t after = clock.nowMicros();
        if (next < after - interval) next = after;  // fell behind: go on from now, no rush
        if (next > after) clock.sleepFor(std::chrono::microseconds(next - after));
    }
}

}  // namespace sdl
