/*
 * Turns a draw list into a PNG without a window. A software renderer draws the list onto one
 * surface, the result is read back into a second one, and that is saved after the renderer is
 * gone. A step that fails fills `error` and returns false, and the smart pointers free the
 * surfaces and the renderer on the way out.
 */
#include "sdl/screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <memory>

#include "sdl/fonts.h"
#include "sdl/libraries.h"
#include "sdl/renderer.h"

namespace sdl {
namespace {

constexpr int kWidth = static_cast<int>(eng::DESIGN_SIZE.width);
constexpr int kHeight = static_cast<int>(eng::DESIGN_SIZE.height);

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

// create_directories also returns false for a folder that already exists, so the error code
// decides. "out/shots/a.png" gives "out/shots"; a bare "a.png" has no folder part.
bool makeFolderOf(const std::string& file, std::string& error) {
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    if (folder.empty()) return true;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot make the folder \"" + folder.string() + "\": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace

bool saveScreenshot(const eng::DrawList& list, const std::string& contentRoot,
                    const std::string& pngFile, std::string& error) {
    const Libraries libraries;
    if (!libraries.ok()) {
        error = libraries.error();
        return false;
    }
    // Drawn in the format of a window's surface: SDL blends pictures onto it fastest, and the
    // picture is the one the desktop game shows.
    std::unique_ptr<SDL_Surface, SurfaceDeleter> canvas(
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888));
    // Must match the canvas in size: the read back names no rectangle, so it fills kWidth x
    // kHeight pixels here.
    std::unique_ptr<SDL_Surface, SurfaceDeleter> picture(
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32));
    if (!canvas || !picture) {
        error = std::string("no memory for the picture: ") + SDL_GetError();
        return false;
    }
    {
        // Destruction order matters: the textures held by `renderer` go first, then this SDL
        // renderer, and the canvas it draws into last.
        std::unique_ptr<SDL_Renderer, RendererDeleter> software(
            SDL_CreateSoftwareRenderer(canvas.get()));
        if (!software) {
            error = std::string("no software renderer: ") + SDL_GetError();
            return false;
        }
        FontCache fonts(contentRoot);
        Renderer renderer(software.get(), contentRoot, fonts);
        renderer.setDesignSize({kWidth, kHeight});
        renderer.draw(list);
        // Read back through the renderer, so the picture is what it drew, whatever its target.
        if (SDL_RenderReadPixels(software.get(), nullptr, SDL_PIXELFORMAT_RGBA32, picture->pixels,
                                 picture->pitch) != 0) {
            error = std::string("cannot read the frame back: ") + SDL_GetError();
            return false;
        }
    }
    // Left until the frame has been read back, so an earlier failure creates no folder.
    if (!makeFolderOf(pngFile, error)) return false;
    if (IMG_SavePNG(picture.get(), pngFile.c_str()) != 0) {
        error = "cannot write \"" + pngFile + "\": " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace sdl
