#pragma once

#include <SDL.h>

#include <memory>

#include "platform/sdl_handles.hpp"

namespace kelvara {

// An image scaled plainly (nearest pixel) to a fixed size the first time it is asked for and
// kept from then on. A menu background of many frames then pays for scaling a frame only
// when that frame first shows, not all at once when the menu is built or resized.
class ScaledImage {
  public:
    ScaledImage(std::shared_ptr<SDL_Surface> source, int width, int height);

    SDL_Surface* image();
    int width() const { return width_; }
    int height() const { return height_; }
    bool is_scaled() const { return scaled_ != nullptr; }

  private:
    std::shared_ptr<SDL_Surface> source_;
    int width_;
    int height_;
    SurfacePtr scaled_;
};

}  // namespace kelvara
