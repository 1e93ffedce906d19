#pragma once

#include <cstdlib>

#include "support/fake_platform.hpp"

namespace kelvara::bench {

// Chooses SDL's dummy video and audio drivers before SDL starts, so the benchmarks need no
// display and no sound card. Returns true so it can initialise a member ahead of SDL's. An audio
// driver chosen beforehand stays: a browser's page has no threads for the dummy one, and names
// its own.
inline bool choose_dummy_drivers() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}

// The game's seams with a clock that moves only when the frame clock waits or the benchmark
// moves it, so a benchmark never sleeps, and a fixed seed. Nothing is kept: the waits and lines
// of many thousand rounds would grow the benchmark's memory and time.
inline constexpr testing::PlatformOptions kInstant{.seed = 2024, .keep_records = false};

}  // namespace kelvara::bench
