#include "sdl/renderer.h"

#include <array>
#include <cmath>
#include <numbers>
#include <span>
#include <variant>

#include "engine/log.h"
#include "sdl/fonts.h"

namespace sdl {
namespace {

constexpr SDL_Color kPlaceholderFill{96, 96, 112, 160};
constexpr SDL_Color kPlaceholderEdge{255, 0, 255, 255};
constexpr float kPlaceholderEdgeWidth = 2;
constexpr float kPlaceholderLabelSize = 18;
// How far a turned quad may be from a true rectangle (the cosine between its sides, and output
// pixels between its corners) and still be copied as one.
constexpr double kSquareEnough = 1e-4;
constexpr float kSamePoint = 0.01f;

// Texture coordinates of a quad's corners: bottom-left, bottom-right, top-right, top-left.
using Corners = std::array<SDL_FPoint, 4>;

Corners sourceCorners(const eng::Rect& source, int width, int height, bool flipX, bool flipY) {
    const eng::Rect whole(0, 0, static_cast<float>(width), static_cast<float>(height));
    const eng::Rect& r = (source.size.width > 0 && source.size.height > 0) ? source : whole;
    // The source's origin is its top-left pixel, y down.
    float left = r.getMinX() / width, right = r.getMaxX() / width;
    float top = r.getMinY() / height, bottom = r.getMaxY() / height;
    if (flipX) std::swap(left, right);
    if (flipY) std::swap(top, bottom);
    return {{{left, bottom}, {right, bottom}, {right, top}, {left, top}}};
}

constexpr Corners kWholeTexture{{{0, 1}, {1, 1}, {1, 0}, {0, 0}}};

SDL_Color sdlColor(eng::Color4B c) {
    return {c.r, c.g, c.b, c.a};
}

LineAlign lineAlignOf(eng::TextHAlign align) {
    switch (align) {
        case eng::TextHAlign::Left:
            return LineAlign::Left;
        case eng::TextHAlign::Center:
            return LineAlign::Center;
        case eng::TextHAlign::Right:
            return LineAlign::Right;
    }
    return LineAlign::Left;
}

// The map from a box of the given size (origin lower left) onto the quad's corners.
eng::AffineTransform boxOntoQuad(const eng::Quad& q, eng::Size& box) {
    const eng::Vec2 ex = q[1] - q[0], ey = q[3] - q[0];
    box = {ex.length(), ey.length()};
    if (box.width <= 0 || box.height <= 0) return eng::AffineTransform::IDENTITY;
    return {ex.x / box.width,  ex.y / box.width, ey.x / box.height,
            ey.y / box.height, q[0].x,           q[0].y};
}

}  // namespace

// One frame's drawing: the batch, the clip stack and the commands of the list.
class Renderer::Frame {
public:
    explicit Frame(Renderer& owner) : r_(owner), sdl_(owner.renderer_) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(sdl_, &w, &h);
        const eng::Size design = owner.designSize_;
        SDL_RenderSetScale(sdl_, w / design.width, h / design.height);
        SDL_RenderSetClipRect(sdl_, nullptr);
        height_ = design.height;
        r_.stats_ = {};
        r_.vertices_.clear();
        r_.indices_.clear();
    }

    void run(const eng::DrawList& list) {
        offset_ = list.offset;
        for (const eng::DrawCommand& command : list.commands) std::visit(*this, command);
        offset_ = {};  // the overlay stands still
        if (list.showStats) statistics(list.frameNumber);
        flush();
        if (!clips_.empty()) SDL_RenderSetClipRect(sdl_, nullptr);
    }

    void operator()(const eng::DrawImage& image) {
        const Picture* picture = r_.textures_.get(image.image);
        if (!picture) {
            placeholder(image.corners, image.image);
            return;
        }
        const SDL_Color color = sdlColor(image.color);
        const Corners uv =
            sourceCorners(image.source, picture->width, picture->height, image.flipX, image.flipY);
        // An opaque picture at full opacity covers what is under it: copied without blending.
        addQuad(picture->texture, image.corners, color, uv, picture->opaque && color.a == 255);
    }

    void operator()(const eng::DrawRect& rect) {
        addQuad(nullptr, rect.corners, sdlColor(rect.color), kWholeTexture);
    }

    void operator()(const eng::DrawPlaceholder& box) { placeholder(box.corners, box.label); }

    void operator()(const eng::DrawText& text) {
        TextStyle style{text.font,         pixelSizeOf(text.fontSize), text.color.rgb(),
                        text.outlineColor, text.outlineWidth,          lineAlignOf(text.hAlign)};
        r_.textScratch_.assign(text.text);  // reused: no allocation once it is long enough
        drawText(r_.textScratch_, style, text.color.a, text.hAlign, text.vAlign, text.box,
                 text.transform);
    }

