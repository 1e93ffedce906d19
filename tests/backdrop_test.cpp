#include "platform/backdrop.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "asset_paths.hpp"
#include "platform/image.hpp"
#include "support/headless_screen.hpp"

namespace kelvara {
namespace {

// What the backdrop stands in for: fill the window, blend the plainly scaled picture onto it,
// blend the overlay over both.
void draw_layer_by_layer(const Backdrop::Layers& layers, SDL_Surface* window) {
    fill(window, layers.fill_color);
    const SurfacePtr scaled = scale_nearest(layers.picture->source().get(), layers.picture->width(),
                                            layers.picture->height());
    blit(scaled.get(), window, 0, 0);
    blit(layers.overlay, window, layers.overlay_at.x, layers.overlay_at.y);
}

// Every byte of every pixel, the unused ones too.
bool same_pixels(SDL_Surface* a, SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h || a->format->format != b->format->format) {
        return false;
    }
    const size_t row_bytes = static_cast<size_t>(a->w) * a->format->BytesPerPixel;
    for (int y = 0; y < a->h; ++y) {
        if (std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch,
                        static_cast<Uint8*>(b->pixels) + y * b->pitch, row_bytes) != 0) {
            return false;
        }
    }
    return true;
}

class BackdropTest : public testing::HeadlessScreen {
  protected:
    // An image of the given size in the window's pixel format.
    SurfacePtr window_like(int width, int height) const {
        return SurfacePtr(
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, screen.surface()->format->format));
    }

    const std::shared_ptr<SDL_Surface> title{decode_image(asset::title)};
    Backdrop backdrop;
};

// The menu's pulse takes the colours (v, 0, v) for v from 20 to 35; the frames' sky lets it
// through, so each frame must come out right over each of them.
TEST_F(BackdropTest, EveryMenuFrameOverEveryPulseColourMatchesBlendingOnTheWindow) {
    const SurfacePtr expected = window_like(1200, 800);
    for (const char* path : asset::menu_background_frames) {
        const ScaledImage frame(decode_image(path), 1200, 800);
        for (Uint8 v = 20; v <= 35; ++v) {
            const Backdrop::Layers layers{{v, 0, v}, &frame, title.get(), {300, 85}};
            backdrop.draw(layers, screen.surface());
            draw_layer_by_layer(layers, expected.get());
            ASSERT_TRUE(same_pixels(screen.surface(), expected.get())) << path << " over " << +v;
        }
    }
}

struct PlacementCase {
    const char* name;
    int window_width;
    int window_height;
    int picture_width;
    int picture_height;
    Point overlay_at;
};

class BackdropPlacement : public BackdropTest,
                          public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(BackdropPlacement, MatchesBlendingOnTheWindowAndKeepsItAcrossDraws) {
    const PlacementCase& c = GetParam();
    const ScaledImage frame(decode_image(asset::menu_background_frames[0]), c.picture_width,
                            c.picture_height);
    const SurfacePtr window = window_like(c.window_width, c.window_height);
    const SurfacePtr expected = window_like(c.window_width, c.window_height);
    for (Color fill_color : {Color{20, 0, 20}, Color{34, 0, 34}, Color{34, 0, 34}}) {
        const Backdrop::Layers layers{fill_color, &frame, title.get(), c.overlay_at};
        fill(window.get(), kWhite);  // what the window held before must not show through
        backdrop.draw(layers, window.get());
        draw_layer_by_layer(layers, expected.get());
        ASSERT_TRUE(same_pixels(window.get(), expected.get())) << +fill_color.r;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Placements, BackdropPlacement,
    ::testing::Values(
        PlacementCase{"picture_fills_an_odd_sized_window", 1201, 799, 1201, 799, {300, 84}},
        PlacementCase{"picture_smaller_than_the_window", 1300, 900, 1200, 800, {350, 105}},
        PlacementCase{"picture_larger_than_the_window", 1000, 700, 1200, 800, {250, 65}},
        PlacementCase{"overlay_partly_outside", 1200, 800, 1200, 800, {-40, -20}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvara
