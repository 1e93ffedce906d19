#include "ui/gameover.hpp"

#include <utility>

namespace kelvara {

GameOverMenu::GameOverMenu(Context context, Action restart_callback, Action main_menu_callback,
                           Action quit_callback)
    : context_(context),
      restart_callback_(std::move(restart_callback)),
      main_menu_callback_(std::move(main_menu_callback)),
      quit_callback_(std::move(quit_callback)) {}

void GameOverMenu::handle_event(const SDL_Event&) {}
void GameOverMenu::update() {}
void GameOverMenu::draw() {}

}  // namespace kelvara
