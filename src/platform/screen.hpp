#pragma once

#include <SDL.h>

#include <string>

#include "platform/sdl_handles.hpp"

namespace kelvara {

// The game window and its drawing surface. Everything that draws holds the one Screen by
// reference and asks it for the surface each time: SDL hands out a new surface after a
// resize, so nobody else may keep that pointer.
class Screen {
  public:
    Screen(int width, int height);

    SDL_Surface* surface() const { return surface_; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    SDL_Window* window() const { return window_.get(); }

    // Re-creates the surface at the new size; the Screen itself stays the same object.
    void resize(int width, int height);
    void set_caption(const std::string& caption);
    // Loads the icon from a file; throws SdlError naming the file when it cannot be read.
    void set_icon(const std::string& path);
    void present();

  private:
    void refresh_surface();

    WindowPtr window_;
    SDL_Surface* surface_ = nullptr;  // owned by the window
};

}  // namespace kelvara
