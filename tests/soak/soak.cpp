// The soak: drives the real App headless through a long run of random input and checks after
// every frame that the game still holds together. Built with the sanitizers, any memory or
// undefined-behaviour fault met on the way ends the run with a report and a failing status.
//
//   kelvara_soak [--frames N] [--seed S] [--expect-every-state] [--trace-from FRAME]
//
// The seed comes from the clock unless given and is printed first: the same seed replays the
// same run frame for frame, so a failure can be brought back and traced up to where it went
// wrong.

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "entities/player.hpp"
#include "mode.hpp"
#include "soak/soak_support.hpp"

namespace kelvara::soak {
namespace {

using testing::push_key_down;
using testing::push_resize;
using testing::push_window_close;

struct Options {
    long frames = 100000;
    std::uint64_t seed = 0;
    bool expect_every_state = false;
    // Frames from this one on print what the script did and where the App went.
    long trace_from = -1;
};

// How often each kind of input comes, in ten-thousandths per frame. The soak changes mood every
// few hundred frames, so it both plays long games and hammers the menus and the window.
struct Mood {
    int click;
    int key_press;
    int resize;
    int operation;
    int track_end;
    int new_held_keys;
};

constexpr std::array<Mood, 4> kMoods{{
    {30, 50, 5, 10, 10, 20},         // playing: long games, keys held for seconds
    {1500, 200, 50, 50, 100, 500},   // menus: clicks, most of them on the buttons in front
    {200, 100, 500, 50, 100, 500},   // resizing: the window changes size about every second
    {200, 200, 100, 800, 100, 500},  // operations: the App's own, called between frames
}};
constexpr int kMoodChange = 50;
constexpr int kWindowClose = 3;
// Of the clicks, these land on a button of the screen in front; the rest anywhere.
constexpr int kClickOnButton = 6500;
// Quit and Exit are clicked rarely: each ends the App, and games should get the time to grow.
constexpr int kClickOnWayOut = 1000;
constexpr int kRightClick = 1500;
constexpr int kKeyRepeat = 2000;
constexpr int kQuitOperation = 300;
// A line every so many frames, so a slow run shows how far it got.
constexpr long kProgressEvery = 10000;

// The keys a user might hold down, as sets; the game reads A, D and Space this way.
const std::vector<std::set<SDL_Scancode>> kHeldKeys{
    {},
    {SDL_SCANCODE_A},
    {SDL_SCANCODE_D},
    {SDL_SCANCODE_A, SDL_SCANCODE_D},
    {SDL_SCANCODE_SPACE},
    {SDL_SCANCODE_A, SDL_SCANCODE_SPACE},
    {SDL_SCANCODE_D, SDL_SCANCODE_SPACE},
};

// Key presses: the game's keys, the keypad's 3 that must do nothing, and a key it ignores.
const std::vector<SDL_Keycode> kPressedKeys{SDLK_ESCAPE, SDLK_ESCAPE, SDLK_m, SDLK_F7,
                                            SDLK_3,      SDLK_SPACE,  SDLK_a, SDLK_d,
                                            SDLK_KP_3,   SDLK_RETURN};

struct NamedOperation {
    const char* name;
    void (App::*run)();
};
const std::vector<NamedOperation> kOperations{
    {"play_endless", &App::play_endless}, {"play_tutorial", &App::play_tutorial},
    {"play_timed", &App::play_timed},     {"pause_state_toggle", &App::pause_state_toggle},
    {"restart", &App::restart},           {"go_to_menu", &App::go_to_menu},
};

// Every state a user can reach; WIN has no way in yet.
const std::vector<APPSTATE> kReachableStates{
    APPSTATE::MAIN_MENU, APPSTATE::ENDLESS, APPSTATE::PAUSED,  APPSTATE::GAME_OVER,
    APPSTATE::TUTORIAL,  APPSTATE::TIMED,   APPSTATE::QUIT_APP};
const std::set<APPSTATE> kPlayStates{APPSTATE::ENDLESS, APPSTATE::TUTORIAL, APPSTATE::TIMED};

// FNV-1a over everything the soak observes, so two runs that differ anywhere print different
// closing lines.
class Digest {
  public:
    void add(long long value) {
        for (int byte = 0; byte < 8; ++byte) {
            hash_ ^= static_cast<std::uint64_t>(value >> (8 * byte)) & 0xffU;
            hash_ *= 0x100000001b3ULL;
        }
    }
    std::string hex() const {
        std::ostringstream out;
        out << std::hex << hash_;
        return out.str();
    }

