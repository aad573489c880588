#pragma once
#include <memory>
#include <string>

#include <SDL.h>

#include "engine/application.h"
#include "engine/geometry.h"
#include "engine/platform.h"

namespace sdl {

// The game's window and its renderer, and the window side the core talks to (title, text
// input). Opens scaled down to fit the screen and stays resizable.
class Window final : public eng::Platform {
public:
    // Null, with `error` saying why, when there is no display to open a window on. SDL falls
    // back to its offscreen driver by itself when no display answers; that counts as no
    // display unless SDL_VIDEODRIVER asked for it (as the tests do).
    static std::unique_ptr<Window> open(eng::Size designSize, const eng::SurfaceAttributes& surface,
                                        std::string& error);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // The window's size in the units of its mouse coordinates.
    eng::Size size() const;

    void setWindowTitle(const std::string& title) override;
    void startTextInput() override;
    void stopTextInput() override;

private:
    Window(SDL_Window* window, SDL_Renderer* renderer);
    SDL_Window* window_;
    SDL_Renderer* renderer_;
};

// The window size that shows the design area as large as the usable screen allows, never
// larger than the design itself, with the design's proportions.
eng::Size fittedWindowSize(eng::Size designSize, eng::Size usableScreen);

}  // namespace sdl
