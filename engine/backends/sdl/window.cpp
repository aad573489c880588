#include "sdl/window.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/log.h"

namespace sdl {
namespace {

constexpr const char* kTag = "sdl";

// Room kept for the window's title bar and the desktop's panels.
constexpr float kFrameAllowance = 64;

bool isHeadlessDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

void setSurfaceAttributes(const eng::SurfaceAttributes& s) {
    // Used by the OpenGL renderers; the others ignore them.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, s.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, s.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, s.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, s.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, s.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, s.stencilBits);
}

}  // namespace

eng::Size fittedWindowSize(eng::Size design, eng::Size usable) {
    const float scale = std::min(
        {1.0f, usable.width / design.width, (usable.height - kFrameAllowance) / design.height});
    if (scale <= 0) return design;
    return {std::round(design.width * scale), std::round(design.height * scale)};
}

std::unique_ptr<Window> Window::open(eng::Size designSize, const eng::SurfaceAttributes& surface,
                                     std::string& error) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) {
        error = "SDL's video is not started";
        return nullptr;
    }
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (isHeadlessDriver(driver) && !(asked && std::strcmp(asked, driver) == 0)) {
        error = std::string("no display answers (SDL fell back to its \"") + driver +
                "\" driver; DISPLAY and WAYLAND_DISPLAY lead nowhere)";
        return nullptr;
    }

    SDL_Rect usable{0, 0, static_cast<int>(designSize.width),
                    static_cast<int>(designSize.height + kFrameAllowance)};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        eng::logf(eng::LogLevel::Warn, kTag, "screen size unknown (%s); opening at full size",
                  SDL_GetError());
    const eng::Size size =
        fittedWindowSize(designSize, {static_cast<float>(usable.w), static_cast<float>(usable.h)});

    setSurfaceAttributes(surface);
    // Smooth when the design area is scaled to the window.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Window* window = SDL_CreateWindow(
        "solvarn", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(size.width),
        static_cast<int>(size.height), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = std::string("the window could not be opened: ") + SDL_GetError();
        return nullptr;
    }
    // No vsync: presenting is part of the frame, which runs under the game's store lock, so
    // it must not wait for the screen; the frame loop keeps the pace by sleeping instead.
    // Drawing in software, the window's pixels need no GL context to reach the screen: one
    // would load the whole GL stack for nothing (about twice the game's memory).
    const char* renderDriver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (renderDriver && SDL_strcasecmp(renderDriver, "software") == 0)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) {
        eng::logf(eng::LogLevel::Info, kTag, "no hardware renderer (%s); drawing in software",
                  SDL_GetError());
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        error = std::string("no renderer for the window: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    eng::logf(eng::LogLevel::Info, kTag, "window %dx%d, renderer %s", static_cast<int>(size.width),
              static_cast<int>(size.height), info.name ? info.name : "?");
    return std::unique_ptr<Window>(new Window(window, renderer));
}

Window::Window(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {
    // SDL starts with text input on; the keyboard's IME runs only while a text field has focus.
    SDL_StopTextInput();
}

Window::~Window() {
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

eng::Size Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Window::setWindowTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

void Window::startTextInput() {
    SDL_StartTextInput();
}

void Window::stopTextInput() {
    SDL_StopTextInput();
}

}  // namespace sdl
