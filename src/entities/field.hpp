#pragma once

#include "platform/random.hpp"
#include "platform/screen.hpp"

namespace kelvara {

// The ball rests on this line, 100 pixels above the window's bottom edge, and most falling
// objects come back above the window once their top passes it.
inline int ground_line(const Screen& screen) {
    return screen.height() - 100;
}

// Snowflakes and rocks speed up by a step per update until they reach this speed.
inline constexpr double kTopFallSpeed = 10;

inline void accelerate(double& speed, double step) {
    if (speed < kTopFallSpeed) {
        speed += step;
    }
}

// A random left edge at which an object of `object_width` lies wholly within the window. A
// window narrower than the object has no such place; the object then spawns at the left edge
// (x = 0), as far inside as it can be, rather than asking for a random number from an empty
// range.
inline int spawn_left(Random& random, int window_width, int object_width) {
    const int rightmost = window_width - object_width;
    return rightmost < 0 ? 0 : random.range(0, rightmost);
}

}  // namespace kelvara
