#pragma once

#include <SDL.h>

#include <memory>

#include "platform/sdl_handles.hpp"

namespace kelvara {

// An image to show scaled plainly (nearest pixel) to a fixed size. The scaled copy is made the
// first time it is asked for and kept from then on, so building or resizing a menu of many
// background frames costs nothing up front. The main menu itself never asks: it draws its
// frames through its Backdrop, from the source and the size.
class ScaledImage {
  public:
    ScaledImage(std::shared_ptr<SDL_Surface> source, int width, int height);

    SDL_Surface* image();
    const std::shared_ptr<SDL_Surface>& source() const { return source_; }
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    std::shared_ptr<SDL_Surface> source_;
    int width_;
    int height_;
    SurfacePtr scaled_;
};

}  // namespace kelvara
