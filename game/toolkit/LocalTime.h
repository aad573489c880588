#pragma once

// The game's one clock: Unix seconds plus eight hours, whatever the device's time zone.
int getLocalTime();
