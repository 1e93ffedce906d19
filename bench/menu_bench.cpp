#include <benchmark/benchmark.h>

#include <memory>

#include "bench_support.hpp"
#include "context.hpp"
#include "menu.hpp"
#include "platform/media_layer.hpp"
#include "platform/platform.hpp"
#include "platform/screen.hpp"
#include "text/font.hpp"
#include "ui/pause.hpp"

namespace kelvara {
namespace {

// A headless window of the base size with everything a screen needs. The dummy drivers are
// chosen here, before SDL starts, so the benchmark needs no display and no sound card.
struct HeadlessGame {
    bool drivers_chosen = bench::choose_dummy_drivers();
    MediaLayer media;
    FontCache fonts;
    Screen screen{1200, 800};
    SdlPlatform platform{1};
    Context context{screen, platform, fonts};
};

void nothing() {}

// As the game builds a menu on every return to it: from pictures decoded at start-up.
void BM_MainMenuConstruction(benchmark::State& state) {
    HeadlessGame game;
    const MenuArt art = load_menu_art();
    for (auto _ : state) {
        MainMenu menu(game.context, art, nothing, nothing, nothing, nothing);
        benchmark::DoNotOptimize(menu.buttons.data());
    }
}
BENCHMARK(BM_MainMenuConstruction)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_MainMenuFrame(benchmark::State& state) {
    HeadlessGame game;
    MainMenu menu(game.context, load_menu_art(), nothing, nothing, nothing, nothing);
    for (auto _ : state) {
        menu.update();
        menu.draw();
    }
}
BENCHMARK(BM_MainMenuFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_PauseMenuFrame(benchmark::State& state) {
    HeadlessGame game;
    PauseMenu menu(game.context, nothing, nothing, nothing, nothing);
    for (auto _ : state) {
        menu.update();
        menu.draw();
    }
}
BENCHMARK(BM_PauseMenuFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace kelvara
