#pragma once

#include <memory>

#include "FSM/statem.hpp"
#include "context.hpp"
#include "entities/player.hpp"
#include "mode.hpp"
#include "sound.hpp"
#include "support/headless_screen.hpp"

namespace kelvara::testing {

// A play field in a headless base-sized window, with its own state and sound managers and a
// scripted clock, built the way the App builds one.
class PlayFieldTest : public HeadlessScreen {
  protected:
    StateManager state;
    SoundManager sound{platform};
    GameContext game{{screen, platform, fonts}, state, sound};
    std::shared_ptr<Player> player = std::make_shared<Player>(game);
    Mode mode{game, player};

    // Timers so far off that no kind spawns unless a test opens it.
    void hold_spawns() {
        mode.flake_spawn_interval = 1'000'000'000;
        mode.rock_spawn_interval = 1'000'000'000;
        mode.power_up_spawn_interval = 1'000'000'000;
        mode.level_reducer_spawn_interval = 1'000'000'000;
    }

    // Places a snowflake or a rock at rest so that its next update puts its rect's top-left
    // corner at (x, y): the first step of speed is a fraction, which the rect drops.
    template <class T>
    static void place_for_next_update(T& object, int x, int y) {
        object.speed = 0;
        object.x = x;
        object.y = y;
    }
};

}  // namespace kelvara::testing
