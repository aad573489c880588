#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/draw_list.h"
#include "engine/node.h"

namespace eng::ui {

// The commands a widget drew last, added again as they stand while nothing they were made from
// changed: the node's world version, the tint it is displayed with and the widget's own look
// (every setter that changes what the widget draws calls forget()). Most of the HUD stands still
// from frame to frame, and copying its commands costs less than making them anew.
//
// A text command takes its characters from the widget at each replay, since the list keeps its
// own copy of them for one frame only. A placeholder is never kept: the picture it stands for
// may still be found. A copy starts empty: it belongs to another node. N is the most commands
// the widget draws; 0 takes any number (a label's glyphs).
template <std::size_t N>
class KeptCommands {
public:
    KeptCommands() = default;
    KeptCommands(const KeptCommands&) {}
    KeptCommands& operator=(const KeptCommands&) {
        forget();
        return *this;
    }

    // What the widget draws changed: what it kept is dropped, and its node is marked (see
    // Node::drawChanged) so that no enclosing block is added as it was either.
    void forget(Node& owner) {
        forget();
        owner.drawChanged();
    }
    // Sets a field of what the widget draws; what is kept is forgotten only when it changed
    // (the game sets many of them every frame to what they already are). Floats compare by
    // bits, as the commands do.
    template <class T, class V>
    void set(Node& owner, T& field, const V& value) {
        const T changed(value);
        if constexpr (std::is_floating_point_v<T>) {
            if (sameBits(field, changed)) return;
        } else {
            if (field == changed) return;
        }
        field = changed;
        forget(owner);
    }

    // Adds the kept commands when they still stand; otherwise `make` adds them anew. They are kept
    // once the widget was drawn twice alike, or at once when it was not drawn in the frame before
    // (it stood still: replayed, inside a replayed block, or hidden), as when the HUD is shaken
    // for a moment or a label is given a new text: a widget that moves or changes every frame
    // pays no copy it would never use. `make` returns the characters of the widget's text command
    // (its own string, which stays put until a setter changes it and calls forget()), if it has
    // one.
    template <class Make>
    void draw(DrawList& out, uint32_t worldVersion, const Tint& tint, Make&& make) {
        if (version_ == worldVersion && tint_ == tint) {
            replay(out);
            return;
        }
        const std::size_t first = out.commands.size();
        std::string_view text;
        if constexpr (std::is_void_v<decltype(make())>) {
            make();
        } else {
            text = make();
        }
        const bool alike = drawnVersion_ == worldVersion && tint_ == tint;
        const bool stood = drawnFrame_ + 1 < out.frameNumber;
        drawnVersion_ = worldVersion;
        tint_ = tint;
        drawnFrame_ = out.frameNumber;
        if (alike || stood) {
            keep(out, first, worldVersion, text);
        } else {
            version_ = 0;  // what is kept was made for another place or tint
        }
    }

private:
    void forget() { version_ = drawnVersion_ = 0; }
    void replay(DrawList& out) const {
        if constexpr (N == 0) {  // glyphs only: one block
            out.commands.append(commands_.data(), commands_.size());
            return;
        }
        for (uint32_t i = 0; i < count_; ++i) {
            if (const auto* run = std::get_if<DrawText>(&commands_[i])) {
                out.addText(commands_[i], run->text);
            } else {
                out.commands.push_back(commands_[i]);
            }
        }
    }

    void keep(const DrawList& out, std::size_t first, uint32_t worldVersion,
              std::string_view text) {
        version_ = 0;
        const std::size_t count = out.commands.size() - first;
        if constexpr (N == 0) {
            commands_.clear();
            commands_.append(out.commands.data() + first, count);
        } else if (count > N) {
            return;
        }
        for (std::size_t i = 0; i < count; ++i) {
            const DrawCommand& command = out.commands[first + i];
            if (std::holds_alternative<DrawPlaceholder>(command)) return;
            if constexpr (N != 0) commands_[i] = command;
            // The list's characters last one frame; the widget's own are copied at each replay.
            if (auto* run = std::get_if<DrawText>(&commands_[i])) run->text = text;
        }
        count_ = static_cast<uint32_t>(count);
        version_ = worldVersion;  // never 0 once visited
    }

    // What a replay reads first, then the commands.
    uint32_t version_ = 0;  // the world version the commands were made for; 0: none kept
    Tint tint_;             // of the last draw
    uint32_t count_ = 0;
    uint32_t drawnVersion_ = 0;  // the world version of the last draw since the look changed
    long drawnFrame_ = 0;        // the draw list's frame number of the last draw anew
    std::conditional_t<N == 0, CommandVector, std::array<DrawCommand, N>> commands_{};
};

}  // namespace eng::ui
