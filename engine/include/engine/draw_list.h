#pragma once
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/interned_string.h"
#include "engine/ref.h"
#include "engine/trivial_vector.h"

namespace eng {

// What one frame draws, in order, as plain data: a backend draws from this alone.
// Every position is in design space (720 x 1280, origin at the lower left, y up).

// Corners of a transformed rectangle: bottom-left, bottom-right, top-right, top-left (in the
// node's own space before the transform).
using Quad = std::array<Vec2, 4>;

// A picture or a part of one (a sprite frame).
struct DrawImage {
    InternedString image;  // picture file, relative to the content root ("Img_Effect/eff_gold.png")
    Rect source;           // pixels of the picture, origin at its top-left pixel
    Quad corners;          // where the source lands; corners[0] receives the source's bottom-left
    Color4B color;         // tint (rgb, multiplied) and final opacity (a)
    bool flipX = false;    // mirror the source inside the quad
    bool flipY = false;
};

// A filled rectangle (colour layers, panel backgrounds).
struct DrawRect {
    Quad corners;
    Color4B color;
};

// Stands in for a picture or frame that could not be found: an outlined box with a label.
struct DrawPlaceholder {
    Quad corners;
    InternedString label;  // the missing picture or frame name
};

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

// A run of text laid out by the backend in a box of the node's space. The box's lower-left
// corner is the node-space origin; transform maps node space to design space.
struct DrawText {
    std::string_view text;  // UTF-8, may hold '\n'; the draw list keeps its own copy once added
    InternedString font;    // font name or file as the layout gives it
    float fontSize = 0;
    Color4B color;
    Color4B outlineColor;
    int outlineWidth = 0;  // 0: no outline
    TextHAlign hAlign = TextHAlign::Left;
    TextVAlign vAlign = TextVAlign::Top;
    Size box;
    AffineTransform transform;
};

// Clipping: what is drawn between a push and its pop is cut to the rectangle (design space,
// already intersected with any enclosing clip).
struct PushClip {
    Rect rect;
};
struct PopClip {};

using DrawCommand = std::variant<DrawImage, DrawRect, DrawPlaceholder, DrawText, PushClip, PopClip>;
using CommandVector = TrivialVector<DrawCommand>;

// Whether the two draw the very same: the same kind, every float of the same bits, the same
// characters.
bool sameBits(const DrawCommand& x, const DrawCommand& y);

// The characters of a frame's texts, in blocks that stay where they are until clear(): the
// draw list is reused from frame to frame, so a steady frame's texts need no allocation.
class TextStore {
public:
    TextStore() = default;
    TextStore(TextStore&& other) noexcept { *this = std::move(other); }
    TextStore& operator=(TextStore&& other) noexcept;

    // Most texts of a frame are short: they are copied in place, with no call.
    std::string_view keep(std::string_view text) {
        const std::size_t size = text.size();
        if (size == 0) return {};
        if (size > 16 || static_cast<std::size_t>(end_ - next_) < size) [[unlikely]]
            return keepLong(text);
        char* at = next_;
        copyShort(at, text.data(), size);
        next_ += size;
        return {at, size};
    }
    void clear();

private:
    // Copies 1 to 16 characters with two fixed-size moves that may overlap: a call of memcpy
    // costs more than the copy.
    static void copyShort(char* to, const char* from, std::size_t size) {
        if (size >= 8) {
            std::memcpy(to, from, 8);
            std::memcpy(to + size - 8, from + size - 8, 8);
        } else if (size >= 4) {
            std::memcpy(to, from, 4);
            std::memcpy(to + size - 4, from + size - 4, 4);
        } else {
            to[0] = from[0];
            to[size / 2] = from[size / 2];
            to[size - 1] = from[size - 1];
        }
    }
    // A long text, or one the current block has no room for.
    [[gnu::noinline]] std::string_view keepLong(std::string_view text);

    static constexpr std::size_t kBlockSize = 4096;
    struct Block {
        std::unique_ptr<char[]> chars;
        std::size_t size = 0;
    };
    // The current block is full: fills the next one that takes `size` characters.
    [[gnu::noinline]] void startBlock(std::size_t size);

