#pragma once

#include <SDL.h>

#include "context.hpp"

namespace kelvara {

// The pause screen drawn over the frozen play field. It also hears every event of the play
// states, which is how Escape pauses a running game.
class PauseMenu {
  public:
    PauseMenu(Context context, Action resume_callback, Action restart_callback,
              Action go_to_menu_callback, Action quit_callback);

    void handle_event(const SDL_Event& event);
    void update();
    void draw();

  private:
    Context context_;
    Action resume_callback_;
    Action restart_callback_;
    Action go_to_menu_callback_;
    Action quit_callback_;
};

}  // namespace kelvara
