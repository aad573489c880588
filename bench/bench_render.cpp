// One frame of a busy battle drawn by the SDL backend with the software renderer: sprite
// quads from a few textures, texts, rectangles, with batching by texture and without; into a
// picture of the design's size (as screenshots are), and into the desktop game's window.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/draw_list.h"
#include "sdl/fonts.h"
#include "sdl/libraries.h"
#include "sdl/renderer.h"
#include "sdl/window.h"

namespace {

// A content folder with the frame's pictures, made once.
class BattleContent {
public:
    BattleContent() {
        root_ = (std::filesystem::temp_directory_path() /
                 ("solvarn_bench_render_" + std::to_string(getpid())))
                    .string();
        std::filesystem::create_directories(root_);
        write("bg.png", 720, 1280, {40, 60, 90, 255});
        write("monsters.png", 512, 512, {180, 60, 60, 255});
        write("coins.png", 256, 256, {240, 200, 40, 255});
        write("effects.png", 512, 512, {120, 200, 255, 200});
        write("ui.png", 512, 512, {200, 200, 200, 255});
    }
    ~BattleContent() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    const std::string& root() const { return root_; }

private:
    void write(const std::string& name, int w, int h, SDL_Color c) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
        IMG_SavePNG(s, (root_ + "/" + name).c_str());
        SDL_FreeSurface(s);
    }
    sdl::Libraries libraries_;
    std::string root_;
};

eng::DrawImage sprite(const char* image, eng::Rect source, float x, float y, float scale = 1,
                      float degrees = 0, uint8_t opacity = 255) {
    const eng::AffineTransform place =
        eng::AffineTransform::translation(x, y) * eng::AffineTransform::rotationClockwise(degrees) *
        eng::AffineTransform::scaling(scale, scale) *
        eng::AffineTransform::translation(-source.size.width / 2, -source.size.height / 2);
    return {image,
            source,
            eng::transformRect(place, {0, 0, source.size.width, source.size.height}),
            {255, 255, 255, opacity}};
}

eng::DrawText label(const std::string& text, float x, float y, float size, int outline) {
    eng::DrawText t;
    t.text = text;
    t.fontSize = size;
    t.color = {255, 255, 255, 255};
    t.outlineColor = {0, 0, 0, 255};
    t.outlineWidth = outline;
    t.box = {200, size * 1.4f};
    t.transform = eng::AffineTransform::translation(x, y);
    return t;
}

// The battle as the main screen draws it, back to front: field, monsters, heroes, coins,
// effects, then the interface with its texts. Frame `n` changes the counters' texts.
eng::DrawList busyFrame(long n) {
    eng::DrawList list;
    list.add(sprite("bg.png", {0, 0, 720, 1280}, 360, 640));
    for (int i = 0; i < 10; ++i)  // monsters
        list.add(sprite("monsters.png", {float(i % 4) * 128, float(i / 4) * 128, 128, 128},
                        180.0f + 36 * i, 400.0f + 50 * (i % 6), 1.0f + 0.02f * (i % 3)));
    for (int i = 0; i < 9; ++i)  // heroes
        list.add(sprite("monsters.png", {384, 384, 128, 128}, 80.0f + 70 * i, 260, 0.8f));
    for (int i = 0; i < 220; ++i)  // coins, some spinning
        list.add(sprite("coins.png", {float(i % 8) * 32, float(i / 8 % 8) * 32, 32, 32},
                        std::fmod(37.0f * i, 680.0f) + 20, 340 + std::fmod(53.0f * i, 600.0f), 1,
                        float((i * 15 + n) % 360)));
    for (int i = 0; i < 60; ++i)  // hit and gold effects
        list.add(sprite("effects.png", {float(i % 4) * 128, 0, 128, 128},
                        std::fmod(91.0f * i, 600.0f) + 60, 360 + std::fmod(29.0f * i, 560.0f), 0.5f,
                        0, 180));
    list.add(eng::DrawRect{eng::transformRect(eng::AffineTransform::IDENTITY, {0, 0, 720, 200}),
                           {0, 0, 0, 160}});
    for (int i = 0; i < 80; ++i)  // buttons, icons and bars of the interface
        list.add(sprite("ui.png", {float(i % 8) * 64, float(i / 8 % 8) * 64, 64, 64},
                        40.0f + 80 * (i % 9),
                        i < 40 ? 60.0f + 70 * (i / 9) : 1100.0f + 40 * (i / 40), 0.9f));
    static const char* kNames[] = {"英雄", "技能", "成就", "商店", "任务", "宝石"};
    for (int i = 0; i < 24; ++i)  // labels that stay
        list.add(label(kNames[i % 6], 20.0f + 110 * (i % 6), 20.0f + 40 * (i / 6), 22, 2));
    for (int i = 0; i < 12; ++i)  // counters and damage numbers that change every frame
        list.add(label(std::to_string(n * 37 + i * 1001) + "K", 40.0f + 50 * i,
                       700.0f + 30 * (i % 5), 28, i % 2 ? 2 : 0));
    return list;
}

