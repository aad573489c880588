/*
 * Gives the SDL tests a headless setup, a throwaway content folder and a canvas whose pixels can
 * be read back. The drivers are picked while static objects are initialised. After that a test
 * writes its pictures through TempContent and passes the folder's root to a Canvas, which draws
 * lists into a surface in memory. The remaining functions build draw lists and compare or print
 * colours.
 */
#include "sdl_fixture.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

// Chosen before main(), so before any test starts SDL: no display, no sound card, no GPU
// (not even a GL texture behind a software window: Mesa's drivers never free their memory).
const bool kDriversChosen = [] {
    // The final 1 overwrites a value already in the environment, so a developer's own SDL settings
    // cannot change where the tests draw.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    return true;
}();

// Together with the process id this keeps folders apart, both between test programs running side
// by side and between several TempContent objects in one test.
std::atomic<int> contentCount{0};

}  // namespace

TempContent::TempContent() {
    // Null when no test is running; the folder's name then ends in "content".
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    root_ = (std::filesystem::path(testing::TempDir()) /
             ("sdl_" + std::to_string(getpid()) + "_" + std::to_string(contentCount++) + "_" +
              (test ? test->name() : "content")))
                .string();
    std::filesystem::create_directories(root_);
}

TempContent::~TempContent() {
    // With an error_code, remove_all reports a failed removal there instead of throwing out of the
    // destructor. The result is ignored: a leftover folder fails no test.
    std::error_code ec;
    if (!std::getenv("SOLVARN_KEEP_TEST_CONTENT")) std::filesystem::remove_all(root_, ec);
}

void TempContent::writePng(const std::string& name, int w, int h,
                           const std::function<eng::Color4B(int, int)>& pixel) const {
    const sdl::Libraries libraries;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // A failed ASSERT returns from this function only; the calling test goes on, marked as failed.
    ASSERT_NE(surface, nullptr);
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by pitch, since SDL may pad a row beyond its 4 * w bytes.
        auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < w; ++x) {
            const eng::Color4B c = pixel(x, y);
            row[4 * x] = c.r;
            row[4 * x + 1] = c.g;
            row[4 * x + 2] = c.b;
            row[4 * x + 3] = c.a;
        }
    }
    const std::filesystem::path path = std::filesystem::path(root_) / name;
    std::filesystem::create_directories(path.parent_path());
    ASSERT_EQ(IMG_SavePNG(surface, path.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
}

void TempContent::writeText(const std::string& name, const std::string& text) const {
    const std::filesystem::path path = std::filesystem::path(root_) / name;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the caller reads it.
    std::ofstream(path) << text;
}

void writeQuadrants(const TempContent& content, const std::string& name) {
    content.writePng(name, 8, 8, [](int x, int y) {
        if (y < 4) return x < 4 ? kRed : kGreen;
        return x < 4 ? kBlue : kWhite;
    });
}

Canvas::Canvas(const std::string& contentRoot) : fonts_(contentRoot) {
    // Each step builds on the one before: the software renderer draws into surface_, and renderer_
    // draws through it with fonts_, which the initialiser list has already made.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
    sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
    renderer_ = std::make_unique<sdl::Renderer>(sdlRenderer_, contentRoot, fonts_);
}

Canvas::~Canvas() {
    // Taken down in reverse: renderer_ uses sdlRenderer_, which in turn draws into surface_. The
    // fonts and then the libraries go last, as members are destroyed in reverse order of
    // declaration.
    renderer_.reset();
    SDL_DestroyRenderer(sdlRenderer_);
    SDL_FreeSurface(surface_);
}

void Canvas::draw(const eng::DrawList& list) {
    renderer_->draw(list);
}

eng::Color4B Canvas::at(float x, float y) const {
    const int column = static_cast<int>(x);
    const int row = static_cast<int>(1280 - y);
    // A point outside the picture reads as transparent black, so count() may be given an area that
    // sticks out. y = 0 counts as outside, because it gives row 1280.
    if (column < 0 || column >= 720 || row < 0 || row >= 1280) return {0, 0, 0, 0};
    const auto* p =
        static_cast<const uint8_t*>(surface_->pixels) + row * surface_->pitch + 4 * column;
    return {p[0], p[1], p[2], p[3]};
}

int Canvas::count(const eng::Rect& area, const std::function<bool(eng::Color4B)>& test) const {
    int n = 0;
    // The upper ends are left out and each pixel is read at its centre: y = 600 becomes 600.5 and
    // reads row 679, the lowest row of an area starting at 600. Fractional edges are cut to whole
    // units.
    for (int x = static_cast<int>(area.getMinX()); x < static_cast<int>(area.getMaxX()); ++x)
        for (int y = static_cast<int>(area.getMinY()); y < static_cast<int>(area.getMaxY()); ++y)
            n += test(at(x + 0.5f, y + 0.5f)) ? 1 : 0;
    return n;
}

bool Canvas::samePixels(const Canvas& other) const {
    // Compares whole rows, alpha included; both surfaces have the size and format set in the
    // constructor, so their bytes line up.
    return std::memcmp(surface_->pixels, other.surface_->pixels,
                       static_cast<std::size_t>(surface_->pitch) * surface_->h) == 0;
}

bool near(eng::Color4B a, eng::Color4B e, int tolerance) {
    return std::abs(a.r - e.r) <= tolerance && std::abs(a.g - e.g) <= tolerance &&
           std::abs(a.b - e.b) <= tolerance;
}

std::string describe(eng::Color4B c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ", " + std::to_string(c.a) + ")";
}

eng::Quad quadOf(const eng::Rect& r) {
    return eng::transformRect(eng::AffineTransform::IDENTITY, r);
}

eng::DrawList listOf(std::initializer_list<eng::DrawCommand> commands) {
    eng::DrawList list;
    for (const eng::DrawCommand& c : commands) list.add(c);
    return list;
}
