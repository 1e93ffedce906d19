#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "platform/geometry.hpp"
#include "platform/sdl_handles.hpp"

namespace kelvara {

// The game window and its drawing surface. Everything that draws holds the one Screen by
// reference and asks it for the surface each time: SDL hands out a new surface after a
// resize, so nobody else may keep that pointer.
class Screen {
  public:
    Screen(int width, int height);

    // The surface to draw on. Asking for it counts as drawing on the window, so that a drawer
    // that leaves its picture there between frames (the menu's backdrop) can tell from
    // draws() whether anyone else has drawn since its own last frame.
    SDL_Surface* draw_target() {
        ++draws_;
        return surface_;
    }
    // The window's pixels, to read only; reading is not drawing and is not counted.
    const SDL_Surface* surface() const { return surface_; }
    // How many times the window has been handed out to draw on; a new surface after a resize
    // counts too, so it is never taken for the old one.
    std::uint64_t draws() const { return draws_; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    SDL_Window* window() const { return window_.get(); }

    // Re-creates the surface at the new size; the Screen itself stays the same object.
    void resize(int width, int height);
    void set_caption(const std::string& caption);
    // Loads the icon from a file; throws SdlError naming the file when it cannot be read.
    void set_icon(const std::string& path);
    void present();
    // How many frames have gone to the window so far.
    std::uint64_t presents() const { return presents_; }
    // Switches between the desktop's full screen and the window at its size before; SDL then
    // reports the new size as a resize.
    void toggle_full_screen();

  private:
    void refresh_surface();
    // Back to the size the window had before full screen, if the driver has not done it.
    void restore_window_size();

    WindowPtr window_;
    SDL_Surface* surface_ = nullptr;  // owned by the window
    std::uint64_t draws_ = 0;
    std::uint64_t presents_ = 0;
    // The window's size when it last went full screen, as width and height.
    Point windowed_size_;
};

}  // namespace kelvara
