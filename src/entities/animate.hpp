#pragma once

#include <SDL.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/scaled_image.hpp"

namespace kelvara {

// Cycles through a list of images, each shown for `frame_delay` updates. The owner may hand
// over a new list (after rescaling) without restarting the cycle; the images are shared, so
// the list stays valid whatever the owner does with its own copy.
class Animation {
  public:
    using Frames = std::vector<std::shared_ptr<ScaledImage>>;

    Animation(Frames frames, int frame_delay);

    void update();
    SDL_Surface* get_current_frame() const { return frames.at(current_frame)->image(); }
    void reset();

    Frames frames;
    int frame_delay;
    std::size_t current_frame = 0;
    int frame_timer = 0;
};

}  // namespace kelvara