  private:
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

// The ball as a frame leaves it, to tell what the next frame did to it.
struct BallSeen {
    const Player* player = nullptr;
    int score = 0;
    int level = 0;
    bool operator==(const BallSeen&) const = default;
};

BallSeen ball_seen(const Player& player) {
    return {&player, player.score, player.current_level};
}

// What must hold for the ball after a frame that updated it: square and at least a pixel wide.
// The update draws it on an image whose side is the whole part of its width; the rest of the
// frame may grow it by a catch or shrink it back by a level-up, so the image is checked only
// when neither the score nor the level moved. Empty when all of it holds.
std::string player_fault(const Player& player, bool image_is_current) {
    std::ostringstream fault;
    if (player.width != player.height) {
        fault << "width " << player.width << " != height " << player.height << "; ";
    }
    if (player.width < 1) {
        fault << "width " << player.width << " below one pixel; ";
    }
    const int side = static_cast<int>(std::trunc(player.width));
    if (!player.surface || player.surface->w != player.surface->h ||
        (image_is_current && player.surface->w != side)) {
        fault << "image is not " << side << " x " << side << "; ";
    }
    return fault.str();
}

class Soak {
  public:
    explicit Soak(const Options& options)
        : options_(options),
          input_(options.seed),
          platform_(soak_platform(options.seed ^ kGameSeedMix)) {}

    // Runs every frame; returns the failures met (the run stops at the first).
    int run() {
        try {
            start_app();
            for (frame_ = 1; frame_ <= options_.frames; ++frame_) {
                if (!run_one_frame()) {
                    return 1;
                }
                if (frame_ % kProgressEvery == 0 && frame_ < options_.frames) {
                    std::cout << "soak: " << frame_ << " frames so far" << std::endl;
                }
            }
            app_.reset();
        } catch (const std::exception& error) {
            std::cout << "soak: FAIL at frame " << frame_ << ": the game threw: " << error.what()
                      << "; replay with --seed " << options_.seed << std::endl;
            return 1;
        }
        print_closing_line();
        return options_.expect_every_state ? missing_states() : 0;
    }

  private:
    // The game's random source must not draw the same numbers as the script's.
    static constexpr std::uint64_t kGameSeedMix = 0x9e3779b97f4a7c15ULL;

    bool chance(int per_ten_thousand) { return input_.range(0, 9999) < per_ten_thousand; }

    void start_app() {
        app_.reset();  // the old App shuts SDL down before the new one starts it
        app_ = std::make_unique<App>("soak", platform_);
        ++apps_started_;
        if (hold_audio_still() == 0) {
            throw std::runtime_error("no open audio device to hold still");
        }
        window_size_ = app_->base_size();
    }

    bool run_one_frame() {
        const APPSTATE before = app_->state().app_state();
        const BallSeen ball_before = ball_seen(app_->mode().player());
        script_input();
        if (!app_->run_frame()) {
            trace([] { return std::string("QUIT_APP: a new App starts"); });
            visited_.insert(APPSTATE::QUIT_APP);
            digest_.add(static_cast<int>(APPSTATE::QUIT_APP));
            start_app();
            return true;
        }
        const APPSTATE after = app_->state().app_state();
        trace([&] {
            const Player& player = app_->mode().player();
            std::ostringstream line;
            line << state_name(after) << ", ball " << player.width << " x " << player.height
                 << " at level " << player.current_level << (player.alive ? "" : ", dead");
            return line.str();
        });
        visited_.insert(after);
        count_game(after);
        observe(after);
        return check_frame(before, after, ball_before);
    }

