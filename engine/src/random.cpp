#include "engine/random.h"

#include <random>

namespace eng {
namespace {
std::mt19937& generator() {
    static std::mt19937 g(5489u);
    return g;
}
}  // namespace

float random01() {
    // 24 random bits fill a float's mantissa exactly, so 1.0 can never come out.
    return static_cast<float>(generator()() >> 8) * (1.0f / 16777216.0f);
}

void seedRandom(uint64_t seed) {
    std::seed_seq sequence{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32)};
    generator().seed(sequence);
}

}  // namespace eng
