#include <benchmark/benchmark.h>

#include <cstdlib>

#include "app.hpp"
#include "platform/platform.hpp"

namespace kelvara {
namespace {

// The real game on SDL's dummy drivers with a clock that only moves when the frame clock
// waits, so a benchmark never sleeps.
class InstantPlatform final : public Platform {
  public:
    std::uint32_t ticks() const override { return now_; }
    bool key_held(SDL_Scancode) const override { return false; }
    Point mouse_position() const override { return {}; }
    void wait(std::uint32_t milliseconds) override { now_ += milliseconds; }
    Random& random() override { return random_; }
    void print_line(std::string_view) override {}

  private:
    std::uint32_t now_ = 0;
    Random random_{7};
};

bool choose_dummy_drivers() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return true;
}

// Main Menu from the pause menu of an endless game: the restart, a new main menu with its
// images loaded and scaled again, and its first picture drawn and presented.
void BM_ReturnToMainMenu(benchmark::State& state) {
    choose_dummy_drivers();
    InstantPlatform platform;
    App app("Alpha 1.3.1a", platform);
    for (auto _ : state) {
        state.PauseTiming();
        app.play_endless();
        app.run_frame();
        app.pause_state_toggle();
        state.ResumeTiming();
        app.go_to_menu();
    }
}
BENCHMARK(BM_ReturnToMainMenu)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace kelvara
