#pragma once

namespace kt {

// The tag of every line the game writes to the platform log.
inline constexpr const char* LOG_TAG = "ktGame";

}  // namespace kt
