#pragma once

#include <SDL.h>

#include "context.hpp"

namespace kelvara {

// The screen of the main menu: animated background, title and the mode buttons.
class MainMenu {
  public:
    MainMenu(Context context, Action endless_game, Action timed, Action tutorial,
             Action quit_callback);

    void handle_event(const SDL_Event& event);
    void update();
    void draw();

  private:
    Context context_;
    Action endless_game_;
    Action timed_;
    Action tutorial_;
    Action quit_callback_;
};

}  // namespace kelvara
