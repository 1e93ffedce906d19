#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "FSM/statem.hpp"
#include "context.hpp"
#include "menu.hpp"
#include "platform/frame_clock.hpp"
#include "platform/media_layer.hpp"
#include "platform/platform.hpp"
#include "platform/screen.hpp"
#include "sound.hpp"
#include "ui/font.hpp"
#include "ui/gameover.hpp"
#include "ui/pause.hpp"

namespace kelvara {

inline constexpr int kFramesPerSecond = 60;

// The application: opens the window, owns every long-lived object, runs the frame loop and
// offers the operations that the menus' buttons run.
class App {
  public:
    App(const std::string& version, Platform& platform);

    // Runs frames until the application state becomes QUIT_APP; returns the exit status.
    int main();
    // One frame: read the ticks, the event pass, the step of the state, present, wait.
    // Returns false when the QUIT_APP step ends the program (nothing more of the frame runs).
    bool run_frame();
    // One event pass over every event waiting now; events posted during the pass wait.
    void handle_events();

    void play_endless();
    void play_tutorial();
    void play_timed();
    void pause_state_toggle();
    void restart();
    void go_to_menu();
    void quit_game();

  private:
    void _init_endless();
    void _init_tutorial();
    void _init_timed();

    void handle_app_event(const SDL_Event& event);
    void handle_key_down(SDL_Keycode key);
    void hand_event_to_screen(const SDL_Event& event);
    // The step of the current state; false in QUIT_APP.
    bool run_state_step(std::uint32_t current_time);
    void run_play_step(std::uint32_t current_time);
    std::unique_ptr<MainMenu> make_main_menu();
    void print(const std::string& line) { platform_.print_line(line); }

    Platform& platform_;
    // Declared first so it is shut down last, after every SDL resource below is gone.
    MediaLayer media_;
    FontCache fonts_;

  public:
    const int width = 1200;
    const int height = 800;
    Screen screen;
    FrameClock clock;
    std::unique_ptr<MainMenu> main_menu;
    std::unique_ptr<SoundManager> sound;
    std::unique_ptr<GameOverMenu> game_over;
    std::unique_ptr<PauseMenu> pause_menu;
    StateManager state;

  private:
    Context context_;
};

}  // namespace kelvara
