#pragma once

#include <SDL.h>

#include "context.hpp"
#include "platform/font_handle.hpp"
#include "platform/sdl_handles.hpp"
#include "ui/button.hpp"
#include "ui/menu_focus.hpp"
#include "ui/scene.hpp"

namespace kelvara {

// The pause screen drawn over the frozen play field. It also hears the events of the play
// states, which is how Escape (or a pad's Start) pauses a running game; the App keeps left
// clicks from it there, since its buttons are not drawn until the game is paused, and offers
// it the menu keys and a pad's B only while it shows.
class PauseMenu : public Scene {
  public:
    PauseMenu(Context context, Action resume_callback, Action restart_callback,
              Action go_to_menu_callback, Action quit_callback);

    // Lays the four buttons out for the current window size.
    void create_buttons();
    void handle_event(const SDL_Event& event) override;
    void navigate(const SDL_Event& event) override;
    void forget_focus() override { focus_.forget(); }
    void run_frame(std::uint32_t current_time) override;
    // Rebuilds the buttons, so they follow the window in every paused frame.
    void update();
    // Draws the buttons and then the title over whatever the window already shows.
    void draw();

    FontHandle font;
    ButtonList buttons;

  private:
    Context context_;
    Action resume_callback_;
    Action restart_callback_;
    Action go_to_menu_callback_;
    Action quit_callback_;
    // "PAUSED" never changes, so it is rendered once.
    SurfacePtr title_surface_;
    MenuFocus focus_;
};

}  // namespace kelvara
