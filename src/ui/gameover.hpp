#pragma once

#include <SDL.h>

#include "context.hpp"
#include "platform/font_handle.hpp"
#include "platform/sdl_handles.hpp"
#include "ui/button.hpp"
#include "ui/menu_focus.hpp"
#include "ui/scene.hpp"

namespace kelvara {

// The game-over screen drawn over the last picture of play: a large red title and the
// Restart, Main Menu and Exit buttons.
class GameOverMenu : public Scene {
  public:
    GameOverMenu(Context context, Action restart_callback, Action main_menu_callback,
                 Action quit_callback);

    // Lays the three buttons out for the current window size.
    void create_buttons();
    void handle_event(const SDL_Event& event) override;
    void navigate(const SDL_Event& event) override;
    void forget_focus() override { focus_.forget(); }
    void run_frame(std::uint32_t current_time) override;
    // Rebuilds the buttons, so they follow the window in every game-over frame.
    void update();
    // Draws the buttons and then the title over whatever the window already shows.
    void draw();

    ButtonList buttons;
    FontHandle font;

  private:
    Context context_;
    Action restart_callback_;
    Action main_menu_callback_;
    Action quit_callback_;
    // "GAME OVER" never changes, so it is rendered once.
    SurfacePtr title_surface_;
    MenuFocus focus_;
};

}  // namespace kelvara
