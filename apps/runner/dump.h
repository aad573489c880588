#pragma once
#include <string>

namespace eng {
class Director;
}

namespace runner {

// One line of JSON with the game's state: every saved field by its name, the counters, the
// running scene's class and what the screen shows.
std::string dumpState(const eng::Director& director);

}  // namespace runner
