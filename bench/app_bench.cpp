#include <benchmark/benchmark.h>

#include "app.hpp"
#include "bench_support.hpp"
#include "kelvara_version.hpp"

namespace kelvara {
namespace {

// Main Menu from the pause menu of an endless game: the restart, a new main menu with its
// images loaded and scaled again, and its first picture drawn and presented.
void BM_ReturnToMainMenu(benchmark::State& state) {
    bench::choose_dummy_drivers();
    testing::FakePlatform platform{bench::kInstant};
    App app(version_text, platform);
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