    std::vector<Block> blocks_;
    std::size_t current_ = 0;  // the block being filled, when next_ is set
    char* next_ = nullptr;     // the free characters of the current block
    char* end_ = nullptr;
};

struct DrawList;

// What a still subtree drew, kept by its node and added again as one block while nothing it was
// made from changed. It holds its texts' characters itself, so a replay copies none; a list that
// adds the block holds it until cleared, so the characters outlive a node removed in between.
class DrawBlock : public Ref {
public:
    static RefPtr<DrawBlock> create();
    // Commands [first, end) of the list, their characters and the clip in force.
    void keep(const DrawList& list, std::size_t first);
    const CommandVector& commands() const { return commands_; }
    // Its clips were cut to the clip in force when it was kept: only the same one gives them.
    bool madeUnder(const Rect* clip) const {
        return clip ? clipped_ && sameBits(*clip, clip_) : !clipped_;
    }

private:
    DrawBlock() = default;

    CommandVector commands_;
    std::vector<char> chars_;
    Rect clip_;
    bool clipped_ = false;
};

struct DrawList {
    CommandVector commands;
    // Where the commands' design space lies on the screen: a backend adds it to every position
    // they hold. The Director puts the running scene's translation here (see visitScene).
    Vec2 offset;
    bool showStats = false;  // the frame-statistics overlay is switched on
    long frameNumber = 0;

    DrawList() = default;
    DrawList(const DrawList& other);
    DrawList& operator=(const DrawList& other);
    DrawList(DrawList&&) = default;
    DrawList& operator=(DrawList&&) = default;

    // Keeps the capacity, so the next frame fills the same storage.
    void clear() {
        commands.clear();
        clipStack_.clear();
        texts_.clear();
        blocks_.clear();
    }
    template <class Command>
    void add(Command command) {
        countUnkeepable<Command>();
        commands.emplace_back(std::move(command));
    }
    // Builds the command in its place in the list (no copy through the stack).
    template <class Command, class... Fields>
    void emplace(Fields&&... fields) {
        countUnkeepable<Command>();
        commands.emplace_back(std::in_place_type<Command>, std::forward<Fields>(fields)...);
    }
    // Whether one more command fits without growing the list. A hot draw checks this first and
    // leaves for a cold path that calls makeRoom(), so its common path makes no call and keeps
    // nothing in saved registers.
    bool hasRoom() const { return !commands.full(); }
    [[gnu::noinline, gnu::cold]] void makeRoom();
    // A kept block's commands, as they stand. A few are copied in place with no call, so the
    // visit of a still subtree saves no registers; many, or a list to grow, go out of line.
    [[gnu::always_inline]] void addBlock(DrawBlock& block) {
        const CommandVector& kept = block.commands();
        if (!commands.fitsInPlace(kept.size()) || blocks_.size() == blocks_.capacity()) [[unlikely]]
            return addBlockOutOfLine(block);
        if (blocks_.size() == blocks_.capacity()) __builtin_unreachable();
        blocks_.emplace_back(&block);
        commands.appendInPlace(kept.data(), kept.size());
    }
    bool hasBlocks() const { return !blocks_.empty(); }
    // How many commands were added that must be made anew at each draw, so a block holding one
    // is never kept: a placeholder (the picture it stands for may still come).
    uint32_t unkeepableCount() const { return unkeepable_; }
    // Off: every node is visited and nothing is kept (the check of what was kept).
    void setKeepsBlocks(bool keeps) { keepsBlocks_ = keeps; }
    bool keepsBlocks() const { return keepsBlocks_; }
    void add(DrawText text) {
        text.text = texts_.keep(text.text);
        commands.emplace_back(text);
    }
    // A text command made in its place, holding the list's copy of the characters.
    void addText(std::string_view text, InternedString font, float fontSize, Color4B color,
                 Color4B outlineColor, int outlineWidth, TextHAlign hAlign, TextVAlign vAlign,
                 Size box, const AffineTransform& transform) {
        commands.emplace_back(std::in_place_type<DrawText>, texts_.keep(text), font, fontSize,
                              color, outlineColor, outlineWidth, hAlign, vAlign, box, transform);
    }
    // A copy of a text command (kept by a widget), holding the list's copy of `text`.
    void addText(const DrawCommand& run, std::string_view text) {
        std::get<DrawText>(commands.emplace_back(run)).text = texts_.keep(text);
    }
    void add(const DrawCommand& command);
    // Pushes the rectangle cut to the clip in force; pop restores the previous one.
    void pushClip(const Rect& rect);
    void popClip();
    const Rect* currentClip() const { return clipStack_.empty() ? nullptr : &clipStack_.back(); }

private:
    [[gnu::noinline]] void addBlockOutOfLine(DrawBlock& block);
    template <class Command>
    void countUnkeepable() {
        if constexpr (std::is_same_v<Command, DrawPlaceholder>) ++unkeepable_;
    }

