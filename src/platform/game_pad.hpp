#pragma once

#include <SDL.h>

#include "platform/game_actions.hpp"
#include "platform/sdl_handles.hpp"

namespace kelvara {

// The game pad that drives the game: the first one SDL's game-controller mapping knows,
// plugged in before or during play. A second pad waits until the first is pulled out. What it
// holds is read through the Platform's held actions; what it presses arrives as events.
class GamePad {
  public:
    // Opens the first pad already plugged in, if any.
    GamePad();

    // Follows plug-ins and pull-outs; true when `event` pulled out the pad that drove the game.
    bool follow(const SDL_Event& event);
    // Whether the pad that drives the game holds `action` now; false while there is none.
    bool holds(GameAction action) const;

  private:
    void open_first();

    GameControllerPtr pad_;
};

}  // namespace kelvara
