#pragma once

#include <gtest/gtest.h>

#include "context.hpp"
#include "platform/image.hpp"
#include "platform/media_layer.hpp"
#include "platform/screen.hpp"
#include "support/fake_platform.hpp"
#include "text/font.hpp"

namespace kelvara::testing {

// How many pixels of an area are at least this bright in every channel: text drawn there.
inline int bright_pixels(const SDL_Surface* surface, const Rect& area, int at_least = 200) {
    int count = 0;
    for (int y = area.y; y < area.bottom(); ++y) {
        for (int x = area.x; x < area.right(); ++x) {
            const SDL_Color pixel = read_pixel(surface, x, y);
            count += (pixel.r >= at_least && pixel.g >= at_least && pixel.b >= at_least) ? 1 : 0;
        }
    }
    return count;
}

// The real media layer on its dummy drivers, a base-sized window and a hand-filled platform:
// what a screen needs to be built and drawn headless.
class HeadlessScreen : public ::testing::Test {
  protected:
    MediaLayer media;
    FontCache fonts;
    Screen screen{1200, 800};
    FakePlatform platform;
    Context context{screen, platform, fonts};
};

}  // namespace kelvara::testing
