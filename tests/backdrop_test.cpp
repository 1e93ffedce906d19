#include "platform/backdrop.hpp"

#include <gtest/gtest.h>

#include <cstdint>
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
bool same_pixels(const SDL_Surface* a, const SDL_Surface* b) {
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
            SDL_Surface* window = screen.draw_target();
            backdrop.draw(layers, window, screen.draws());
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
    std::uint64_t hand_out = 0;
    for (Color fill_color : {Color{20, 0, 20}, Color{34, 0, 34}, Color{34, 0, 34}}) {
        const Backdrop::Layers layers{fill_color, &frame, title.get(), c.overlay_at};
        // Someone else had the window and left white: none of it may show through.
        fill(window.get(), kWhite);
        hand_out += 2;
        backdrop.draw(layers, window.get(), hand_out);
        draw_layer_by_layer(layers, expected.get());
        ASSERT_TRUE(same_pixels(window.get(), expected.get())) << +fill_color.r;
    }
}

// Most menu frames change nothing, and the window still shows the last picture: drawing it
// again would cost a full window of pixels for nothing.
TEST_F(BackdropTest, DrawsAgainOnlyWhenTheLayersChangeOrSomeoneElseHadTheWindow) {
    const ScaledImage frame(decode_image(asset::menu_background_frames[0]), 1200, 800);
    Backdrop::Layers layers{{20, 0, 20}, &frame, title.get(), {300, 85}};
    const SurfacePtr expected = window_like(1200, 800);
    const Rect mark{0, 0, 10, 10};
    const auto draw_frame = [&] {
        SDL_Surface* window = screen.draw_target();
        backdrop.draw(layers, window, screen.draws());
        return window;
    };
    const auto mark_is_white = [&](SDL_Surface* window) {
        return read_pixel(window, 5, 5).g == 255;
    };

    SDL_Surface* window = draw_frame();
    fill_rect(window, mark, kWhite);  // the caller's own drawing over the backdrop
    window = draw_frame();
    EXPECT_TRUE(mark_is_white(window)) << "the unchanged backdrop was drawn again";

    fill_rect(screen.draw_target(), mark, kWhite);  // someone else's drawing
    window = draw_frame();
    draw_layer_by_layer(layers, expected.get());
    EXPECT_TRUE(same_pixels(window, expected.get()));

    fill_rect(window, mark, kWhite);
    layers.fill_color = {34, 0, 34};
    window = draw_frame();
    draw_layer_by_layer(layers, expected.get());
    EXPECT_TRUE(same_pixels(window, expected.get()));

    fill_rect(window, mark, kWhite);
    screen.resize(900, 600);
    window = draw_frame();
    const SurfacePtr smaller = window_like(900, 600);
    draw_layer_by_layer(layers, smaller.get());
    EXPECT_TRUE(same_pixels(window, smaller.get()));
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
