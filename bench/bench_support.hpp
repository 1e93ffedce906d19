#pragma once

#include <cstdlib>

#include "platform/platform.hpp"

namespace kelvara::bench {

// Chooses SDL's dummy video and audio drivers before SDL starts, so the benchmarks need no
// display and no sound card. Returns true so it can initialise a member ahead of SDL's.
inline bool choose_dummy_drivers() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return true;
}

// The game's seams with a clock that moves only when the frame clock waits or the benchmark
// moves it, so a benchmark never sleeps, and a fixed seed.
class InstantPlatform final : public Platform {
  public:
    std::uint32_t ticks() const override { return now; }
    bool action_held(GameAction) const override { return false; }
    Point mouse_position() const override { return {}; }
    double precise_ticks() const override { return now; }
    void wait_until(double due) override {
        if (due > now) {
            now += static_cast<std::uint32_t>(due - now);
        }
    }
    Random& random() override { return random_; }
    void print_line(std::string_view) override {}

    std::uint32_t now = 0;

  private:
    Random random_{2024};
};

}  // namespace kelvara::bench
