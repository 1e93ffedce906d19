#include "menu.hpp"

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "asset_paths.hpp"
#include "platform/events.hpp"
#include "platform/image.hpp"

namespace kelvara {

namespace {

constexpr double kTitleWidthShare = 0.5;
constexpr double kTitleCentreHeightShare = 0.2;

constexpr int kButtonWidth = 200;
constexpr int kWideButtonExtra = 80;
constexpr int kButtonHeight = 50;
constexpr int kButtonSpacing = 70;
constexpr Color kLabelColor{255, 255, 255};
constexpr Color kLabelHoveredColor{128, 0, 200};
constexpr Color kUnavailableColor{128, 128, 150};
constexpr Color kUnavailableHoveredColor{128, 190, 128};
constexpr Color kQuitHoveredColor{255, 0, 80};

struct MenuButton {
    const char* label;
    int spacing_steps;
    int width;
    Color text_color;
    Color hovered_color;
    Action MainMenu::*action;  // null: the button has no action
    bool active;
};

constexpr std::array<MenuButton, 5> kMenuButtons{{
    {"Endless Mode", 0, kButtonWidth + kWideButtonExtra, kLabelColor, kLabelHoveredColor,
     &MainMenu::endless_game, true},
    {"Timed Mode", 1, kButtonWidth + kWideButtonExtra, kLabelColor, kLabelHoveredColor,
     &MainMenu::timed, true},
    {"Story Mode", 2, kButtonWidth + kWideButtonExtra, kUnavailableColor, kUnavailableHoveredColor,
     nullptr, false},
    {"Tutorial Mode", 3, kButtonWidth + kWideButtonExtra, kLabelColor, kLabelHoveredColor,
     &MainMenu::tutorial, true},
    {"Quit", 4, kButtonWidth, kLabelColor, kQuitHoveredColor, &MainMenu::quit_callback, true},
}};

std::string frame_path(int number) {
    return asset::menu_background_frames.at(number - 1);
}

}  // namespace

Color pulse_color(std::uint32_t ticks) {
    const double seconds = ticks / 1000.0;
    const double pulse = (std::sin(seconds) + 1.0) / 2.0;
    const auto value = static_cast<Uint8>(trunc_to_int(20 + 15 * pulse));
    return Color{value, 0, value};
}

MainMenu::MainMenu(Context context, Action endless_game, Action timed, Action tutorial,
                   Action quit_callback)
    : endless_game(std::move(endless_game)),
      timed(std::move(timed)),
      tutorial(std::move(tutorial)),
      quit_callback(std::move(quit_callback)),
      background_animation({}, kMenuFrameDelay),
      context_(context) {
    load_images();
    rescale_assets();
    background_animation = Animation(bg_frames, kMenuFrameDelay);
    create_buttons();
}

void MainMenu::load_images() {
    // Decoded as stored: these images are only ever shown scaled, and scaling converts them.
    title_image_original = decode_image(asset::title);
    for (int number = 1; number <= kMenuBackgroundFrames; ++number) {
        bg_frames_original.push_back(decode_image(frame_path(number)));
    }
}

void MainMenu::rescale_assets() {
    scale_background();
    scale_title();
}

void MainMenu::scale_background() {
    bg_frames.clear();
    for (const std::shared_ptr<SDL_Surface>& original : bg_frames_original) {
        bg_frames.push_back(std::make_shared<ScaledImage>(original, context_.screen.width(),
                                                          context_.screen.height()));
    }
}

void MainMenu::scale_title() {
    const int w = context_.screen.width();
    const int h = context_.screen.height();
    const int title_width = trunc_to_int(w * kTitleWidthShare);
    const double factor = static_cast<double>(title_width) / title_image_original->w;
    const int title_height = trunc_to_int(title_image_original->h * factor);
    title_image = scale_nearest(title_image_original.get(), title_width, title_height);
    title_rect = Rect::centered(floor_div(w, 2), trunc_to_int(h * kTitleCentreHeightShare),
                                title_width, title_height);
}

void MainMenu::create_buttons() {
    const int w = context_.screen.width();
    const int h = context_.screen.height();
    const int start_y = floor_div(h, 4) + floor_div(h, 7);
    const int center_x = floor_div(w, 2);
    ButtonList rebuilt;
    for (const MenuButton& each : kMenuButtons) {
        Action action = each.action != nullptr ? this->*each.action : Action{};
        rebuilt.push_back(std::make_shared<Button>(
            context_, each.label, center_x, start_y + kButtonSpacing * each.spacing_steps,
            each.width, kButtonHeight, each.text_color, each.hovered_color, std::move(action),
            each.active));
    }
    buttons = std::move(rebuilt);
}

void MainMenu::handle_event(const SDL_Event& event) {
    if (is_left_click(event)) {
        click_buttons(buttons, context_.platform.mouse_position());
    } else if (is_window_resize(event)) {
        on_resize();
    }
}

void MainMenu::on_resize() {
    rescale_assets();
    create_buttons();
    background_animation.frames = bg_frames;
}

void MainMenu::update() {
    background_animation.update();
}

void MainMenu::draw() {
    SDL_Surface* surface = context_.screen.surface();
    // The background frame over the pulse colour and the title over both come as one image,
    // composed again only when one of them changed, which is about three frames in eight.
    const ScaledImage& frame = *background_animation.frames.at(background_animation.current_frame);
    backdrop_.draw({pulse_color(context_.platform.ticks()), &frame, title_image.get(),
                    Point{title_rect.x, title_rect.y}},
                   surface);
    draw_buttons(buttons, surface, context_.platform.mouse_position());
}

}  // namespace kelvara
