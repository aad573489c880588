#pragma once
#include <SDL.h>

#include "engine/director.h"

namespace sdl {

// What a window event means for the host around the engine.
enum class HostEvent {
    None,
    Exit,             // the window was closed
    EnterBackground,  // minimised or lost the focus
    EnterForeground,  // restored and focused again
};

// Whether the game is in the background: while the window is minimised or has lost the focus.
// Reports each change once, so a focus loss followed by minimising is one pause.
class Lifecycle {
public:
    HostEvent setFocused(bool focused);
    HostEvent setMinimised(bool minimised);
    bool inBackground() const { return background_; }

private:
    HostEvent update();
    bool focused_ = true;
    bool minimised_ = false;
    bool background_ = false;
};

// Turns SDL's events into the engine's: the left mouse button is the finger (down, moves
// while pressed, up; leaving the window while pressed cancels the touch), typed and composed
// text and backspace go to the text field with focus, and a resized window resizes the view.
class InputTranslator {
public:
    InputTranslator(eng::Director& director, SDL_Window* window)
        : director_(director), window_(window) {}

    // Hands the event to the Director (touches arrive there as window points, which its view
    // maps to design points) and says what it means for the host.
    HostEvent handle(const SDL_Event& event);
    bool isPressed() const { return pressed_; }

private:
    static constexpr int kFinger = 0;
    bool isOwnWindow(uint32_t windowId) const;
    bool insideWindow(int x, int y) const;
    void cancelPress();
    HostEvent windowEvent(const SDL_WindowEvent& event);

    eng::Director& director_;
    SDL_Window* window_;
    Lifecycle lifecycle_;
    bool pressed_ = false;
    bool composing_ = false;  // the IME holds uncommitted text; it handles backspace itself
};

}  // namespace sdl
