#include "ui/pause.hpp"

#include <utility>

#include "platform/events.hpp"

namespace kelvara {

PauseMenu::PauseMenu(Context context, Action resume_callback, Action restart_callback,
                     Action go_to_menu_callback, Action quit_callback)
    : context_(context),
      resume_callback_(std::move(resume_callback)),
      restart_callback_(std::move(restart_callback)),
      go_to_menu_callback_(std::move(go_to_menu_callback)),
      quit_callback_(std::move(quit_callback)) {}

void PauseMenu::handle_event(const SDL_Event& event) {
    if (is_key_down(event, SDLK_ESCAPE)) {
        resume_callback_();
    }
}
void PauseMenu::update() {}
void PauseMenu::draw() {}

}  // namespace kelvara
