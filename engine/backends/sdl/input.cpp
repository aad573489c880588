/*
 * Translates SDL events into calls on the Director and returns what each one means for the host.
 * InputTranslator::handle sorts events by type and passes window events on to windowEvent, where
 * focus and minimising go through Lifecycle to become background or foreground changes. pressed_
 * ties the mouse events together: moves and releases reach the Director only while a press is
 * live, and cancelPress ends one early.
 */
#include "sdl/input.h"

namespace sdl {

HostEvent Lifecycle::setFocused(bool focused) {
    focused_ = focused;
    return update();
}

HostEvent Lifecycle::setMinimised(bool minimised) {
    minimised_ = minimised;
    return update();
}

HostEvent Lifecycle::update() {
    const bool background = !focused_ || minimised_;
    // Coming back takes both conditions: after a focus loss and a minimise, restoring alone still
    // leaves focused_ false and returns None, and the focus gain that follows returns
    // EnterForeground.
    if (background == background_) return HostEvent::None;
    background_ = background;
    return background ? HostEvent::EnterBackground : HostEvent::EnterForeground;
}

bool InputTranslator::isOwnWindow(uint32_t windowId) const {
    return windowId == SDL_GetWindowID(window_);
}

bool InputTranslator::insideWindow(int x, int y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // The far edges are outside: in a window 800 wide, x = 799 is inside and x = 800 is not.
    return x >= 0 && y >= 0 && x < w && y < h;
}

void InputTranslator::cancelPress() {
    // Several events can end the same press, such as a leave followed by a focus loss; only the
    // first one reaches the Director.
    if (!pressed_) return;
    pressed_ = false;
    director_.onTouchesCancelled();
}

HostEvent InputTranslator::windowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            director_.onWindowResized(
                {static_cast<float>(event.data1), static_cast<float>(event.data2)});
            return HostEvent::None;
        case SDL_WINDOWEVENT_LEAVE:
            cancelPress();
            return HostEvent::None;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The touch is cancelled before the background event is returned, so the Director
            // hears of it before the host pauses.
            cancelPress();
            return lifecycle_.setFocused(false);
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            return lifecycle_.setFocused(true);
        // Hidden and shown are left out: windows pass through them while they open.
        case SDL_WINDOWEVENT_MINIMIZED:
            cancelPress();
            return lifecycle_.setMinimised(true);
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            return lifecycle_.setMinimised(false);
        default:
            return HostEvent::None;
    }
}

HostEvent InputTranslator::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            cancelPress();
            return HostEvent::Exit;
        case SDL_WINDOWEVENT:
            return isOwnWindow(event.window.windowID) ? windowEvent(event.window) : HostEvent::None;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT || !isOwnWindow(event.button.windowID))
                return HostEvent::None;
            pressed_ = true;
            director_.onTouch(
                eng::TouchPhase::Began, kFinger,
                {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            return HostEvent::None;
        case SDL_MOUSEMOTION:
            // After a cancel the button may still be held; its moves are ignored until a new
            // press, even if the mouse comes back inside.
            if (!pressed_) return HostEvent::None;
            // SDL keeps reporting a held mouse outside the window; that is the finger leaving.
            if (!insideWindow(event.motion.x, event.motion.y)) {
                cancelPress();
                return HostEvent::None;
            }
            director_.onTouch(
                eng::TouchPhase::Moved, kFinger,
                {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
            return HostEvent::None;
        case SDL_MOUSEBUTTONUP:
            // A release after a cancel is dropped, since the Director has already been told that
            // touch is over. No window check is needed: pressed_ is set only by a press in our own
            // window.
            if (event.button.button != SDL_BUTTON_LEFT || !pressed_) return HostEvent::None;
            pressed_ = false;
            director_.onTouch(
                eng::TouchPhase::Ended, kFinger,
                {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            return HostEvent::None;
        case SDL_TEXTINPUT:
            // Committed text ends the composition, so backspace goes to the text field again.
            composing_ = false;
            director_.onTextInput(event.text.text);
            return HostEvent::None;
        case SDL_TEXTEDITING:
            // An empty composition means the IME has dropped its text.
            composing_ = event.edit.text[0] != '\0';
            director_.onTextComposition(event.edit.text);
            return HostEvent::None;
        case SDL_KEYDOWN:
            // Key repeats are not filtered out, so holding backspace keeps deleting.
            if (event.key.keysym.sym == SDLK_BACKSPACE && SDL_IsTextInputActive() && !composing_)
                director_.onBackspace();
            return HostEvent::None;
        case SDL_RENDER_DEVICE_RESET:
            return HostEvent::None;
        default:
            return HostEvent::None;
    }
}

}  // namespace sdl
