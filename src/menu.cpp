/*
 * Builds and runs the main menu from pictures decoded once and shared. Construction and a window
 * resize take the same path: the background frames and the title are fitted to the window, the
 * button rows are laid out again and the animation receives the new frames. After that each frame
 * advances the animation, then draws the backdrop and the buttons over it. Clicks and keyboard
 * focus both work on the one button list, which carries the actions handed to the constructor.
 */
#include "menu.hpp"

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
// Counted from one row to the next: with buttons 50 high, 20 pixels stay free between them.
constexpr int kButtonSpacing = 70;
constexpr Color kLabelColor{255, 255, 255};
constexpr Color kLabelHoveredColor{128, 0, 200};
constexpr Color kUnavailableColor{128, 128, 150};
constexpr Color kUnavailableHoveredColor{128, 190, 128};
constexpr Color kQuitHoveredColor{255, 0, 80};

std::string frame_path(int number) {
    // Numbers start at 1, the array at 0; a number outside the list throws instead of reading past
    // it.
    return asset::menu_background_frames.at(number - 1);
}

}  // namespace

Color pulse_color(std::uint32_t ticks) {
    const double seconds = ticks / 1000.0;
    // One swing takes 2π seconds, about 6.3. The sine is moved from -1..1 to 0..1, so red and blue
    // stay within 20 to 35: at 0 ticks the pulse is 0.5 and 27.5 is cut to 27.
    const double pulse = (std::sin(seconds) + 1.0) / 2.0;
    const auto value = static_cast<Uint8>(trunc_to_int(20 + 15 * pulse));
    return Color{value, 0, value};
}

MenuArt load_menu_art() {
    // Decoded as stored: these images are only ever shown scaled, and scaling converts them.
    MenuArt art;
    art.title = decode_image(asset::title);
    for (int number = 1; number <= kMenuBackgroundFrames; ++number) {
        art.background_frames.push_back(decode_image(frame_path(number)));
    }
    return art;
}

MainMenu::MainMenu(Context context, const MenuArt& art, Action endless_game, Action timed,
                   Action tutorial, Action quit_callback)
    : title_image_original(art.title),
      bg_frames_original(art.background_frames),
      background_animation({}, kMenuFrameDelay),
      context_(context),
      endless_game_(std::move(endless_game)),
      timed_(std::move(timed)),
      tutorial_(std::move(tutorial)),
      quit_callback_(std::move(quit_callback)) {
    rescale_assets();
    // The animation starts empty in the initialiser list because the scaled frames exist only once
    // rescale_assets has run; here it gets the real ones.
    background_animation = Animation(bg_frames, kMenuFrameDelay);
    create_buttons();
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
    // One factor for both sides keeps the picture's proportions. In a window 1000 wide, an 800 by
    // 200 title becomes 500 wide, the factor is 0.625 and the height 125.
    const double factor = static_cast<double>(title_width) / title_image_original->w;
    const int title_height = trunc_to_int(title_image_original->h * factor);
    title_image = scale_nearest(title_image_original.get(), title_width, title_height);
    title_rect = Rect::centered(floor_div(w, 2), trunc_to_int(h * kTitleCentreHeightShare),
                                title_width, title_height);
}

void MainMenu::create_buttons() {
    const int w = context_.screen.width();
    const int h = context_.screen.height();
    // The first row follows the window's height, but the spacing is fixed. At a height of 720 it
    // is 180 + 102 = 282, and Quit, four steps down, is at 562.
    const double start_y = floor_div(h, 4) + floor_div(h, 7);
    const double center_x = floor_div(w, 2);
    const auto row = [&](const char* label, int spacing_steps, int width, Color text_color,
                         Color hovered_color, const Action& action) {
        return ButtonRow{label,         center_x,      start_y + kButtonSpacing * spacing_steps,
                         width,         kButtonHeight, text_color,
                         hovered_color, action,        static_cast<bool>(action)};
    };
    constexpr int kWide = kButtonWidth + kWideButtonExtra;
    // Story Mode is shown but not available yet: it has no action and ignores clicks.
    buttons = build_buttons(
        context_,
        {row("Endless Mode", 0, kWide, kLabelColor, kLabelHoveredColor, endless_game_),
         row("Timed Mode", 1, kWide, kLabelColor, kLabelHoveredColor, timed_),
         row("Story Mode", 2, kWide, kUnavailableColor, kUnavailableHoveredColor, Action{}),
         row("Tutorial Mode", 3, kWide, kLabelColor, kLabelHoveredColor, tutorial_),
         row("Quit", 4, kButtonWidth, kLabelColor, kQuitHoveredColor, quit_callback_)});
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
    // The animation holds its own list, so without this it would go on showing frames of the old
    // size. Only the list is replaced: the count is unchanged, so the current index stays valid.
    background_animation.frames = bg_frames;
}

void MainMenu::navigate(const SDL_Event& event) {
    focus_.handle_event(event, buttons, context_.platform);
}

void MainMenu::run_frame(std::uint32_t) {
    update();
    draw();
}

void MainMenu::update() {
    background_animation.update();
}

void MainMenu::draw() {
    SDL_Surface* surface = context_.screen.draw_target();
    // The background frame over the pulse colour and the title over both are drawn again only
    // when one of them changed, about three frames in eight, or when the window was drawn on
    // by someone else; the buttons cover the same places in full every frame.
    const ScaledImage& frame = *background_animation.frames.at(background_animation.current_frame);
    backdrop_.draw({pulse_color(context_.platform.ticks()), &frame, title_image.get(),
                    Point{title_rect.x, title_rect.y}},
                   surface, context_.screen.draws());
    // Drawn after the backdrop, which would otherwise cover them.
    draw_buttons(buttons, surface, context_.platform.mouse_position(), focus_.shown());
}

}  // namespace kelvara
