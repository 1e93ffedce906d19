#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app.hpp"
#include "kelvara_version.hpp"
#include "support/fake_platform.hpp"
#include "support/sdl_events.hpp"

namespace kelvara::testing {

// The whole game as a player starts it, on the real media layer's dummy drivers, with the
// platform in the test's hands.
class AppFixture : public ::testing::Test {
  protected:
    FakePlatform platform;
    App app{version_text, platform};

    // A left click where the mouse is: the menus read the mouse's position, not the click's.
    void click(Point at) {
        platform.mouse = at;
        push_left_click(at.x, at.y);
    }

    // Starts the endless game and holds the key until the ball has left the window and shrunk
    // away; returns once the game-over screen holds.
    void lose_an_endless_game(SDL_Scancode leaning) {
        app.play_endless();
        platform.held_keys = {leaning};
        for (int frame = 0; frame < 5000 && !app.state().is_app_state(APPSTATE::GAME_OVER);
             ++frame) {
            ASSERT_TRUE(app.run_frame());
        }
        platform.held_keys.clear();
        ASSERT_TRUE(app.state().is_app_state(APPSTATE::GAME_OVER));
    }
};

// A way from the main menu into play, and the state it leads to.
struct PlayStart {
    std::string name;
    void (App::*start)();
    APPSTATE state;
    friend void PrintTo(const PlayStart& each, std::ostream* out) { *out << each.name; }
};

// The three ways into play, for tests that hold in each of them.
inline const std::vector<PlayStart> kPlayStarts{
    {"Endless", &App::play_endless, APPSTATE::ENDLESS},
    {"Tutorial", &App::play_tutorial, APPSTATE::TUTORIAL},
    {"Timed", &App::play_timed, APPSTATE::TIMED},
};

// A play start's name as its test's name.
inline std::string play_start_name(const ::testing::TestParamInfo<PlayStart>& info) {
    return info.param.name;
}

}  // namespace kelvara::testing
