/*
 * Compares draw commands field by field, fills a frame's command list, and copies runs of commands
 * into blocks that can be put into a later list. A DrawText only views its characters, so their
 * storage matters throughout: TextStore hands out views into memory blocks that stay where they
 * are until clear(), and a DrawBlock carries its own copy. DrawBlock::keep() takes the tail of a
 * list, and addBlockOutOfLine() appends such a block to a list again. Clips are narrowed as they
 * are pushed, so a command holds the final rectangle.
 */
#include "engine/draw_list.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

namespace eng {
namespace {

bool same(Vec2 x, Vec2 y) {
    return sameBits(x.x, y.x) && sameBits(x.y, y.y);
}
bool same(const Quad& x, const Quad& y) {
    return same(x[0], y[0]) && same(x[1], y[1]) && same(x[2], y[2]) && same(x[3], y[3]);
}
bool same(const DrawImage& x, const DrawImage& y) {
    return x.image == y.image && sameBits(x.source, y.source) && same(x.corners, y.corners) &&
           x.color == y.color && x.flipX == y.flipX && x.flipY == y.flipY;
}
bool same(const DrawRect& x, const DrawRect& y) {
    return same(x.corners, y.corners) && x.color == y.color;
}
bool same(const DrawPlaceholder& x, const DrawPlaceholder& y) {
    return same(x.corners, y.corners) && x.label == y.label;
}
bool same(const DrawText& x, const DrawText& y) {
    // The text is compared by its characters and not by address, so a kept copy stored elsewhere
    // still equals the run it was copied from.
    return x.text == y.text && x.font == y.font && sameBits(x.fontSize, y.fontSize) &&
           x.color == y.color && x.outlineColor == y.outlineColor &&
           x.outlineWidth == y.outlineWidth && x.hAlign == y.hAlign && x.vAlign == y.vAlign &&
           sameBits(x.box.width, y.box.width) && sameBits(x.box.height, y.box.height) &&
           sameBits(x.transform, y.transform);
}
bool same(const PushClip& x, const PushClip& y) {
    return sameBits(x.rect, y.rect);
}
bool same(const PopClip&, const PopClip&) {
    return true;
}

}  // namespace

// The index test must come first: the visitor takes y as the type x holds, and std::get would
// throw if y held another.
bool sameBits(const DrawCommand& x, const DrawCommand& y) {
    if (x.index() != y.index()) return false;
    return std::visit(
        [&](const auto& command) {
            return same(command, std::get<std::decay_t<decltype(command)>>(y));
        },
        x);
}

// The character arrays change owner without moving, so views already handed out stay good. The
// other store is reset to empty; its write position would otherwise still point into memory that
// now belongs to this one.
TextStore& TextStore::operator=(TextStore&& other) noexcept {
    if (this == &other) return *this;
    blocks_ = std::move(other.blocks_);
    current_ = std::exchange(other.current_, 0);
    next_ = std::exchange(other.next_, nullptr);
    end_ = std::exchange(other.end_, nullptr);
    other.blocks_.clear();
    return *this;
}

// Copies the text behind what the current block already holds, or into another block when the rest
// is too short. After clear() both pointers are null, the room counts as 0, and the first
// character opens a block.
std::string_view TextStore::keepLong(std::string_view text) {
    if (static_cast<std::size_t>(end_ - next_) < text.size()) startBlock(text.size());
    char* at = next_;
    std::memcpy(at, text.data(), text.size());
    next_ += text.size();
    return {at, text.size()};
}

// Makes a block with room for size characters the current one. A text longer than kBlockSize gets
// a block of exactly its own length. Growing blocks_ moves the owning pointers but not the
// characters, so earlier views hold.
void TextStore::startBlock(std::size_t size) {
    // The blocks after the current one are empty since clear(); one too small is skipped.
    std::size_t i = next_ ? current_ + 1 : 0;
    while (i < blocks_.size() && blocks_[i].size < size) ++i;
    if (i == blocks_.size()) {
        const std::size_t made = std::max(kBlockSize, size);
        blocks_.push_back(Block{std::make_unique<char[]>(made), made});
    }
    current_ = i;
    next_ = blocks_[i].chars.get();
    end_ = next_ + blocks_[i].size;
}

// Keeps the blocks for reuse. Views handed out before this must be dropped, since new text is
// written over the same memory.
void TextStore::clear() {
    current_ = 0;
    next_ = end_ = nullptr;
}

DrawList::DrawList(const DrawList& other) {
    *this = other;
}

DrawList& DrawList::operator=(const DrawList& other) {
    if (this == &other) return *this;
    clear();
    offset = other.offset;
    showStats = other.showStats;
    frameNumber = other.frameNumber;
    commands.reserve(other.commands.size());
    // Going through add() sends a DrawText to its own overload and counts placeholders in
    // unkeepable_, which a plain copy of the array would not.
    for (const DrawCommand& command : other.commands) add(command);
    // The copied PushClip and PopClip commands do not touch the stack, so it is copied separately.
    clipStack_ = other.clipStack_;
    return *this;
}

void DrawList::add(const DrawCommand& command) {
    if (const auto* text = std::get_if<DrawText>(&command)) {
        add(*text);
    } else {
        if (std::holds_alternative<DrawPlaceholder>(command)) ++unkeepable_;
        commands.push_back(command);
    }
}

void DrawList::addBlockOutOfLine(DrawBlock& block) {
    commands.append(block.commands().data(), block.commands().size());
    // The commands just appended view characters inside the block, so the list notes the block
    // along with them.
    blocks_.emplace_back(&block);
}

void DrawList::makeRoom() {
    // Doubles the room, starting at 64: 0 becomes 64, then 128, then 256.
    commands.reserve(std::max<std::size_t>(64, commands.capacity() * 2));
}

void DrawList::pushClip(const Rect& rect) {
    // A nested clip can only narrow the one around it: x from 50 to 150 inside 0 to 100 becomes 50
    // to 100.
    const Rect clipped = clipStack_.empty() ? rect : clipStack_.back().intersection(rect);
    clipStack_.push_back(clipped);
    add(PushClip{clipped});
}

void DrawList::popClip() {
    if (clipStack_.empty()) return;  // an unbalanced pop would undo a clip it never made
    clipStack_.pop_back();
    add(PopClip{});
}

}  // namespace eng

