#include "toolkit/LocalTime.h"

#include "engine/clock.h"

int getLocalTime() {
    return static_cast<int>(eng::clock().nowSeconds() + 28800);
}