    void operator()(const eng::PushClip& clip) {
        flush();
        clips_.push_back(toSdlRect(clip.rect));
        applyClip();
    }

    void operator()(const eng::PopClip&) {
        if (clips_.empty()) return;
        flush();
        clips_.pop_back();
        applyClip();
    }

private:
    SDL_FPoint toSdl(eng::Vec2 p) const { return {p.x + offset_.x, height_ - (p.y + offset_.y)}; }

    // The design rectangle in SDL's coordinates, grown to whole units.
    SDL_Rect toSdlRect(eng::Rect rect) const {
        rect.origin += offset_;
        const int left = static_cast<int>(std::floor(rect.getMinX()));
        const int right = static_cast<int>(std::ceil(rect.getMaxX()));
        const int top = static_cast<int>(std::floor(height_ - rect.getMaxY()));
        const int bottom = static_cast<int>(std::ceil(height_ - rect.getMinY()));
        return {left, top, right - left, bottom - top};
    }

    void applyClip() {
        if (clips_.empty()) {
            SDL_RenderSetClipRect(sdl_, nullptr);
            clippedAway_ = false;
            return;
        }
        const SDL_Rect& rect = clips_.back();
        // SDL would take an empty rectangle for "no clipping"; nothing is drawn instead.
        clippedAway_ = rect.w <= 0 || rect.h <= 0;
        if (!clippedAway_) SDL_RenderSetClipRect(sdl_, &rect);
    }

    void addQuad(SDL_Texture* texture, const eng::Quad& quad, SDL_Color color, const Corners& uv,
                 bool covers = false) {
        if (clippedAway_ || color.a == 0) return;
        if (copyWhole(texture, quad, color, uv, covers)) return;
        if (!r_.batching_ || texture != texture_) flush();
        texture_ = texture;
        const int first = static_cast<int>(r_.vertices_.size());
        for (int i = 0; i < 4; ++i) r_.vertices_.push_back({toSdl(quad[i]), color, uv[i]});
        // SDL's software renderer turns an axis-aligned pair of triangles into one picture
        // copy, which goes wrong for a picture turned a quarter. A degenerate triangle between
        // the two keeps them apart whenever the picture's x axis runs more up than across.
        const SDL_FPoint along{r_.vertices_[first + 1].position.x - r_.vertices_[first].position.x,
                               r_.vertices_[first + 1].position.y - r_.vertices_[first].position.y};
        const bool turned = std::abs(along.x) < std::abs(along.y);
        static constexpr int kPlain[] = {0, 1, 2, 0, 2, 3};
        static constexpr int kApart[] = {0, 1, 2, 0, 0, 0, 0, 2, 3};
        for (const int k : turned ? std::span<const int>(kApart) : std::span<const int>(kPlain))
            r_.indices_.push_back(first + k);
        ++r_.stats_.quads;
    }

