#include "engine/draw_list.h"

#include <algorithm>
#include <cstring>

namespace eng {

std::string_view TextStore::keep(std::string_view text) {
    if (text.empty()) return {};
    while (current_ < blocks_.size() &&
           blocks_[current_].size - blocks_[current_].used < text.size())
        ++current_;
    if (current_ == blocks_.size()) {
        const std::size_t size = std::max(kBlockSize, text.size());
        blocks_.push_back(Block{std::make_unique<char[]>(size), size, 0});
    }
    Block& block = blocks_[current_];
    char* at = block.chars.get() + block.used;
    std::memcpy(at, text.data(), text.size());
    block.used += text.size();
    return {at, text.size()};
}

void TextStore::clear() {
    for (Block& block : blocks_) block.used = 0;
    current_ = 0;
}

DrawList::DrawList(const DrawList& other) {
    *this = other;
}

DrawList& DrawList::operator=(const DrawList& other) {
    if (this == &other) return *this;
    clear();
    showStats = other.showStats;
    frameNumber = other.frameNumber;
    commands.reserve(other.commands.size());
    for (const DrawCommand& command : other.commands) add(command);
    clipStack_ = other.clipStack_;
    return *this;
}

void DrawList::add(const DrawCommand& command) {
    if (const auto* text = std::get_if<DrawText>(&command)) {
        add(*text);
    } else {
        commands.push_back(command);
    }
}

void DrawList::pushClip(const Rect& rect) {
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
