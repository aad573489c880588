#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/application.h"
#include "engine/director.h"
#include "sdl/audio.h"
#include "sdl/fonts.h"
#include "sdl/input.h"
#include "sdl/libraries.h"
#include "sdl/renderer.h"
#include "sdl/text_measurer.h"
#include "sdl/window.h"

namespace sdl {

// The engine in a desktop window: its Director with the SDL renderer, text measurer, audio
// and window, a frame loop on the engine clock at the Director's frame interval, and the
// window's events turned into touches, text input and the host's lifecycle calls.
class DesktopApp {
public:
    explicit DesktopApp(std::string contentRoot);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    eng::Director& director() { return director_; }
    // Null until open() succeeded.
    Window* window() const { return window_.get(); }

    // Frames and input callbacks run inside this (the game holds its store lock there);
    // sleeping between frames does not.
    using FrameGuard = std::function<void(const std::function<void()>& work)>;
    void setFrameGuard(FrameGuard guard) { guard_ = std::move(guard); }

    // What the host does when the window closes, or the game goes to the background and
    // comes back (the phone's activity calls here). Called outside the frame guard.
    struct HostCalls {
        std::function<void()> exit;
        std::function<void()> pause;
        std::function<void()> resume;
    };
    void setHostCalls(HostCalls calls) { host_ = std::move(calls); }

    // The file of each sound effect the host plays, by number; set before open().
    void setEffectFiles(std::vector<std::string> files) { effectFiles_ = std::move(files); }

    // Opens the window with the delegate's surface. False, with `error` saying why, when
    // there is no display.
    bool open(eng::ApplicationDelegate& delegate, std::string& error);
    // Tells the delegate that launching has finished; false when it failed.
    bool launch();
    // Runs frames until the engine ends (after the window was closed, the host's exit).
    void run();

private:
    void guarded(const std::function<void()>& work);
    // Hands the waiting events to the engine and the host.
    void pumpEvents();
    void hostEvent(HostEvent event);

    std::string contentRoot_;
    Libraries libraries_;
    std::unique_ptr<Window> window_;
    FontCache fonts_;
    TextMeasurer measurer_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<InputTranslator> input_;
    eng::ApplicationDelegate* delegate_ = nullptr;
    FrameGuard guard_;
    HostCalls host_;
    std::vector<std::string> effectFiles_;
    bool exiting_ = false;
    eng::Director director_;  // last: it goes first, while the backend it draws with still lives
};

}  // namespace sdl
