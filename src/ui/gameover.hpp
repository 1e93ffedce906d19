#pragma once

#include <SDL.h>

#include "context.hpp"

namespace kelvara {

// The game-over screen drawn over the last picture of play.
class GameOverMenu {
  public:
    GameOverMenu(Context context, Action restart_callback, Action main_menu_callback,
                 Action quit_callback);

    void handle_event(const SDL_Event& event);
    void update();
    void draw();

  private:
    Context context_;
    Action restart_callback_;
    Action main_menu_callback_;
    Action quit_callback_;
};

}  // namespace kelvara
