#include "app.hpp"

#include <vector>

#include "asset_paths.hpp"
#include "entities/player.hpp"
#include "mode.hpp"
#include "platform/events.hpp"
#include "platform/game_actions.hpp"
#include "platform/image.hpp"

namespace kelvara {

namespace {

Screen open_game_window(Size size, const std::string& version) {
    Screen screen(size.width, size.height);
    screen.set_caption("Kelvara - v" + version);
    screen.set_icon(asset::icon);
    return screen;
}

}  // namespace

using A = APPSTATE;

const std::map<APPSTATE, App::Route> App::routes{
    {A::MAIN_MENU, {&App::main_menu_scene, &App::keep_menu_music, &App::main_menu_scene}},
    {A::QUIT_APP, {nullptr, nullptr, nullptr}},
    {A::ENDLESS, {&App::pause_scene, nullptr, &App::play_scene}},
    // Drawn over the last game frame: nothing clears the window first.
    {A::PAUSED, {&App::pause_scene, nullptr, &App::pause_scene}},
    // Every frame, so music and effects stay stopped and the music switch stays off.
    {A::GAME_OVER, {&App::game_over_scene, &App::silence, &App::game_over_scene}},
    {A::TUTORIAL, {&App::pause_scene, nullptr, &App::play_scene}},
    {A::TIMED, {&App::pause_scene, nullptr, &App::play_scene}},
    {A::WIN, {nullptr, nullptr, nullptr}},
};

bool App::has_route(APPSTATE state) {
    return routes.contains(state);
}

App::App(const std::string& version, Platform& platform)
    : platform_(platform),
      screen_(open_game_window(kBaseSize, version)),
      clock_(platform, kFramesPerSecond),
      context_{{screen_, platform, fonts_, kBaseSize}, state_, sound_},
      menu_art_(load_menu_art()),
      main_menu_(make_main_menu()),
      player_(make_player()),
      sound_(platform),
      game_over_(
          context_, [this] { restart(); }, [this] { go_to_menu(); }, [this] { quit_game(); }),
      pause_menu_(
          context_, [this] { pause_state_toggle(); }, [this] { restart(); },
          [this] { go_to_menu(); }, [this] { quit_game(); }),
      mode_(std::make_unique<Mode>(context_, player_)) {
    platform_.lend_pad(&pad_);
}

std::unique_ptr<MainMenu> App::make_main_menu() {
    return std::make_unique<MainMenu>(
        context_, menu_art_, [this] { play_endless(); }, [this] { play_timed(); },
        [this] { play_tutorial(); }, [this] { quit_game(); });
}

App::~App() {
    // The platform outlives the App and its pad.
    platform_.lend_pad(nullptr);
}

Scene* App::play_scene() {
    return mode_.get();
}

std::shared_ptr<Player> App::make_player() {
    auto player = std::make_shared<Player>(context_);
    player->current_level = 1;
    return player;
}

void App::start() {
    state_.set_app_state(APPSTATE::MAIN_MENU);
}

int App::main() {
    start();
    while (run_frame()) {
    }
    return 0;
}

bool App::run_frame() {
    // Woken early by the work the clock predicts, so the frame is ready by its beat and shown
    // on it, with the events read as late as that allows.
    clock_.wait_to_work();
    const std::uint32_t current_time = platform_.ticks();
    handle_events();
    if (!run_state_step(current_time)) {
        return false;
    }
    clock_.wait_to_present();
    screen_.present();
    return true;
}

void App::handle_events() {
    // Take only what is waiting now: the music-finished notification posted by a halt
    // during this pass belongs to the next frame's pass.
    std::vector<SDL_Event> waiting;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        waiting.push_back(event);
    }
    for (const SDL_Event& each : waiting) {
        handle_app_event(each);
        // Looked up per event: an earlier event of this pass may have changed the state.
        const Route& route = routes.at(state_.app_state());
        if (route.hears != nullptr && (route.shows_what_hears() || !is_left_click(each))) {
            (this->*route.hears)()->handle_event(each);
        }
        offer_to_menu(each);
        sound_.handle_event(each);
    }
}

void App::handle_app_event(const SDL_Event& event) {
    const bool pad_pulled_out = pad_.follow(event);
    if (is_window_close(event)) {
        state_.set_app_state(APPSTATE::QUIT_APP);
    } else if (is_window_resize(event)) {
        const int old_width = screen_.width();
        screen_.resize(event.window.data1, event.window.data2);
        follow_new_width(old_width);
    } else if (is_pressed(event, GameAction::full_screen)) {
        toggle_full_screen();
    } else if (is_window_left(event) || pad_pulled_out) {
        // A player who turns to another window, or whose pad comes loose, cannot lose the game
        // meanwhile; coming back leaves the resuming to them.
        pause_a_running_game();
    } else if (is_key_press(event, kPrintTrackKey)) {
        // Also the window tests' barrier (wait_until_handled): a line in every state, no change.
        print("current track: " + sound_.current_track().value_or("None"));
    } else if (is_key_press(event, kLevelJumpKey)) {
        // Debug: jump to the later levels. Only the main row's 3; the keypad's is another key.
        player_->current_level = kLevelJumpLevel;
    }
}

