#include "ui/gameover.hpp"

#include <array>
#include <utility>

#include "platform/events.hpp"
#include "platform/image.hpp"
#include "ui/font.hpp"
#include "ui/text.hpp"

namespace kelvara {

namespace {

constexpr const char* kTitle = "GAME OVER";
// The title sits this far above the bottom edge, so a low window cuts it off at the top.
constexpr int kTitleRiseFromBottom = 700;
constexpr int kButtonWidth = 175;
constexpr int kButtonHeight = 40;
constexpr Color kLabelColor{200, 50, 50};
constexpr Color kHoveredColor{255, 255, 255};

struct GameOverButton {
    const char* label;
    int quarters_across;  // centre x in quarters of the width, kept as a fraction
    int drop_below_centre;
    Action GameOverMenu::*action;
};

constexpr std::array<GameOverButton, 3> kGameOverButtons{{
    {"Restart", 1, 0, &GameOverMenu::restart_callback},
    {"Main Menu", 2, 100, &GameOverMenu::main_menu_callback},
    {"Exit", 3, 0, &GameOverMenu::quit_callback},
}};

}  // namespace

GameOverMenu::GameOverMenu(Context context, Action restart_callback, Action main_menu_callback,
                           Action quit_callback)
    : restart_callback(std::move(restart_callback)),
      main_menu_callback(std::move(main_menu_callback)),
      quit_callback(std::move(quit_callback)),
      font(FontEngine(context.fonts, font_kind::game_over).font),
      context_(context),
      title_surface_(render_text(font.get(), kTitle, kRed)) {
    create_buttons();
}

void GameOverMenu::create_buttons() {
    const int w = context_.screen.width();
    const int h = context_.screen.height();
    ButtonList rebuilt;
    for (const GameOverButton& each : kGameOverButtons) {
        const double center_x = w / 4.0 * each.quarters_across;
        rebuilt.push_back(std::make_shared<Button>(
            context_, each.label, center_x, floor_div(h, 2) + each.drop_below_centre, kButtonWidth,
            kButtonHeight, kLabelColor, kHoveredColor, this->*each.action));
    }
    buttons = std::move(rebuilt);
}

void GameOverMenu::handle_event(const SDL_Event& event) {
    if (is_left_click(event)) {
        click_buttons(buttons, context_.platform.mouse_position());
    } else if (is_window_resize(event)) {
        update();
    }
}

void GameOverMenu::update() {
    create_buttons();
}

void GameOverMenu::draw() {
    SDL_Surface* surface = context_.screen.surface();
    draw_buttons(buttons, surface, context_.platform.mouse_position());
    blit_centered(title_surface_.get(), surface, floor_div(context_.screen.width(), 2),
                  context_.screen.height() - kTitleRiseFromBottom);
}

}  // namespace kelvara