    void script_input() {
        if (chance(kMoodChange)) {
            mood_ = static_cast<std::size_t>(input_.range(0, static_cast<int>(kMoods.size()) - 1));
        }
        const Mood& mood = kMoods[mood_];
        platform_.now += static_cast<std::uint32_t>(input_.range(16, 17));
        if (chance(mood.new_held_keys)) {
            hold_keys();
        }
        if (chance(mood.key_press)) {
            press_key();
        }
        if (chance(mood.click)) {
            click();
        }
        if (chance(mood.resize)) {
            resize_window();
        }
        if (chance(mood.track_end)) {
            end_track();
        }
        if (chance(kWindowClose)) {
            push_window_close();
            trace([] { return std::string("window close"); });
        }
        if (chance(mood.operation)) {
            run_operation();
        }
    }

    void hold_keys() {
        platform_.held_keys = input_.choice(kHeldKeys);
        trace([&] {
            std::string line = "hold";
            for (SDL_Scancode key : platform_.held_keys) {
                line += std::string(" ") + SDL_GetScancodeName(key);
            }
            return line;
        });
    }

    void press_key() {
        const SDL_Keycode key = input_.choice(kPressedKeys);
        const bool repeat = chance(kKeyRepeat);
        push_key_down(key, repeat);
        trace([&] { return std::string(repeat ? "repeat " : "press ") + SDL_GetKeyName(key); });
    }

    void click() {
        const Point at = click_target();
        const bool right = chance(kRightClick);
        click_at(platform_, at, right ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT);
        trace([&] {
            return std::string(right ? "right" : "left") + " click at " + std::to_string(at.x) +
                   ", " + std::to_string(at.y);
        });
    }

    // Inside a button of the screen in front for most clicks, so the menus are really used.
    Point click_target() {
        const ButtonList* buttons = buttons_in_charge(*app_);
        if (buttons != nullptr && !buttons->empty() && chance(kClickOnButton)) {
            const Button& button = *input_.choice(*buttons);
            const bool way_out = button.text == "Quit" || button.text == "Exit";
            if (!way_out || chance(kClickOnWayOut)) {
                return {button.rect.x + input_.range(0, button.rect.w - 1),
                        button.rect.y + input_.range(0, button.rect.h - 1)};
            }
        }
        const Screen& screen = app_->screen();
        return {input_.range(-20, screen.width() + 20), input_.range(-20, screen.height() + 20)};
    }

    // Sizes from a single pixel to a large monitor; tiny ones often, since they are where
    // scaling divides down to nothing.
    void resize_window() {
        const int kind = input_.range(0, 3);
        if (kind == 0) {
            window_size_ = {input_.range(1, 32), input_.range(1, 32)};
        } else if (kind == 3) {
            window_size_ = {input_.range(1, 2560), input_.range(1, 1600)};
        } else {
            window_size_ = {input_.range(200, 1600), input_.range(150, 1000)};
        }
        push_resize(window_size_.width, window_size_.height);
        trace([&] {
            return "resize to " + std::to_string(window_size_.width) + " x " +
                   std::to_string(window_size_.height);
        });
    }

    // What the mixer does at a track's end: the stream stops and the end-of-music notification
    // is posted. The audio device is held still, so tracks end only here, on the script's say.
    void end_track() {
        if (Mix_PlayingMusic() != 0) {
            Mix_HaltMusic();
            trace([] { return std::string("end of track"); });
        }
    }

    void run_operation() {
        if (chance(kQuitOperation)) {
            trace([] { return std::string("quit_game"); });
            app_->quit_game();
            return;
        }
        const NamedOperation& operation = input_.choice(kOperations);
        trace([&] { return std::string(operation.name); });
        (app_.get()->*operation.run)();
    }

    // Prints one line of the trace when this frame is traced; the text is made only then.
    template <class Text>
    void trace(Text text) const {
        if (options_.trace_from >= 0 && frame_ >= options_.trace_from) {
            std::cout << "frame " << frame_ << ": " << text() << std::endl;
        }
    }