    std::vector<Rect> clipStack_;
    TextStore texts_;
    std::vector<RefPtr<DrawBlock>> blocks_;  // added this frame
    uint32_t unkeepable_ = 0;
    bool keepsBlocks_ = true;
};

// A rectangle's corners under the linear part (a, b, c, d) of a transform, two corners a vector
// register as (x, y, x, y): what turnRect gives and translateQuad takes. GCC's own vectorising of
// corner-by-corner code shuffled more and sent the quad through the stack.
struct TurnedQuad {
    using Float4 = float __attribute__((vector_size(16)));
    Float4 first, second;  // corners 0 and 1, corners 2 and 3
};

// transformRect in two steps, for a rectangle drawn again and again under transforms that only
// move: the corners under the transform's linear part (kept while it stands), then the
// translation added at each draw. Each corner is the very number apply() gives, a x + c y first
// and then + tx (no +0 in between: it would turn a -0 into +0), as long as the build fuses no
// multiply-add (it targets plain x86-64).
inline TurnedQuad turnRect(const AffineTransform& t, const Rect& r) {
    using Float4 = TurnedQuad::Float4;
    const float x0 = r.getMinX(), x1 = r.getMaxX(), y0 = r.getMinY(), y1 = r.getMaxY();
    const Float4 ab{t.a, t.b, t.a, t.b}, cd{t.c, t.d, t.c, t.d};
    return {ab * Float4{x0, x0, x1, x1} + cd * Float4{y0, y0, y0, y0},
            ab * Float4{x1, x1, x0, x0} + cd * Float4{y1, y1, y1, y1}};
}
inline Quad translateQuad(const TurnedQuad& turned, float tx, float ty) {
    const TurnedQuad::Float4 move{tx, ty, tx, ty};
    return std::bit_cast<Quad>(TurnedQuad{turned.first + move, turned.second + move});
}

// The quad of a node-space rectangle under a transform: each corner is t.apply() of it, the
// same operations in the same order.
inline Quad transformRect(const AffineTransform& t, const Rect& r) {
    return translateQuad(turnRect(t, r), t.tx, t.ty);
}

// The quad of a node-space rectangle under a node's world transform, kept from one frame to
// the next: made again only when the node's world version (see Node::worldVersion, never 0
// once visited) or the rectangle changed. A copy starts empty: it belongs to another node.
class KeptQuad {
public:
    KeptQuad() = default;
    KeptQuad(const KeptQuad&) {}
    KeptQuad& operator=(const KeptQuad&) {
        version_ = 0;
        return *this;
    }

    const Quad& get(const AffineTransform& toWorld, uint32_t worldVersion, const Rect& rect) {
        if (worldVersion != version_ || !sameBits(rect, rect_)) {
            corners_ = transformRect(toWorld, rect);
            rect_ = rect;
            version_ = worldVersion;
        }
        return corners_;
    }

private:
    Quad corners_{};
    Rect rect_;
    uint32_t version_ = 0;
};

}  // namespace eng
