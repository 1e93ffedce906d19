#include "menu.hpp"

#include <utility>

namespace kelvara {

MainMenu::MainMenu(Context context, Action endless_game, Action timed, Action tutorial,
                   Action quit_callback)
    : context_(context),
      endless_game_(std::move(endless_game)),
      timed_(std::move(timed)),
      tutorial_(std::move(tutorial)),
      quit_callback_(std::move(quit_callback)) {}

void MainMenu::handle_event(const SDL_Event&) {}
void MainMenu::update() {}
void MainMenu::draw() {}

}  // namespace kelvara