const BattleContent& battleContent() {
    static const BattleContent content;
    return content;
}

// A first frame loads pictures and fonts outside the measurement, then each iteration draws a
// new frame with `draw` (its list made outside the measurement).
void drawFrames(benchmark::State& state, sdl::Renderer& renderer,
                void (sdl::Renderer::*draw)(const eng::DrawList&)) {
    (renderer.*draw)(busyFrame(0));
    long n = 1;
    double drawCalls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const eng::DrawList list = busyFrame(n++);
        state.ResumeTiming();
        (renderer.*draw)(list);
        drawCalls += renderer.lastFrameStats().drawCalls;
    }
    state.counters["draw_calls"] =
        benchmark::Counter(drawCalls, benchmark::Counter::kAvgIterations);
    state.counters["quads"] = renderer.lastFrameStats().quads;
    state.counters["texts"] = renderer.lastFrameStats().texts;
    state.counters["copies"] = renderer.lastFrameStats().copies;
}

void BM_RenderBusyFrame(benchmark::State& state) {
    const BattleContent& content = battleContent();
    const bool batching = state.range(0) != 0;
    sdl::Libraries libraries;
    // The pixel format of a window's surface (and of the screenshots' canvas).
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* software = SDL_CreateSoftwareRenderer(target);
    {
        sdl::FontCache fonts(content.root());
        sdl::Renderer renderer(software, content.root(), fonts);
        renderer.setBatching(batching);
        drawFrames(state, renderer, &sdl::Renderer::draw);
    }
    SDL_DestroyRenderer(software);
    SDL_FreeSurface(target);
    state.SetLabel(batching ? "batched by texture" : "one draw call per quad");
}
BENCHMARK(BM_RenderBusyFrame)->ArgName("batching")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The same frame in the desktop game's window, opened as the game opens it (scaled down to fit
// the screen, here the offscreen driver's), drawn in software and shown.
void BM_RenderBusyFrameInWindow(benchmark::State& state) {
    const BattleContent& content = battleContent();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    sdl::Libraries libraries(SDL_INIT_VIDEO);
    std::string error;
    std::unique_ptr<sdl::Window> window =
        libraries.ok() ? sdl::Window::open(eng::DESIGN_SIZE, {}, error) : nullptr;
    if (!window) {
        state.SkipWithError(("no window: " + (libraries.ok() ? error : libraries.error())).c_str());
        return;
    }
    {
        sdl::FontCache fonts(content.root());
        sdl::Renderer renderer(window->renderer(), content.root(), fonts);
        drawFrames(state, renderer, &sdl::Renderer::render);
    }
    const eng::Size size = window->size();
    state.SetLabel(std::to_string(int(size.width)) + " x " + std::to_string(int(size.height)));
}
BENCHMARK(BM_RenderBusyFrameInWindow)->Unit(benchmark::kMillisecond);

}  // namespace
