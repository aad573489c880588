#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <thread>
#include <vector>

#include "engine/geometry.h"

namespace {

using eng::Turn;

Turn freshTurn(float degrees) {
    const double radians = degrees * std::numbers::pi / 180.0;
    return {static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians))};
}

// Angles a node may hold: round ones, the turns of a looping timeline, the signed zeros, values
// past a full turn, those without a number and next-door neighbours. Far more than the table has
// slots, so they push one another out.
std::vector<float> anglesToTurn() {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<float> angles = {0.0f, -0.0f, 90, -90, 180, 360, 720.5f, 1e-40f, -1e-30f, 1e30f};
    for (float odd : {inf, -inf, nan, std::bit_cast<float>(0xFFFFFFFFu)}) angles.push_back(odd);
    for (int i = 0; i < 1000; ++i) angles.push_back(-30.0f + static_cast<float>(i) * 0.061f);
    // Neighbours that differ in their last bits only.
    for (float degrees = 45; angles.size() < 1300;) {
        degrees = std::nextafter(degrees, 90.0f);
        angles.push_back(degrees);
    }
    return angles;
}

void expectFreshTurns(const std::vector<float>& angles) {
    for (float degrees : angles) {
        const Turn kept = eng::turnOf(degrees);
        const Turn fresh = freshTurn(degrees);
        EXPECT_EQ(std::bit_cast<uint32_t>(kept.cosine), std::bit_cast<uint32_t>(fresh.cosine))
            << "cosine of " << degrees << " (bits " << std::bit_cast<uint32_t>(degrees) << ")";
        EXPECT_EQ(std::bit_cast<uint32_t>(kept.sine), std::bit_cast<uint32_t>(fresh.sine))
            << "sine of " << degrees << " (bits " << std::bit_cast<uint32_t>(degrees) << ")";
    }
}

// Each angle is asked for anew, again right after (kept), and again once the others have taken
// the slots: every answer has the bits of the double computation.
TEST(Turn, KeptTurnsAreTheFreshOnesBitForBit) {
    const std::vector<float> angles = anglesToTurn();
    expectFreshTurns(angles);
    expectFreshTurns(angles);
    std::vector<float> interleaved;
    for (std::size_t i = 0; i < angles.size(); ++i) {
        interleaved.push_back(angles[i]);
        interleaved.push_back(angles[angles.size() - 1 - i]);
        interleaved.push_back(angles[i]);
    }
    expectFreshTurns(interleaved);
}

TEST(Turn, AnotherThreadKeepsItsOwnTurns) {
    const std::vector<float> angles = anglesToTurn();
    expectFreshTurns(angles);
    std::thread other([&] {
        expectFreshTurns({angles.rbegin(), angles.rend()});
        expectFreshTurns(angles);
    });
    other.join();
    expectFreshTurns(angles);
}

}  // namespace
