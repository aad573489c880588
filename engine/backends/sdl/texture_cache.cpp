/*
 * Loads pictures on first request and keeps them as textures until the cache is cleared. On the
 * way each picture is checked for transparency, and an opaque one is converted to a format chosen
 * once, at construction, to suit the renderer. Failures are kept too, as entries with a null
 * texture.
 */
#include "sdl/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "engine/log.h"

namespace sdl {
namespace {

bool everyPixelOpaque(SDL_Surface* surface) {
    if (!surface->format->Amask) return true;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    // Answering false when unsure is harmless: the picture is merely treated as one that needs
    // blending.
    if (!rgba) return false;
    bool opaque = SDL_LockSurface(rgba) == 0;
    for (int y = 0; opaque && y < rgba->h; ++y) {
        // Rows are stepped by pitch because they may be padded. Alpha is the fourth byte of a
        // pixel, so for x = 2 it is byte 11.
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            if (row[4 * x + 3] != 255) {
                opaque = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return opaque;
}

// The format opaque pictures are kept in: the output's own, when the renderer takes it, so
// SDL copies their rows without converting a pixel (and fades them without per-pixel alpha).
Uint32 opaqueFormatOf(SDL_Renderer* renderer) {
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    // Without a window the format is 0, which has 0 bytes a pixel and so falls to RGB888 below.
    Uint32 format = window ? SDL_GetWindowPixelFormat(window) : 0;
    // Drawing into memory: screenshots draw onto a window's format too.
    if (SDL_BYTESPERPIXEL(format) != 4 || SDL_ISPIXELFORMAT_ALPHA(format))
        format = SDL_PIXELFORMAT_RGB888;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return 0;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        if (info.texture_formats[i] == format) return format;
    return 0;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::string contentRoot)
    : renderer_(renderer),
      contentRoot_(std::move(contentRoot)),
      opaqueFormat_(opaqueFormatOf(renderer)) {}

TextureCache::~TextureCache() {
    clear();
}

// This forgets failed files as well, so they get another try.
void TextureCache::clear() {
    for (auto& [image, picture] : pictures_)
        if (picture.texture) SDL_DestroyTexture(picture.texture);
    pictures_.clear();
}

const Picture* TextureCache::get(const std::string& image) {
    auto known = pictures_.find(image);
    if (known != pictures_.end()) return known->second.texture ? &known->second : nullptr;

    // Entered before loading, so that an early return leaves the null texture that marks a
    // failure.
    Picture& picture = pictures_[image];
    const std::string path =
        contentRoot_.empty() ? image : (std::filesystem::path(contentRoot_) / image).string();
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        eng::logf(eng::LogLevel::Error, "sdl", "picture \"%s\" could not be loaded: %s",
                  image.c_str(), IMG_GetError());
        return nullptr;
    }
    picture.width = surface->w;
    picture.height = surface->h;
    picture.opaque = everyPixelOpaque(surface);
    if (picture.opaque && opaqueFormat_ != 0 && surface->format->format != opaqueFormat_) {
        // If the conversion fails, the surface is used as it was loaded.
        if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, opaqueFormat_, 0)) {
            SDL_FreeSurface(surface);
            surface = converted;
        }
    }
    picture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!picture.texture) {
        eng::logf(eng::LogLevel::Error, "sdl", "picture \"%s\" could not become a texture: %s",
                  image.c_str(), SDL_GetError());
        return nullptr;
    }
    // A new texture takes its surface's blend mode, which can be off for a format without alpha;
    // fading an opaque picture needs it on.
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    return &picture;
}

}  // namespace sdl
