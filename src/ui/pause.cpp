/*
 * Runs the pause screen: a column of four buttons right of the centred title, rebuilt for the
 * window size and redrawn in every frame. Clicks and the pause key come in through `handle_event`,
 * while the back key and the focus keys come in through `navigate`. Both ways end in the callbacks
 * given to the constructor, and both use the button list of the latest layout.
 */
#include "ui/pause.hpp"

#include <utility>

#include "platform/events.hpp"
#include "platform/image.hpp"
#include "text/font.hpp"
#include "text/text.hpp"

namespace kelvara {

namespace {

constexpr const char* kPauseTitle = "PAUSED";
constexpr int kPauseButtonWidth = 175;
constexpr int kPauseButtonHeight = 40;
constexpr int kSpacing = 60;
constexpr int kStartRowsAboveCentre = 3;
constexpr Color kPauseLabelColor{50, 100, 200};
constexpr Color kExitLabelColor{200, 50, 50};
constexpr Color kPauseHoveredColor{255, 255, 255};

}  // namespace

PauseMenu::PauseMenu(Context context, Action resume_callback, Action restart_callback,
                     Action go_to_menu_callback, Action quit_callback)
    : font(FontEngine(context.fonts).font),
      context_(context),
      resume_callback_(std::move(resume_callback)),
      restart_callback_(std::move(restart_callback)),
      go_to_menu_callback_(std::move(go_to_menu_callback)),
      quit_callback_(std::move(quit_callback)),
      title_surface_(render_text(font.get(), kPauseTitle, kWhite)) {
    // Fills the list before any frame has run, since events can reach the menu earlier than its
    // first `update`.
    create_buttons();
}

// At 1003 by 600 the column's centre is 250 + 501 = 751, not 752.25, and the rows start at 300 -
// 180 = 120: Resume at 120, Restart at 195, Main Menu at 270 and Exit at 420.
void PauseMenu::create_buttons() {
    const int w = context_.screen.width();
    const int h = context_.screen.height();
    // Two separate floor divisions: at an odd width this is not three quarters of it.
    const double center_x = floor_div(w, 4) + floor_div(w, 2);
    const double start_y = floor_div(h, 2) - kSpacing * kStartRowsAboveCentre;
    // Rows a step and a quarter apart; the gap before Exit is twice that.
    const auto row = [&](const char* label, double spacing_steps, Color text_color,
                         const Action& action) {
        return ButtonRow{label,
                         center_x,
                         start_y + kSpacing * spacing_steps,
                         kPauseButtonWidth,
                         kPauseButtonHeight,
                         text_color,
                         kPauseHoveredColor,
                         action};
    };
    buttons =
        build_buttons(context_, {row("Resume", 0, kPauseLabelColor, resume_callback_),
                                 row("Restart", 1.25, kPauseLabelColor, restart_callback_),
                                 row("Main Menu", 2.5, kPauseLabelColor, go_to_menu_callback_),
                                 row("Exit", 5, kExitLabelColor, quit_callback_)});
}

void PauseMenu::handle_event(const SDL_Event& event) {
    if (is_left_click(event)) {
        click_buttons(buttons, context_.platform.mouse_position());
    }
    // The same callback serves both directions: this handler also hears the events of play, so the
    // key that resumes a paused game pauses a running one.
    if (is_pressed(event, GameAction::pause)) {
        resume_callback_();
    }
}

void PauseMenu::navigate(const SDL_Event& event) {
    if (is_pressed(event, GameAction::back)) {
        resume_callback_();
        // The event stops here, so going back never also moves the focus or chooses a button.
        return;
    }
    focus_.handle_event(event, buttons, context_.platform);
}

void PauseMenu::run_frame(std::uint32_t) {
    update();
    draw();
}

void PauseMenu::update() {
    create_buttons();
}

void PauseMenu::draw() {
    SDL_Surface* surface = context_.screen.draw_target();
    draw_buttons(buttons, surface, context_.platform.mouse_position(), focus_.shown());
    blit_centered(title_surface_.get(), surface, floor_div(context_.screen.width(), 2),
                  floor_div(context_.screen.height(), 2));
}

}  // namespace kelvara