namespace eng {

RefPtr<DrawBlock> DrawBlock::create() {
    RefPtr<DrawBlock> block(new DrawBlock());
    block->release();  // the one reference it was born with is the RefPtr's now
    return block;
}

// Copies the commands from index first to the end of the list, with their characters. first must
// not exceed the number of commands, as the unsigned difference would wrap.
void DrawBlock::keep(const DrawList& list, std::size_t first) {
    const std::size_t count = list.commands.size() - first;
    commands_.clear();
    // Exactly: most blocks hold a few commands, and a thousand coins on the field keep a thousand
    // blocks; room for more would spread them (and the nodes made between them) over more memory.
    commands_.reserve(count);
    commands_.append(list.commands.data() + first, count);
    std::size_t characters = 0;
    for (const DrawCommand& command : commands_) {
        if (const auto* text = std::get_if<DrawText>(&command)) characters += text->text.size();
    }
    chars_.resize(characters);  // never moves while the commands point into it
    char* at = chars_.data();
    for (DrawCommand& command : commands_) {
        auto* text = std::get_if<DrawText>(&command);
        if (!text || text->text.empty()) continue;
        std::memcpy(at, text->text.data(), text->text.size());
        // Repointed after the copy, because until here the view still leads to the source's
        // characters.
        text->text = {at, text->text.size()};
        at += text->text.size();
    }
    // The clip in force when the commands are kept is remembered with them, and clipped_ tells no
    // clip from an empty rectangle.
    const Rect* clip = list.currentClip();
    clipped_ = clip != nullptr;
    clip_ = clip ? *clip : Rect();
}

}  // namespace eng