void App::follow_new_width(int old_width) {
    player_->follow_window_width(old_width, screen_.width());
    redraw_frozen_field();
}

void App::toggle_full_screen() {
    const int old_width = screen_.width();
    screen_.toggle_full_screen();
    // The resize event that follows lays out the menus. Some drivers have the new size at once,
    // before that event; the ball follows it from the size it had, and the event then finds
    // nothing more to scale.
    if (screen_.width() != old_width) {
        follow_new_width(old_width);
    }
}

void App::pause_a_running_game() {
    const APPSTATE state = state_.app_state();
    if (state == APPSTATE::ENDLESS || state == APPSTATE::TUTORIAL || state == APPSTATE::TIMED) {
        pause_state_toggle();
    }
}

void App::offer_to_menu(const SDL_Event& event) {
    if (Scene* menu = navigated_menu()) {
        menu->navigate(event);
    }
}

Scene* App::navigated_menu() {
    const APPSTATE state = state_.app_state();
    const Route& route = routes.at(state);
    if (route.hears == nullptr || !route.shows_what_hears()) {
        focus_state_.reset();
        return nullptr;
    }
    Scene* menu = (this->*route.hears)();
    // A menu shown again starts without a focus, as on its first showing.
    if (focus_state_ != state) {
        menu->forget_focus();
        focus_state_ = state;
    }
    return menu;
}

// The pause and game-over menus draw over the last picture of play, which a resize has wiped
// out with the old window surface: put the field back before the menu's next frame.
void App::redraw_frozen_field() {
    const auto played = state_.previous_app_state();
    if ((state_.is_app_state(APPSTATE::PAUSED) || state_.is_app_state(APPSTATE::GAME_OVER)) &&
        played) {
        mode_->draw_frozen(*played);
    }
}

bool App::run_state_step(std::uint32_t current_time) {
    if (state_.is_app_state(APPSTATE::QUIT_APP)) {
        return false;
    }
    navigated_menu();
    const Route& route = routes.at(state_.app_state());
    if (route.sound_step != nullptr) {
        (this->*route.sound_step)();
    }
    if (route.runs != nullptr) {
        (this->*route.runs)()->run_frame(current_time);
    }
    return true;
}

void App::start_new_game() {
    player_ = make_player();
    mode_ = std::make_unique<Mode>(context_, player_);
}

void App::play_endless() {
    if (state_.is_app_state(APPSTATE::ENDLESS)) {
        return;
    }
    state_.set_app_state(APPSTATE::ENDLESS);
    _init_endless();
    sound_.set_volume(0.2);
    print("Entering endless mode, starting music.");
}

void App::_init_endless() {
    sound_.stop_music();
    start_new_game();
    state_.set_app_state(APPSTATE::ENDLESS);
    sound_.set_music_active(true);
    sound_.start_music();
}

void App::play_tutorial() {
    if (state_.is_app_state(APPSTATE::TUTORIAL)) {
        return;
    }
    state_.set_previous_app_state(state_.app_state());
    state_.set_app_state(APPSTATE::TUTORIAL);
    _init_tutorial();
    sound_.set_volume(0.5);
    sound_.force_play_music();
}

void App::_init_tutorial() {
    start_new_game();
    player_->alive = true;
    state_.set_tutorial_state(TUTORIALSTATE::RESET);
    state_.set_app_state(APPSTATE::TUTORIAL);
    sound_.force_play_music();
}

void App::play_timed() {
    if (state_.is_app_state(APPSTATE::TIMED)) {
        return;
    }
    state_.set_previous_app_state(state_.app_state());
    state_.set_app_state(APPSTATE::TIMED);
    _init_timed();
    sound_.set_volume(0.5);
    sound_.force_play_music();
}

void App::_init_timed() {
    start_new_game();
    player_->alive = true;
    state_.set_app_state(APPSTATE::TIMED);
    sound_.force_play_music();
    print(state_.get_app_state());
}

void App::pause_state_toggle() {
    if (state_.is_app_state(APPSTATE::PAUSED)) {
        if (const auto paused = state_.previous_app_state()) {
            state_.set_app_state(*paused);
        }
    } else {
        state_.set_app_state(APPSTATE::PAUSED);
    }
    sound_.set_volume(0.5);
}

void App::restart() {
    print("clicked restart somewhere");
    sound_.stop_music();
    const auto came_from = state_.previous_app_state();
    if (came_from == APPSTATE::TUTORIAL) {
        _init_tutorial();
    } else {
        start_new_game();
        if (came_from) {
            state_.set_app_state(*came_from);
        }
        sound_.force_play_music();
    }
    screen_.present();
}

void App::go_to_menu() {
    print("Going to menu");
    player_->reset();
    sound_.stop_music();
    sound_.stop_sfx();
    restart();
    state_.set_app_state(APPSTATE::MAIN_MENU);
    // The field keeps the player the restart built; nothing runs it until the next game.
    player_ = make_player();
    main_menu_ = make_main_menu();
    fill(screen_.draw_target(), kBlack);
    main_menu_->update();
    main_menu_->draw();
    screen_.present();
}

void App::quit_game() {
    state_.set_app_state(APPSTATE::QUIT_APP);
}

}  // namespace kelvara
