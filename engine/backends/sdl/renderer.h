#pragma once
#include <set>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/draw_list.h"
#include "engine/platform.h"
#include "engine/view.h"
#include "sdl/text_cache.h"
#include "sdl/texture_cache.h"

namespace sdl {

class FontCache;

// What the last frame cost.
struct FrameStats {
    int drawCalls = 0;  // geometry submissions to SDL
    int quads = 0;      // pictures, rectangles and glyphs
    int copies = 0;     // pictures copied whole (upright or turned), not drawn as triangles
    int texts = 0;      // text runs
    int placeholders = 0;
};

// Draws the engine's draw list with an SDL renderer. The design area is stretched over the
// whole output, each axis scaled on its own (SDL_RenderSetScale), and turned upside down on
// the way, since SDL counts y down from the top. Consecutive quads of one texture go to SDL
// as one batch. A picture, frame or font that cannot be drawn never stops the frame: it shows
// as a labelled box, or the text is left out, with one log line. A picture loads when it is
// first drawn, not when the core names it: the content names far more pictures (panels,
// dialogs, effects) than a session shows, and each one kept costs 4 bytes a pixel.
class Renderer final : public eng::Renderer {
public:
    Renderer(SDL_Renderer* renderer, std::string contentRoot, FontCache& fonts);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the list and shows it.
    void render(const eng::DrawList& list) override;

    // Clears the output and draws the list, without showing it (screenshots read it back).
    void draw(const eng::DrawList& list);

    void setDesignSize(eng::Size size) { designSize_ = size; }
    eng::Size designSize() const { return designSize_; }
    // Off: every quad is its own draw call (to measure what batching saves).
    void setBatching(bool on) { batching_ = on; }
    const FrameStats& lastFrameStats() const { return stats_; }
    std::size_t cachedTextCount() const { return texts_.size(); }
    // The renderer lost its textures (a device reset): load them again as they are drawn.
    void forgetTextures();

private:
    class Frame;
    friend class Frame;

    SDL_Renderer* renderer_;
    TextureCache textures_;
    TextCache texts_;
    std::set<std::string> reported_;  // names already logged as undrawable
    eng::Size designSize_ = eng::DESIGN_SIZE;
    bool batching_ = true;
    FrameStats stats_;
    // The batch being gathered, kept between frames so its buffers are reused.
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::string textScratch_;

    void reportOnce(const std::string& name, const std::string& message);
};

}  // namespace sdl
