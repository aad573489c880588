#pragma once
#include <cstdint>
#include <map>
#include <string>

typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Texture SDL_Texture;

namespace sdl {

struct Picture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool opaque = false;  // every pixel fully opaque: drawn at full opacity it needs no blending
};

// Pictures of the content folder as textures of one renderer, loaded with SDL_image once per
// file. A file that cannot be loaded gives one log line and is not tried again. Opaque
// pictures are kept in the output's pixel format.
class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, std::string contentRoot);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Null when the picture could not be loaded.
    const Picture* get(const std::string& image);
    // Drops every texture (the renderer lost them); they load again on demand.
    void clear();
    std::size_t size() const { return pictures_.size(); }

private:
    SDL_Renderer* renderer_;
    std::string contentRoot_;
    uint32_t opaqueFormat_;                    // SDL_PIXELFORMAT_UNKNOWN: kept as loaded
    std::map<std::string, Picture> pictures_;  // a failed file keeps a null texture
};

}  // namespace sdl
