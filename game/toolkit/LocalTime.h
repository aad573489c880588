#pragma once
#include <cstdint>

// The game's one clock: Unix seconds plus eight hours, whatever the device's time zone.
// 64-bit, so the clock goes on past 2038.
int64_t getLocalTime();
