#include "sdl/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "engine/log.h"

namespace sdl {

TextureCache::TextureCache(SDL_Renderer* renderer, std::string contentRoot)
    : renderer_(renderer), contentRoot_(std::move(contentRoot)) {}

TextureCache::~TextureCache() {
    clear();
}

void TextureCache::clear() {
    for (auto& [image, picture] : pictures_)
        if (picture.texture) SDL_DestroyTexture(picture.texture);
    pictures_.clear();
}

const Picture* TextureCache::get(const std::string& image) {
    auto known = pictures_.find(image);
    if (known != pictures_.end()) return known->second.texture ? &known->second : nullptr;

    Picture& picture = pictures_[image];
    const std::string path =
        contentRoot_.empty() ? image : (std::filesystem::path(contentRoot_) / image).string();
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        eng::logf(eng::LogLevel::Error, "sdl", "picture \"%s\" could not be loaded: %s",
                  image.c_str(), IMG_GetError());
        return nullptr;
    }
    picture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    picture.width = surface->w;
    picture.height = surface->h;
    SDL_FreeSurface(surface);
    if (!picture.texture) {
        eng::logf(eng::LogLevel::Error, "sdl", "picture \"%s\" could not become a texture: %s",
                  image.c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    return &picture;
}

}  // namespace sdl
