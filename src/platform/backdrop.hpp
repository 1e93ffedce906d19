#pragma once

#include <SDL.h>

#include <map>
#include <memory>

#include "platform/geometry.hpp"
#include "platform/scaled_image.hpp"
#include "platform/sdl_handles.hpp"

namespace kelvara {

// A window-sized picture that changes only now and then, kept ready as one opaque image in
// the window's pixel format so that each frame shows it with a plain copy. It is composed
// from a solid colour, a picture scaled plainly over it at the top-left corner and an overlay
// blended over both, and has exactly the pixels that filling the window and blitting the two
// onto it would give. The scaled picture's blend is worked out once per source pixel and only
// then enlarged: plain scaling takes each pixel from one source pixel, and the blend of a
// pixel depends on nothing but that pixel and the colour under it.
class Backdrop {
  public:
    struct Layers {
        Color fill_color;
        const ScaledImage* picture;
        SDL_Surface* overlay;
        Point overlay_at;
    };

    // Copies the composed layers onto `window`, composing them first when any differs from
    // the last call or the window's size or pixel format changed. The overlay is told apart
    // by its address and place: one whose pixels change in place must be a new image.
    void draw(const Layers& layers, SDL_Surface* window);

  private:
    bool holds(const Layers& layers, const SDL_Surface& window) const;
    void compose(const Layers& layers, const SDL_Surface& window);
    void compose_picture(const ScaledImage& picture, Color fill_color);
    void place_picture(const ScaledImage& picture, Color fill_color);
    SDL_Surface* blendable(const std::shared_ptr<SDL_Surface>& source);

    // Each source converted once to the format the game blends images from. The key is held
    // too, so a source can never be freed and another take its address.
    std::map<SDL_Surface*, std::pair<std::shared_ptr<SDL_Surface>, SurfacePtr>> blendable_;
    std::shared_ptr<SDL_Surface> source_;
    int picture_width_ = 0;
    int picture_height_ = 0;
    Color fill_color_;
    SDL_Surface* overlay_ = nullptr;
    Point overlay_at_;
    SurfacePtr at_source_size_;
    SurfacePtr scaled_;
    SurfacePtr composed_;
    bool ready_ = false;
};

}  // namespace kelvara
