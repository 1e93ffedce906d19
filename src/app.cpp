#include "app.hpp"

#include <vector>

#include "asset_paths.hpp"
#include "platform/events.hpp"
#include "platform/image.hpp"

namespace kelvara {

App::App(const std::string& version, Platform& platform)
    : platform_(platform),
      screen(width, height),
      clock(platform),
      context_{screen, platform, fonts_} {
    screen.set_caption("Kelvara - v" + version);
    screen.set_icon(asset::icon);
    main_menu = make_main_menu();
    sound = std::make_unique<SoundManager>(platform_);
    game_over = std::make_unique<GameOverMenu>(
        context_, [this] { restart(); }, [this] { go_to_menu(); }, [this] { quit_game(); });
    pause_menu = std::make_unique<PauseMenu>(
        context_, [this] { pause_state_toggle(); }, [this] { restart(); }, [this] { go_to_menu(); },
        [this] { quit_game(); });
}

std::unique_ptr<MainMenu> App::make_main_menu() {
    return std::make_unique<MainMenu>(
        context_, [this] { play_endless(); }, [this] { play_timed(); }, [this] { play_tutorial(); },
        [this] { quit_game(); });
}

int App::main() {
    state.set_app_state(APPSTATE::MAIN_MENU);
    while (run_frame()) {
    }
    return 0;
}

bool App::run_frame() {
    const std::uint32_t current_time = platform_.ticks();
    handle_events();
    if (!run_state_step(current_time)) {
        return false;
    }
    screen.present();
    clock.tick(kFramesPerSecond);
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
        hand_event_to_screen(each);
        sound->handle_event(each);
    }
}

void App::handle_app_event(const SDL_Event& event) {
    if (is_window_close(event)) {
        state.set_app_state(APPSTATE::QUIT_APP);
    } else if (is_window_resize(event)) {
        screen.resize(event.window.data1, event.window.data2);
    } else if (event.type == SDL_KEYDOWN) {
        handle_key_down(event.key.keysym.sym);
    }
}

void App::handle_key_down(SDL_Keycode key) {
    if (key == SDLK_F7) {
        print("current track: " + sound->current_track.value_or("None"));
    }
}

void App::hand_event_to_screen(const SDL_Event& event) {
    switch (state.app_state) {
        case APPSTATE::PAUSED:
        case APPSTATE::ENDLESS:
        case APPSTATE::TUTORIAL:
        case APPSTATE::TIMED:
            pause_menu->handle_event(event);
            break;
        case APPSTATE::MAIN_MENU:
            main_menu->handle_event(event);
            break;
        case APPSTATE::GAME_OVER:
            game_over->handle_event(event);
            break;
        case APPSTATE::QUIT_APP:
        case APPSTATE::WIN:
            break;
    }
}

bool App::run_state_step(std::uint32_t current_time) {
    switch (state.app_state) {
        case APPSTATE::ENDLESS:
        case APPSTATE::TUTORIAL:
        case APPSTATE::TIMED:
            run_play_step(current_time);
            break;
        case APPSTATE::PAUSED:
            pause_menu->update();
            pause_menu->draw();
            break;
        case APPSTATE::GAME_OVER:
            sound->stop_music();
            sound->stop_sfx();
            game_over->update();
            game_over->draw();
            break;
        case APPSTATE::MAIN_MENU:
            sound->play_menu_music();
            main_menu->update();
            main_menu->draw();
            break;
        case APPSTATE::QUIT_APP:
            return false;
        case APPSTATE::WIN:
            break;
    }
    return true;
}

void App::run_play_step(std::uint32_t) {
    // The play field draws here once the game modes exist; until then play shows black.
    fill(screen.surface(), kBlack);
}

void App::play_endless() {
    if (state.is_app_state(APPSTATE::ENDLESS)) {
        return;
    }
    state.set_app_state(APPSTATE::ENDLESS);
    _init_endless();
    sound->set_volume(0.2);
    print("Entering endless mode, starting music.");
}

void App::_init_endless() {
    sound->stop_music();
    state.set_app_state(APPSTATE::ENDLESS);
    sound->music_active = true;
    sound->start_music();
}

void App::play_tutorial() {
    if (state.is_app_state(APPSTATE::TUTORIAL)) {
        return;
    }
    state.set_previous_app_state(state.app_state);
    state.set_app_state(APPSTATE::TUTORIAL);
    _init_tutorial();
    sound->set_volume(0.5);
    sound->force_play_music();
}

void App::_init_tutorial() {
    state.set_tutorial_state(TUTORIALSTATE::RESET);
    state.set_app_state(APPSTATE::TUTORIAL);
    sound->force_play_music();
}

void App::play_timed() {
    if (state.is_app_state(APPSTATE::TIMED)) {
        return;
    }
    state.set_previous_app_state(state.app_state);
    state.set_app_state(APPSTATE::TIMED);
    _init_timed();
    sound->set_volume(0.5);
    sound->force_play_music();
}

void App::_init_timed() {
    state.set_app_state(APPSTATE::TIMED);
    sound->force_play_music();
    print(state.get_app_state());
}

void App::pause_state_toggle() {
    if (state.is_app_state(APPSTATE::PAUSED)) {
        if (state.previous_app_state) {
            state.set_app_state(*state.previous_app_state);
        }
    } else {
        state.set_app_state(APPSTATE::PAUSED);
    }
    sound->set_volume(0.5);
}

void App::restart() {
    print("clicked restart somewhere");
    sound->stop_music();
    if (state.previous_app_state == APPSTATE::TUTORIAL) {
        _init_tutorial();
    } else {
        if (state.previous_app_state) {
            state.set_app_state(*state.previous_app_state);
        }
        sound->force_play_music();
    }
    screen.present();
}

void App::go_to_menu() {
    print("Going to menu");
    sound->stop_music();
    sound->stop_sfx();
    restart();
    state.set_app_state(APPSTATE::MAIN_MENU);
    main_menu = make_main_menu();
    fill(screen.surface(), kBlack);
    main_menu->update();
    main_menu->draw();
    screen.present();
}

void App::quit_game() {
    state.set_app_state(APPSTATE::QUIT_APP);
}

}  // namespace kelvara
