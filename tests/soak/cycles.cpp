// Goes round the menus and into games and back, many times over in one App, the way a long
// evening of play does. Under LeakSanitizer whatever a round leaves behind unreachable fails the
// run at exit; what stays reachable shows as resident memory that keeps growing, which this
// measures and bounds.
//
//   kelvara_cycles [--cycles N] [--max-growth-kib K]
//
// One cycle is three rounds, each ending on the main menu:
//   menu -> endless -> pause -> Main Menu
//   menu -> tutorial -> pause -> Restart -> pause -> Main Menu
//   menu -> endless -> game over -> Restart -> game over -> Main Menu
// The game is lost by shrinking the window to one pixel: the ball is scaled down with it and
// dies at its next update, the same end as shrinking away, in one frame instead of fifteen
// seconds. The tutorial has no way to lose yet, so its round restarts from the pause menu.

#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "soak/soak_support.hpp"

namespace kelvara::soak {
namespace {

using testing::push_key_down;
using testing::push_resize;

struct Options {
    long cycles = 1000;
    // How much resident memory the second half of the run may add. Under AddressSanitizer the
    // quarantine of freed memory alone moves it up and down by some ten MB between reports;
    // a round that kept a menu's pictures would add that much every cycle.
    long max_growth_kib = 32 * 1024;
};

// Frames a game runs before the round goes on: a few, so each game really runs; the round
// trips between the screens are what this measures.
constexpr int kPlayFrames = 10;
// The cycles after which resident memory is reported, besides the last.
const std::vector<long> kReportedCycles{1, 100, 500, 1000};

class RoundFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Cycles {
  public:
    explicit Cycles(const Options& options) : options_(options) {}

    int run() {
        long half_way_kib = 0;
        for (long cycle = 1; cycle <= options_.cycles; ++cycle) {
            pause_round();
            tutorial_round();
            game_over_round();
            if (cycle == (options_.cycles + 1) / 2) {
                half_way_kib = resident_kib();
            }
            report(cycle);
        }
        const long growth = resident_kib() - half_way_kib;
        std::cout << "cycles: " << options_.cycles << " cycles, " << frames_ << " frames, "
                  << "resident memory grew " << growth << " kB in the second half" << std::endl;
        if (growth > options_.max_growth_kib) {
            std::cout << "cycles: FAIL: more than " << options_.max_growth_kib << " kB"
                      << std::endl;
            return 1;
        }
        return 0;
    }

  private:
    void pause_round() {
        click(app_.main_menu().buttons, "Endless Mode", APPSTATE::ENDLESS);
        play(kPlayFrames);
        press(SDLK_ESCAPE, APPSTATE::PAUSED);
        click(app_.pause_menu().buttons, "Main Menu", APPSTATE::MAIN_MENU);
    }

    void tutorial_round() {
        click(app_.main_menu().buttons, "Tutorial Mode", APPSTATE::TUTORIAL);
        play(kPlayFrames);
        press(SDLK_ESCAPE, APPSTATE::PAUSED);
        click(app_.pause_menu().buttons, "Restart", APPSTATE::TUTORIAL);
        play(kPlayFrames);
        press(SDLK_ESCAPE, APPSTATE::PAUSED);
        click(app_.pause_menu().buttons, "Main Menu", APPSTATE::MAIN_MENU);
    }

    void game_over_round() {
        click(app_.main_menu().buttons, "Endless Mode", APPSTATE::ENDLESS);
        play(kPlayFrames);
        lose();
        click(app_.game_over().buttons, "Restart", APPSTATE::ENDLESS);
        play(kPlayFrames);
        lose();
        click(app_.game_over().buttons, "Main Menu", APPSTATE::MAIN_MENU);
    }

    // Shrinks the window to a pixel, which ends the game, and gives it its size back.
    void lose() {
        push_resize(1, 1);
        frame(APPSTATE::GAME_OVER, "the window shrunk to a pixel");
        const Size base = app_.base_size();
        push_resize(base.width, base.height);
        frame(APPSTATE::GAME_OVER, "the window back to its size");
    }

    void click(const ButtonList& buttons, std::string_view label, APPSTATE expected) {
        for (const auto& button : buttons) {
            if (button->text == label) {
                click_at(platform_, button->rect.center());
                frame(expected, label);
                return;
            }
        }
        throw RoundFailure("no " + std::string(label) + " button in " +
                           std::string(state_name(app_.state().app_state())));
    }

    void press(SDL_Keycode key, APPSTATE expected) {
        push_key_down(key);
        frame(expected, SDL_GetKeyName(key));
    }

    void play(int frames) {
        const APPSTATE playing = app_.state().app_state();
        for (int i = 0; i < frames; ++i) {
            frame(playing, "playing");
        }
    }

    void frame(APPSTATE expected, std::string_view step) {
        platform_.now += 17;
        ++frames_;
        const bool running = app_.run_frame();
        const APPSTATE state = running ? app_.state().app_state() : APPSTATE::QUIT_APP;
        if (state != expected) {
            throw RoundFailure("after " + std::string(step) + " the App is in " +
                               std::string(state_name(state)) + ", not " +
                               std::string(state_name(expected)));
        }
    }

    void report(long cycle) const {
        for (long reported : kReportedCycles) {
            if (cycle == reported || (cycle == options_.cycles && reported > cycle)) {
                std::cout << "cycles: after cycle " << cycle << ": VmRSS " << resident_kib()
                          << " kB" << std::endl;
                return;
            }
        }
    }

    Options options_;
    FakePlatform platform_{soak_platform(12345)};
    App app_{"cycles", platform_};
    long frames_ = 0;
};

std::optional<Options> parse_options(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool has_value = i + 1 < argc;
        if (argument == "--cycles" && has_value) {
            options.cycles = std::stol(argv[++i]);
        } else if (argument == "--max-growth-kib" && has_value) {
            options.max_growth_kib = std::stol(argv[++i]);
        } else {
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace
}  // namespace kelvara::soak

int main(int argc, char** argv) {
    using namespace kelvara::soak;
    return run_headless<Options>(argc, argv, parse_options,
                                 "kelvara_cycles [--cycles N] [--max-growth-kib K]",
                                 [](const Options& options) {
                                     try {
                                         return Cycles(options).run();
                                     } catch (const std::exception& error) {
                                         std::cout << "cycles: FAIL: " << error.what() << std::endl;
                                         return 1;
                                     }
                                 });
}
