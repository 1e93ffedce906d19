#pragma once

#include <SDL.h>

#include "context.hpp"
#include "platform/sdl_handles.hpp"
#include "ui/button.hpp"

namespace kelvara {

// The game-over screen drawn over the last picture of play: a large red title and the
// Restart, Main Menu and Exit buttons.
class GameOverMenu {
  public:
    GameOverMenu(Context context, Action restart_callback, Action main_menu_callback,
                 Action quit_callback);

    // Lays the three buttons out for the current window size.
    void create_buttons();
    void handle_event(const SDL_Event& event);
    // Rebuilds the buttons, so they follow the window in every game-over frame.
    void update();
    // Draws the buttons and then the title over whatever the window already shows.
    void draw();

    ButtonList buttons;
    Action restart_callback;
    Action main_menu_callback;
    Action quit_callback;
    FontHandle font;

  private:
    Context context_;
    // "GAME OVER" never changes, so it is rendered once.
    SurfacePtr title_surface_;
};

}  // namespace kelvara
