#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

namespace kelvara {

// Cycles through a list of images, each shown for `frame_delay` updates. The images belong
// to the owner, which may hand over a new list (after rescaling) without restarting the cycle.
class Animation {
  public:
    Animation(std::vector<SDL_Surface*> frames, int frame_delay);

    void update();
    SDL_Surface* get_current_frame() const { return frames.at(current_frame); }
    void reset();

    std::vector<SDL_Surface*> frames;
    int frame_delay;
    std::size_t current_frame = 0;
    int frame_timer = 0;
};

}  // namespace kelvara
