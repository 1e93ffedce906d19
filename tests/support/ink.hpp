#pragma once

#include <SDL.h>

#include <algorithm>
#include <limits>

#include "platform/geometry.hpp"
#include "platform/image.hpp"

namespace kelvara::testing {

// What has been drawn onto a black surface: the box around every pixel that is not black,
// and how many pixels show exactly the colour asked for.
struct Ink {
    Rect box;
    int exact = 0;
    int any = 0;
};

inline Ink find_ink(const SDL_Surface* surface, Color color) {
    Ink ink;
    int left = std::numeric_limits<int>::max();
    int top = left;
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            const SDL_Color pixel = read_pixel(surface, x, y);
            if (pixel.r == 0 && pixel.g == 0 && pixel.b == 0) {
                continue;
            }
            ++ink.any;
            if (pixel.r == color.r && pixel.g == color.g && pixel.b == color.b) {
                ++ink.exact;
            }
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = std::max(bottom, y + 1);
        }
    }
    if (ink.any > 0) {
        ink.box = {left, top, right - left, bottom - top};
    }
    return ink;
}

// The colour of one pixel, without its alpha.
inline Color pixel(const SDL_Surface* surface, int x, int y) {
    const SDL_Color read = read_pixel(surface, x, y);
    return Color{read.r, read.g, read.b};
}

// How many pixels of the surface show exactly the colour.
inline int count_pixels(const SDL_Surface* surface, Color color) {
    int count = 0;
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            const SDL_Color pixel = read_pixel(surface, x, y);
            count += pixel.r == color.r && pixel.g == color.g && pixel.b == color.b ? 1 : 0;
        }
    }
    return count;
}

}  // namespace kelvara::testing
