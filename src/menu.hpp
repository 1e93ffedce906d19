#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "asset_paths.hpp"
#include "context.hpp"
#include "entities/animate.hpp"
#include "platform/backdrop.hpp"
#include "platform/geometry.hpp"
#include "platform/sdl_handles.hpp"
#include "ui/button.hpp"
#include "ui/menu_focus.hpp"
#include "ui/scene.hpp"

namespace kelvara {

// The menu cycles through every frame on the asset list.
inline constexpr int kMenuBackgroundFrames = static_cast<int>(asset::menu_background_frames.size());
inline constexpr int kMenuFrameDelay = 3;

// The fill behind the menu background: a purple that swings slowly with the ticks.
Color pulse_color(std::uint32_t ticks);

// The menu's pictures as decoded from their files, shared by every menu built from them. Menus
// only read them. Decoding the fifteen PNGs is most of what building a menu costs, so the App
// decodes them once at start-up, where a damaged file stops the game, and each return to the
// menu reuses them.
struct MenuArt {
    std::shared_ptr<SDL_Surface> title;
    std::vector<std::shared_ptr<SDL_Surface>> background_frames;
};

// Decodes the title and every background frame in order; throws SdlError naming a file that
// cannot be read.
MenuArt load_menu_art();

// The screen of the main menu: animated background, title and the mode buttons.
class MainMenu : public Scene {
  public:
    // Shows pictures decoded by load_menu_art.
    MainMenu(Context context, const MenuArt& art, Action endless_game, Action timed,
             Action tutorial, Action quit_callback);

    void rescale_assets();
    void create_buttons();
    void handle_event(const SDL_Event& event) override;
    void navigate(const SDL_Event& event) override;
    void forget_focus() override { focus_.forget(); }
    void run_frame(std::uint32_t current_time) override;
    // Rescales and rebuilds for the new window size; the background keeps its place in the cycle.
    void on_resize();
    void update();
    void draw();

    std::shared_ptr<SDL_Surface> title_image_original;
    std::vector<std::shared_ptr<SDL_Surface>> bg_frames_original;
    SurfacePtr title_image;
    Rect title_rect;
    // Each frame at the window's size; the backdrop scales it when it shows.
    Animation::Frames bg_frames;
    Animation background_animation;
    ButtonList buttons;

  private:
    void scale_background();
    void scale_title();

    Context context_;
    Action endless_game_;
    Action timed_;
    Action tutorial_;
    Action quit_callback_;
    // The pulse colour, the current background frame and the title, ready to copy.
    Backdrop backdrop_;
    MenuFocus focus_;
};

}  // namespace kelvara
