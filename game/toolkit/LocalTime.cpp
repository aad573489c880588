/*
 * Adds 28800 seconds, which is 8 x 3600, to the engine's clock.
 */
#include "toolkit/LocalTime.h"

#include "engine/clock.h"

int64_t getLocalTime() {
    return eng::clock().nowSeconds() + 28800;
}
