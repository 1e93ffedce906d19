#include "ui/pause.hpp"

#include <array>
#include <utility>

#include "platform/events.hpp"
#include "platform/image.hpp"
#include "ui/font.hpp"
#include "ui/text.hpp"

namespace kelvara {

namespace {

constexpr const char* kTitle = "PAUSED";
constexpr int kButtonWidth = 175;
constexpr int kButtonHeight = 40;
constexpr int kSpacing = 60;
constexpr int kStartRowsAboveCentre = 3;
constexpr Color kLabelColor{50, 100, 200};
constexpr Color kExitLabelColor{200, 50, 50};
constexpr Color kHoveredColor{255, 255, 255};

struct PauseButton {
    const char* label;
    double spacing_steps;  // fractions allowed: the gap before Exit is twice the others
    Color text_color;
    Action PauseMenu::*action;
};

constexpr std::array<PauseButton, 4> kPauseButtons{{
    {"Resume", 0, kLabelColor, &PauseMenu::resume_callback},
    {"Restart", 1.25, kLabelColor, &PauseMenu::restart_callback},
    {"Main Menu", 2.5, kLabelColor, &PauseMenu::go_to_menu_callback},
    {"Exit", 5, kExitLabelColor, &PauseMenu::quit_callback},
}};

}  // namespace

PauseMenu::PauseMenu(Context context, Action resume_callback, Action restart_callback,
                     Action go_to_menu_callback, Action quit_callback)
    : resume_callback(std::move(resume_callback)),
      restart_callback(std::move(restart_callback)),
      go_to_menu_callback(std::move(go_to_menu_callback)),
      quit_callback(std::move(quit_callback)),
      font(FontEngine(context.fonts).font),
      context_(context),
      title_surface_(render_text(font.get(), kTitle, kWhite)) {
    create_buttons();
}

void PauseMenu::create_buttons() {
    const int w = context_.screen.width();
    const int h = context_.screen.height();
    // Two separate floor divisions: at an odd width this is not three quarters of it.
    const int center_x = floor_div(w, 4) + floor_div(w, 2);
    const int start_y = floor_div(h, 2) - kSpacing * kStartRowsAboveCentre;
    ButtonList rebuilt;
    for (const PauseButton& each : kPauseButtons) {
        rebuilt.push_back(std::make_shared<Button>(
            context_, each.label, center_x, start_y + kSpacing * each.spacing_steps, kButtonWidth,
            kButtonHeight, each.text_color, kHoveredColor, this->*each.action));
    }
    buttons = std::move(rebuilt);
}

void PauseMenu::handle_event(const SDL_Event& event) {
    if (is_left_click(event)) {
        click_buttons(buttons, context_.platform.mouse_position());
    }
    if (is_key_down(event, SDLK_ESCAPE)) {
        resume_callback();
    }
}

void PauseMenu::update() {
    create_buttons();
}

void PauseMenu::draw() {
    SDL_Surface* surface = context_.screen.surface();
    draw_buttons(buttons, surface, context_.platform.mouse_position());
    blit_centered(title_surface_.get(), surface, floor_div(context_.screen.width(), 2),
                  floor_div(context_.screen.height(), 2));
}

}  // namespace kelvara
