#pragma once
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/color.h"
#include "engine/draw_list.h"
#include "sdl/fonts.h"
#include "sdl/libraries.h"
#include "sdl/renderer.h"

// The suite runs without a display: SDL's offscreen video driver, the dummy audio driver and
// the software renderer (set before SDL starts).

// A content folder of its own under the test's temporary folder, with pictures made on the
// spot. SOLVARN_KEEP_TEST_CONTENT=1 keeps it afterwards, to look at the pictures drawn there.
class TempContent {
public:
    TempContent();
    ~TempContent();
    const std::string& root() const { return root_; }
    // A PNG of w x h pixels, each coloured by pixel(x, y) (origin top-left).
    void writePng(const std::string& name, int w, int h,
                  const std::function<eng::Color4B(int x, int y)>& pixel) const;
    void writeText(const std::string& name, const std::string& text) const;

private:
    std::string root_;
};

// 8 x 8 pixels: red top-left, green top-right, blue bottom-left, white bottom-right.
void writeQuadrants(const TempContent& content, const std::string& name);

// What a frame looks like: the renderer drawing into a 720 x 1280 picture in memory with the
// software renderer, one pixel per design unit.
class Canvas {
public:
    explicit Canvas(const std::string& contentRoot);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    sdl::Renderer& renderer() { return *renderer_; }
    void draw(const eng::DrawList& list);
    // The pixel that covers a design point (origin lower left).
    eng::Color4B at(float x, float y) const;
    // How many pixels of a design rectangle pass the test.
    int count(const eng::Rect& area, const std::function<bool(eng::Color4B)>& test) const;
    bool samePixels(const Canvas& other) const;

private:
    sdl::Libraries libraries_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    sdl::FontCache fonts_;
    std::unique_ptr<sdl::Renderer> renderer_;
};

// Each channel within `tolerance` of the expected one (alpha ignored).
bool near(eng::Color4B actual, eng::Color4B expected, int tolerance = 3);
std::string describe(eng::Color4B c);

// The whole design area as a quad, and a rectangle's quad.
eng::Quad quadOf(const eng::Rect& rect);
eng::DrawList listOf(std::initializer_list<eng::DrawCommand> commands);

inline constexpr eng::Color4B kRed{255, 0, 0, 255};
inline constexpr eng::Color4B kGreen{0, 255, 0, 255};
inline constexpr eng::Color4B kBlue{0, 0, 255, 255};
inline constexpr eng::Color4B kWhite{255, 255, 255, 255};
inline constexpr eng::Color4B kBlack{0, 0, 0, 255};