    // A quad that is a rectangle (upright or turned) with whole source pixels goes through
    // SDL's picture copy (or rectangle fill), which the software renderer does far faster than
    // its triangle rasteriser. What was gathered before it is drawn first, so the order stays.
    // False: not a rectangle, not whole pixels. `covers`: the picture hides what is under it,
    // so it is copied without blending.
    bool copyWhole(SDL_Texture* texture, const eng::Quad& quad, SDL_Color color, const Corners& uv,
                   bool covers) {
        const SDL_FPoint p0 = toSdl(quad[0]), p1 = toSdl(quad[1]), p2 = toSdl(quad[2]),
                         p3 = toSdl(quad[3]);
        const bool upright = p0.y == p1.y && p2.y == p3.y && p0.x == p3.x && p1.x == p2.x;
        if (!texture) {
            if (!upright) return false;
            flush();
            const SDL_FRect dest{std::min(p0.x, p1.x), std::min(p0.y, p3.y), std::abs(p1.x - p0.x),
                                 std::abs(p3.y - p0.y)};
            SDL_SetRenderDrawColor(sdl_, color.r, color.g, color.b, color.a);
            SDL_RenderFillRectF(sdl_, &dest);
            ++r_.stats_.drawCalls;
            ++r_.stats_.quads;
            return true;
        }
        SDL_Rect source;
        if (!wholeSource(texture, uv, source)) return false;
        // The picture's axes on the output: its x to the right, its y down.
        SDL_FPoint alongX = uv[1].x < uv[0].x ? minus(p0, p1) : minus(p1, p0);
        SDL_FPoint alongY = uv[0].y < uv[3].y ? minus(p3, p0) : minus(p0, p3);
        int flip = SDL_FLIP_NONE;
        double degrees = 0;
        SDL_FRect dest;
        if (upright) {
            if (alongX.x < 0) flip |= SDL_FLIP_HORIZONTAL;
            if (alongY.y < 0) flip |= SDL_FLIP_VERTICAL;
            dest = {std::min(p0.x, p1.x), std::min(p0.y, p3.y), std::abs(p1.x - p0.x),
                    std::abs(p3.y - p0.y)};
        } else {
            if (!placeTurned(p0, p1, p2, p3, alongX, alongY, dest, degrees, flip)) return false;
            // Turned, the picture does not fill its bounding box: its corners must blend.
            covers = false;
        }
        flush();
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        if (covers) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        // Turned and scaled, smooth sampling more than doubles the software renderer's work;
        // turned pictures are sampled as the triangles sample them.
        SDL_ScaleMode scaling = SDL_ScaleModeNearest;
        if (!upright) {
            SDL_GetTextureScaleMode(texture, &scaling);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        }
        SDL_RenderCopyExF(sdl_, texture, &source, &dest, degrees, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
        if (scaling != SDL_ScaleModeNearest) {
            SDL_RenderFlush(sdl_);  // the copy is drawn with the mode it was given
            SDL_SetTextureScaleMode(texture, scaling);
        }
        if (covers) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        // Batched triangles carry their colour in the vertices: the texture goes back to plain.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        ++r_.stats_.drawCalls;
        ++r_.stats_.quads;
        ++r_.stats_.copies;
        return true;
    }

    // Where SDL's turned copy puts a turned rectangle: the upright box about its centre, the
    // turn in degrees clockwise and the flips. False: the quad is not a rectangle (slanted).
    static bool placeTurned(SDL_FPoint p0, SDL_FPoint p1, SDL_FPoint p2, SDL_FPoint p3,
                            SDL_FPoint alongX, SDL_FPoint alongY, SDL_FRect& dest, double& degrees,
                            int& flip) {
        const double width = std::hypot(alongX.x, alongX.y);
        const double height = std::hypot(alongY.x, alongY.y);
        if (width <= 0 || height <= 0) return false;
        const double dot = double(alongX.x) * alongY.x + double(alongX.y) * alongY.y;
        if (std::abs(dot) > kSquareEnough * width * height) return false;
        // Both diagonals of a parallelogram share their middle.
        if (std::abs(p0.x + p2.x - p1.x - p3.x) > kSamePoint ||
            std::abs(p0.y + p2.y - p1.y - p3.y) > kSamePoint)
            return false;
        // A turn past a quarter is a smaller turn of the picture flipped both ways.
        if (alongX.x < 0) {
            alongX = {-alongX.x, -alongX.y};
            alongY = {-alongY.x, -alongY.y};
            flip ^= SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL;
        }
        const double turn = std::atan2(double(alongX.y), double(alongX.x));
        // Turned by `turn`, the picture's y runs along (-sin, cos); the other way: mirrored.
        if (-std::sin(turn) * alongY.x + std::cos(turn) * alongY.y < 0) flip ^= SDL_FLIP_VERTICAL;
        degrees = turn * 180 / std::numbers::pi;
        const float cx = (p0.x + p2.x) / 2, cy = (p0.y + p2.y) / 2;
        dest = {cx - float(width) / 2, cy - float(height) / 2, float(width), float(height)};
        return true;
    }

    static SDL_FPoint minus(SDL_FPoint a, SDL_FPoint b) { return {a.x - b.x, a.y - b.y}; }

    // The texture's pixels the corners name, when those are an upright rectangle of whole
    // pixels (only then can SDL copy them).
    static bool wholeSource(SDL_Texture* texture, const Corners& uv, SDL_Rect& source) {
        if (uv[0].x != uv[3].x || uv[1].x != uv[2].x || uv[0].y != uv[1].y || uv[2].y != uv[3].y)
            return false;
        int width = 0, height = 0;
        if (SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0) return false;
        const float left = std::min(uv[0].x, uv[1].x) * width;
        const float right = std::max(uv[0].x, uv[1].x) * width;
        const float top = std::min(uv[0].y, uv[3].y) * height;
        const float bottom = std::max(uv[0].y, uv[3].y) * height;
        const auto whole = [](float v) { return std::abs(v - std::round(v)) < 1e-3f; };
        if (!whole(left) || !whole(right) || !whole(top) || !whole(bottom)) return false;
        source = {static_cast<int>(std::round(left)), static_cast<int>(std::round(top)),
                  static_cast<int>(std::round(right - left)),
                  static_cast<int>(std::round(bottom - top))};
        return true;
    }

    void flush() {
        if (r_.vertices_.empty()) return;
        SDL_RenderGeometry(sdl_, texture_, r_.vertices_.data(),
                           static_cast<int>(r_.vertices_.size()), r_.indices_.data(),
                           static_cast<int>(r_.indices_.size()));
        ++r_.stats_.drawCalls;
        r_.vertices_.clear();
        r_.indices_.clear();
    }

    void drawText(const std::string& text, const TextStyle& style, uint8_t opacity,
                  eng::TextHAlign hAlign, eng::TextVAlign vAlign, eng::Size box,
                  const eng::AffineTransform& transform) {
        if (text.empty() || opacity == 0 || clippedAway_) return;
        const TextPicture* picture = r_.texts_.get(text, style);
        if (!picture) return;
        ++r_.stats_.texts;
        const float w = static_cast<float>(picture->blockWidth);
        const float h = static_cast<float>(picture->blockHeight);
        const float x = hAlign == eng::TextHAlign::Left     ? 0
                        : hAlign == eng::TextHAlign::Center ? (box.width - w) / 2
                                                            : box.width - w;
        const float y = vAlign == eng::TextVAlign::Bottom   ? 0
                        : vAlign == eng::TextVAlign::Center ? (box.height - h) / 2
                                                            : box.height - h;
        const float o = static_cast<float>(picture->outline);
        const eng::Rect area(x - o, y - o, static_cast<float>(picture->width),
                             static_cast<float>(picture->height));
        addQuad(picture->texture, eng::transformRect(transform, area), {255, 255, 255, opacity},
                kWholeTexture);
    }

    // A box that stands in for what could not be drawn: filled, outlined, labelled.
    void placeholder(const eng::Quad& quad, const std::string& label) {
        if (clippedAway_) return;
        ++r_.stats_.placeholders;
        addQuad(nullptr, quad, kPlaceholderFill, kWholeTexture);
        const eng::Vec2 centre = (quad[0] + quad[1] + quad[2] + quad[3]) / 4;
        for (int i = 0; i < 4; ++i) {
            const eng::Vec2 a = quad[i], b = quad[(i + 1) % 4];
            const eng::Vec2 along = b - a;
            if (along.length() <= 0) continue;
            eng::Vec2 inward = eng::Vec2(-along.y, along.x) / along.length();
            if ((centre - a).x * inward.x + (centre - a).y * inward.y < 0) inward = -inward;
            const eng::Vec2 step = inward * kPlaceholderEdgeWidth;
            addQuad(nullptr, {a, b, b + step, a + step}, kPlaceholderEdge, kWholeTexture);
        }

        eng::Size box;
        eng::AffineTransform onto = boxOntoQuad(quad, box);
        if (label.empty() || box.width <= 0 || box.height <= 0) return;
        const float size = std::min(kPlaceholderLabelSize, box.height / 2);
        const TextStyle style{"", pixelSizeOf(size), eng::Color3B::WHITE, eng::Color4B::BLACK,
                              1,  LineAlign::Center};
        const TextPicture* picture = r_.texts_.get(label, style);
        if (!picture) return;
        // A long name is shrunk to fit the box's width.
        const float fit = std::min(1.0f, box.width / static_cast<float>(picture->width));
        const eng::AffineTransform shrink = eng::AffineTransform::translation(box.width / 2, 0) *
                                            eng::AffineTransform::scaling(fit, fit) *
                                            eng::AffineTransform::translation(-box.width / 2, 0);
        drawText(label, style, 255, eng::TextHAlign::Center, eng::TextVAlign::Center,
                 {box.width, box.height / fit}, onto * shrink);
    }

    void statistics(long frameNumber) {
        const std::string line = "frame " + std::to_string(frameNumber) + "  draw calls " +
                                 std::to_string(r_.stats_.drawCalls) + "  quads " +
                                 std::to_string(r_.stats_.quads);
        const TextStyle style{"", 20, eng::Color3B::WHITE, eng::Color4B::BLACK, 2, LineAlign::Left};
        drawText(line, style, 255, eng::TextHAlign::Left, eng::TextVAlign::Bottom, {0, 0},
                 eng::AffineTransform::translation(8, 8));
    }

    Renderer& r_;
    SDL_Renderer* sdl_;
    float height_ = eng::DESIGN_SIZE.height;
    eng::Vec2 offset_;  // the list's
    SDL_Texture* texture_ = nullptr;
    std::vector<SDL_Rect> clips_;
    bool clippedAway_ = false;
};

Renderer::Renderer(SDL_Renderer* renderer, std::string contentRoot, FontCache& fonts)
    : renderer_(renderer), textures_(renderer, std::move(contentRoot)), texts_(renderer, fonts) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() = default;

void Renderer::render(const eng::DrawList& list) {
    draw(list);
    SDL_RenderPresent(renderer_);
}

void Renderer::draw(const eng::DrawList& list) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    Frame(*this).run(list);
    texts_.endFrame();
}

void Renderer::forgetTextures() {
    textures_.clear();
    texts_.clear();
}

void Renderer::reportOnce(const std::string& name, const std::string& message) {
    if (reported_.insert(name).second) eng::log(eng::LogLevel::Warn, "sdl", message);
}

}  // namespace sdl
