/*
 * Lays out, draws and answers the screen shown once a game has ended. Each frame rebuilds the
 * buttons from the current window size and then draws them, while clicks and keys act on that same
 * list and run the callbacks given to the constructor. The focus survives the rebuilding because
 * `MenuFocus` keeps a position in the list, not a button, so the rows must keep their order from
 * frame to frame.
 */
#include "ui/gameover.hpp"

#include <utility>

#include "platform/events.hpp"
#include "platform/image.hpp"
#include "text/font.hpp"
#include "text/text.hpp"

namespace kelvara {

namespace {

constexpr const char* kGameOverTitle = "GAME OVER";
// The title sits this far above the bottom edge, so a low window cuts it off at the top.
constexpr int kTitleRiseFromBottom = 700;
constexpr int kGameOverButtonWidth = 175;
constexpr int kGameOverButtonHeight = 40;
constexpr Color kGameOverLabelColor{200, 50, 50};
constexpr Color kGameOverHoveredColor{255, 255, 255};

}  // namespace

// The title is rendered with `font` during initialisation, which relies on the class declaring
// `font` before `title_surface_`.
GameOverMenu::GameOverMenu(Context context, Action restart_callback, Action main_menu_callback,
                           Action quit_callback)
    : font(FontEngine(context.fonts, font_kind::game_over).font),
      context_(context),
      restart_callback_(std::move(restart_callback)),
      main_menu_callback_(std::move(main_menu_callback)),
      quit_callback_(std::move(quit_callback)),
      title_surface_(render_text(font.get(), kGameOverTitle, kRed)) {
    create_buttons();
}

// In a 1000 by 601 window the centres fall at x 250, 500 and 750, with Restart and Exit at y 300
// and Main Menu at 400.
void GameOverMenu::create_buttons() {
    const int w = context_.screen.width();
    const int h = context_.screen.height();
    // Centres in quarters of the width, kept as fractions; Main Menu drops below the others.
    const auto row = [&](const char* label, int quarters_across, int drop_below_centre,
                         const Action& action) {
        return ButtonRow{label,
                         w / 4.0 * quarters_across,
                         static_cast<double>(floor_div(h, 2) + drop_below_centre),
                         kGameOverButtonWidth,
                         kGameOverButtonHeight,
                         kGameOverLabelColor,
                         kGameOverHoveredColor,
                         action};
    };
    buttons = build_buttons(context_, {row("Restart", 1, 0, restart_callback_),
                                       row("Main Menu", 2, 100, main_menu_callback_),
                                       row("Exit", 3, 0, quit_callback_)});
}

void GameOverMenu::handle_event(const SDL_Event& event) {
    if (is_left_click(event)) {
        click_buttons(buttons, context_.platform.mouse_position());
    } else if (is_window_resize(event)) {
        // Done at once rather than left to the next frame, so a click arriving in between is
        // tested against the new layout.
        update();
    }
}

void GameOverMenu::navigate(const SDL_Event& event) {
    focus_.handle_event(event, buttons, context_.platform);
}

void GameOverMenu::run_frame(std::uint32_t) {
    update();
    draw();
}

void GameOverMenu::update() {
    create_buttons();
}

void GameOverMenu::draw() {
    SDL_Surface* surface = context_.screen.draw_target();
    draw_buttons(buttons, surface, context_.platform.mouse_position(), focus_.shown());
    blit_centered(title_surface_.get(), surface, floor_div(context_.screen.width(), 2),
                  context_.screen.height() - kTitleRiseFromBottom);
}

}  // namespace kelvara
