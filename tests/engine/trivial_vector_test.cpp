#include <gtest/gtest.h>
#include <cstddef>
#include <vector>
#include "engine/draw_list.h"

namespace {

using eng::CommandVector;
using eng::DrawCommand;

DrawCommand numbered(int n) {
    const float f = static_cast<float>(n);
    if (n % 3 == 0) return eng::PushClip{eng::Rect(f, -f, f + 1, f + 2)};
    return eng::DrawRect{{eng::Vec2(f, 0), eng::Vec2(0, f), eng::Vec2(-f, 1), eng::Vec2(1, -f)},
                         eng::Color4B(uint8_t(n), uint8_t(n >> 8), 7, 255)};
}

void expectSame(const std::vector<DrawCommand>& expected, const CommandVector& got) {
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(eng::sameBits(expected[i], got[i])) << "command " << i;
}

// Runs of every length (none, a few copied in place, many copied as one block, more than the
// room left) added between single commands, as the draw list adds kept blocks between draws:
// the result is what a std::vector holds after the same adds, through growth, copies and moves.
TEST(CommandVector, HoldsWhatTheSameAddsGiveAStdVector) {
    const std::size_t runs[] = {0, 1, 4, 5, 40, 3, 200, 2};
    std::vector<DrawCommand> source;
    for (int n = 0; n < 300; ++n) source.push_back(numbered(n));

    CommandVector commands;
    std::vector<DrawCommand> expected;
    int next = 1000;
    for (std::size_t run : runs) {
        commands.append(source.data(), run);
        expected.insert(expected.end(), source.begin(), source.begin() + long(run));
        commands.emplace_back(numbered(next));
        expected.push_back(numbered(next++));
    }
    expectSame(expected, commands);

    const CommandVector copy = commands;
    const std::size_t capacity = commands.capacity();
    commands.clear();
    EXPECT_EQ(commands.capacity(), capacity);
    commands.append(source.data() + 7, 3);
    expectSame(expected, copy);
    expectSame({source[7], source[8], source[9]}, commands);

    CommandVector moved = std::move(commands);
    expectSame({source[7], source[8], source[9]}, moved);
    EXPECT_TRUE(commands.empty());
    commands.push_back(source[1]);  // a moved-from vector starts afresh
    expectSame({source[1]}, commands);
    commands = moved;
    expectSame({source[7], source[8], source[9]}, commands);
}

}  // namespace
