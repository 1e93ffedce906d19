#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>

#include "platform/geometry.hpp"
#include "platform/scaled_image.hpp"
#include "platform/sdl_handles.hpp"

namespace kelvara {

// A window-sized picture that changes only now and then, drawn only when it changed or when
// someone else has drawn on the window since: the window keeps its pixels between frames, so
// most frames find it there already. It is composed from a solid colour, a picture scaled
// plainly over it at the top-left corner and an overlay blended over both, and has exactly the
// pixels that filling the window and blitting the two onto it would give. The scaled picture's
// blend is worked out once per source pixel and only then enlarged: plain scaling takes each
// pixel from one source pixel, and the blend of a pixel depends on nothing but that pixel and
// the colour under it.
class Backdrop {
  public:
    struct Layers {
        Color fill_color;
        const ScaledImage* picture;
        SDL_Surface* overlay;
        Point overlay_at;
    };

    // Draws the layers onto `window` unless it still shows them. `window_draws` is the Screen's
    // draws() as it handed out `window` to draw on (Screen::draw_target). When it directly
    // follows the one of the last call, nobody else has drawn on the window in between, and
    // the same surface that showed the same layers shows them still (a surface's size and
    // format never change; a resize brings a new surface and counts as a draw). Whatever the
    // caller draws over the backdrop must then be drawn again, in full and at the same places,
    // every time, as the menu's buttons are. The overlay is told apart by its address
    // and place: one whose pixels change in place must be a new image.
    void draw(const Layers& layers, SDL_Surface* window, std::uint64_t window_draws);

  private:
    bool still_shown(const Layers& layers, const SDL_Surface* window,
                     std::uint64_t window_draws) const;
    void compose(const Layers& layers, SDL_Surface* window);
    void compose_picture(const ScaledImage& picture, Color fill_color,
                         const SDL_PixelFormat& format);
    void place_picture(const ScaledImage& picture, Color fill_color, SDL_Surface* window);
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
    // The window last drawn on, only ever compared, never drawn on outside a call.
    const SDL_Surface* window_ = nullptr;
    // The Screen's draws() at the last call.
    std::uint64_t window_draws_ = 0;
    SurfacePtr at_source_size_;
    SurfacePtr scaled_;
    bool shown_ = false;
};

}  // namespace kelvara
