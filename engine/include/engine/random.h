#pragma once
#include <cstdint>

namespace eng {

// The engine's uniform random source (the game's 48-bit rules use the C library instead).
// Drawing thread only.
float random01();  // in [0, 1)
void seedRandom(uint64_t seed);

}  // namespace eng