    // A game has been played once a new play field has run a frame in a play state.
    void count_game(APPSTATE after) {
        if (!kPlayStates.contains(after)) {
            return;
        }
        const std::pair<const Mode*, std::uint32_t> field{&app_->mode(), app_->mode().start_time};
        if (field != last_counted_field_) {
            last_counted_field_ = field;
            ++games_played_;
        }
    }

    void observe(APPSTATE after) {
        const Player& player = app_->mode().player();
        for (long long value :
             {static_cast<long long>(after), static_cast<long long>(player.current_level),
              static_cast<long long>(player.score), static_cast<long long>(player.width),
              static_cast<long long>(player.rect.x),
              static_cast<long long>(platform_.lines_printed),
              static_cast<long long>(app_->screen().width()),
              static_cast<long long>(app_->screen().height())}) {
            digest_.add(value);
        }
    }

    // The endless frame updates the ball, so a frame that ends in ENDLESS ran it. Only an
    // update kills a ball, so a dead one that has just reached the game-over screen was updated
    // in this frame too (a Restart can also reach that screen, but with a new, living ball).
    bool frame_updated_player(APPSTATE before, APPSTATE after) const {
        if (after == APPSTATE::ENDLESS) {
            return true;
        }
        return after == APPSTATE::GAME_OVER && before != APPSTATE::GAME_OVER &&
               !app_->mode().player().alive;
    }

    bool check_frame(APPSTATE before, APPSTATE after, const BallSeen& ball_before) {
        std::string fault;
        if (frame_updated_player(before, after)) {
            const Player& player = app_->mode().player();
            fault += player_fault(player, ball_seen(player) == ball_before);
        }
        const Screen& screen = app_->screen();
        if (screen.width() != window_size_.width || screen.height() != window_size_.height) {
            fault += "window is " + std::to_string(screen.width()) + " x " +
                     std::to_string(screen.height()) + ", resized to " +
                     std::to_string(window_size_.width) + " x " +
                     std::to_string(window_size_.height) + "; ";
        }
        if (fault.empty()) {
            return true;
        }
        std::cout << "soak: FAIL at frame " << frame_ << " in " << state_name(after) << ": "
                  << fault << "replay with --seed " << options_.seed << std::endl;
        return false;
    }

    int missing_states() const {
        int missing = 0;
        for (APPSTATE state : kReachableStates) {
            if (!visited_.contains(state)) {
                std::cout << "soak: FAIL: never reached " << state_name(state) << std::endl;
                ++missing;
            }
        }
        return missing;
    }

    void print_closing_line() const {
        std::cout << "soak: " << options_.frames << " frames, seed " << options_.seed
                  << ", states visited:";
        for (APPSTATE state : kReachableStates) {
            if (visited_.contains(state)) {
                std::cout << ' ' << state_name(state);
            }
        }
        std::cout << ", games played: " << games_played_ << ", apps started: " << apps_started_
                  << ", digest " << digest_.hex() << std::endl;
    }

    Options options_;
    Random input_;
    FakePlatform platform_;
    std::unique_ptr<App> app_;
    std::size_t mood_ = 0;
    long frame_ = 0;
    Size window_size_;
    std::set<APPSTATE> visited_;
    std::pair<const Mode*, std::uint32_t> last_counted_field_{nullptr, 0};
    long games_played_ = 0;
    long apps_started_ = 0;
    Digest digest_;
};

std::optional<Options> parse_options(int argc, char** argv) {
    Options options;
    options.seed =
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool has_value = i + 1 < argc;
        if (argument == "--frames" && has_value) {
            options.frames = std::stol(argv[++i]);
        } else if (argument == "--seed" && has_value) {
            options.seed = std::stoull(argv[++i]);
        } else if (argument == "--trace-from" && has_value) {
            options.trace_from = std::stol(argv[++i]);
        } else if (argument == "--expect-every-state") {
            options.expect_every_state = true;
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
    return run_headless<Options>(
        argc, argv, parse_options,
        "kelvara_soak [--frames N] [--seed S] [--expect-every-state] [--trace-from FRAME]",
        [](const Options& options) {
            std::cout << "soak: seed " << options.seed << std::endl;
            return Soak(options).run() == 0 ? 0 : 1;
        });
}
