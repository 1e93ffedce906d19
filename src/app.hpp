#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "FSM/statem.hpp"
#include "context.hpp"
#include "menu.hpp"
#include "platform/frame_clock.hpp"
#include "platform/game_pad.hpp"
#include "platform/media_layer.hpp"
#include "platform/platform.hpp"
#include "platform/screen.hpp"
#include "sound.hpp"
#include "text/font_cache.hpp"
#include "ui/gameover.hpp"
#include "ui/pause.hpp"
#include "ui/scene.hpp"

namespace kelvara {

inline constexpr int kFramesPerSecond = 60;

class Mode;
class Player;

// The application: opens the window, owns every long-lived object, runs the frame loop and
// offers the operations that the menus' buttons run.
class App {
  public:
    // Where the debug key (3) puts `current_level`: the first level with level reducers, shown
    // as one less.
    static constexpr int kLevelJumpLevel = 16;

    App(const std::string& version, Platform& platform);
    // Out of line: the play field and the player it owns are only named here.
    ~App();

    // Runs frames until the application state becomes QUIT_APP; returns the exit status.
    int main();
    // Shows the main menu: what main() does before its first frame. A loop that someone else
    // owns (a browser's) calls this, then run_frame() until it returns false.
    void start();
    // One frame: wait for the frame's work to start, read the ticks, the event pass, the step
    // of the state, wait for the frame's beat, present.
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

    // Whether the frame loop knows who hears and what runs in `state`: a state without a route
    // would stop the game the first time it is entered.
    static bool has_route(APPSTATE state);

    Size base_size() const { return context_.base_size; }
    const Screen& screen() const { return screen_; }
    const FrameClock& frame_clock() const { return clock_; }
    const StateManager& state() const { return state_; }
    const SoundManager& sound() const { return sound_; }
    const MainMenu& main_menu() const { return *main_menu_; }
    const PauseMenu& pause_menu() const { return pause_menu_; }
    const GameOverMenu& game_over() const { return game_over_; }
    const Player& player() const { return *player_; }
    const Mode& mode() const { return *mode_; }

  private:
    // Who hears the events of an application state, and what its frame runs. A null member
    // means nobody: no screen hears the events of QUIT_APP, and WIN has no frame. A screen
    // that hears a state it does not draw (the pause menu during play) gets no left clicks and
    // no menu keys: its buttons are not on the window, so nothing may choose them.
    struct Route {
        Scene* (App::*hears)();
        void (App::*sound_step)();
        Scene* (App::*runs)();
        bool shows_what_hears() const { return hears == runs; }
    };
    static const std::map<APPSTATE, Route> routes;

    void _init_endless();
    void _init_tutorial();
    void _init_timed();

    void handle_app_event(const SDL_Event& event);
    // Offers an event to the menu the keyboard and a pad move through in this state, if any.
    void offer_to_menu(const SDL_Event& event);
    // That menu; its focus is forgotten when its state has begun since it was last asked.
    Scene* navigated_menu();
    // The ball and the frozen field after the window's width changed from `old_width`.
    void follow_new_width(int old_width);
    // Switches full screen; the game follows as after a resize.
    void toggle_full_screen();
    // Pauses a game that runs, as Escape would; does nothing in the menus.
    void pause_a_running_game();
    void redraw_frozen_field();
    // The step of the current state; false in QUIT_APP.
    bool run_state_step(std::uint32_t current_time);
    std::unique_ptr<MainMenu> make_main_menu();
    std::shared_ptr<Player> make_player();
    // A new player and a new play field around it.
    void start_new_game();
    void print(const std::string& line) { platform_.print_line(line); }

    Scene* main_menu_scene() { return main_menu_.get(); }
    Scene* pause_scene() { return &pause_menu_; }
    Scene* game_over_scene() { return &game_over_; }
    Scene* play_scene();
    void keep_menu_music() { sound_.play_menu_music(); }
    void silence() {
        sound_.stop_music();
        sound_.stop_sfx();
    }

    // Built in this order at start-up: the menus load images that need the window, and the
    // play field needs the state manager. The media layer comes first so it is shut down
    // last, after every SDL resource below is gone.
    Platform& platform_;
    MediaLayer media_;
    GamePad pad_;
    FontCache fonts_;
    Screen screen_;
    FrameClock clock_;
    // Refers to the sound and state managers below before they are built; nothing reads them
    // through it until the constructor has finished.
    GameContext context_;
    // Decoded once; every main menu the App builds shows these same pictures.
    MenuArt menu_art_;
    std::unique_ptr<MainMenu> main_menu_;
    // The App and the play field share the player: after a return to the menu the App holds
    // a new one while the old field keeps the one it was built with. Both are replaced only by
    // button actions, which run in the event pass and never inside the field's own frame, so
    // a frame never destroys the object that runs it; and a field keeps its own player alive.
    std::shared_ptr<Player> player_;
    SoundManager sound_;
    GameOverMenu game_over_;
    PauseMenu pause_menu_;
    StateManager state_;
    std::unique_ptr<Mode> mode_;
    // The state whose menu last had its focus looked after; empty while no menu shows.
    std::optional<APPSTATE> focus_state_;
};

}  // namespace kelvara
