/*
 * Checks the basic image helpers by drawing on small new images and reading the pixels back. The
 * tests share no state; each makes its own image, whose untouched pixels read as black. Counting a
 * colour over the whole image catches stray pixels that single samples would miss.
 */
#include "platform/image.hpp"

#include <gtest/gtest.h>

#include "platform/sdl_error.hpp"

namespace kelvara {
namespace {

// Ignores alpha, so a transparent black pixel also passes as black.
bool is_color(SDL_Surface* image, int x, int y, Color color) {
    const SDL_Color pixel = read_pixel(image, x, y);
    return pixel.r == color.r && pixel.g == color.g && pixel.b == color.b;
}

// Counts exact matches, so a pixel blended between two colours is left out.
int count_color(SDL_Surface* image, Color color) {
    int count = 0;
    for (int y = 0; y < image->h; ++y) {
        for (int x = 0; x < image->w; ++x) {
            count += is_color(image, x, y, color) ? 1 : 0;
        }
    }
    return count;
}

// Sizes are cut, not rounded: 10.9 gives 10. Pixel (9, 2) is the last one of a 10 by 3 image.
TEST(Image, FractionalSizesKeepTheirWholeParts) {
    SurfacePtr image = create_image(10.9, 3.2);
    EXPECT_EQ(image->w, 10);
    EXPECT_EQ(image->h, 3);
    EXPECT_TRUE(is_color(image.get(), 9, 2, kBlack));
}

TEST(Image, CircleOfRadiusZeroDrawsNothing) {
    SurfacePtr image = create_image(10, 10);
    fill_circle(image.get(), 5, 5, 0, kWhite);
    EXPECT_EQ(count_color(image.get(), kWhite), 0);
}

// A radius of 5 about (5, 5) covers columns 0 to 9, an even number, so the true middle lies
// between pixels 4 and 5 and the mirror of x is 9 - x.
TEST(Image, CircleFillsItsSquareSymmetricallyAndLeavesTheCorners) {
    SurfacePtr image = create_image(10, 10);
    fill_circle(image.get(), 5, 5, 5, kWhite);
    for (int i : {0, 9}) {
        EXPECT_TRUE(is_color(image.get(), i, 4, kWhite));
        EXPECT_TRUE(is_color(image.get(), i, 5, kWhite));
        EXPECT_TRUE(is_color(image.get(), 4, i, kWhite));
        EXPECT_FALSE(is_color(image.get(), i, i, kWhite));
    }
    EXPECT_TRUE(is_color(image.get(), 5, 5, kWhite));
    // Mirror images across both axes hold the same pixels.
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            EXPECT_EQ(is_color(image.get(), x, y, kWhite), is_color(image.get(), 9 - x, y, kWhite));
            EXPECT_EQ(is_color(image.get(), x, y, kWhite), is_color(image.get(), x, 9 - y, kWhite));
        }
    }
}

// The first circle has its centre on the corner pixel and loses the parts outside; the second lies
// wholly outside. Pixel (3, 3) is about 4.2 from the corner, beyond the radius of 3.
TEST(Image, CircleIsClippedAtTheImageEdge) {
    SurfacePtr image = create_image(4, 4);
    fill_circle(image.get(), 0, 0, 3, kWhite);
    fill_circle(image.get(), 100, -50, 20, kWhite);
    EXPECT_TRUE(is_color(image.get(), 0, 0, kWhite));
    EXPECT_TRUE(is_color(image.get(), 1, 1, kWhite));
    EXPECT_FALSE(is_color(image.get(), 3, 3, kWhite));
}

TEST(Image, EmptyOrNegativeRectanglesDrawNothing) {
    SurfacePtr image = create_image(8, 8);
    fill_rect(image.get(), {2, 2, 0, 5}, kWhite);
    fill_rect(image.get(), {2, 2, 5, -1}, kWhite);
    draw_rect_outline(image.get(), {2, 2, 0, 0}, kWhite, 2);
    EXPECT_EQ(count_color(image.get(), kWhite), 0);
    // Columns and rows 6 to 10 are asked for, but the image ends at 7, which leaves 2 by 2 pixels.
    fill_rect(image.get(), {6, 6, 5, 5}, kWhite);
    EXPECT_EQ(count_color(image.get(), kWhite), 4);
}

// The box covers columns 2 to 11 and rows 3 to 10. The line grows inwards by 2, so (3, 4) is still
// red and (4, 5) is not.
TEST(Image, OutlineLiesInsideTheRectangleEdge) {
    SurfacePtr image = create_image(20, 20);
    const Rect box{2, 3, 10, 8};
    draw_rect_outline(image.get(), box, kRed, 2);
    EXPECT_TRUE(is_color(image.get(), 2, 3, kRed));
    EXPECT_TRUE(is_color(image.get(), 3, 4, kRed));
    EXPECT_TRUE(is_color(image.get(), 11, 10, kRed));
    EXPECT_TRUE(is_color(image.get(), 10, 9, kRed));
    EXPECT_FALSE(is_color(image.get(), 4, 5, kRed));
    EXPECT_FALSE(is_color(image.get(), 1, 3, kRed));
    EXPECT_FALSE(is_color(image.get(), 12, 10, kRed));
    // Two pixels off each side leave a hole of 6 by 4: 80 - 24 = 56 red pixels.
    EXPECT_EQ(count_color(image.get(), kRed), 10 * 8 - 6 * 4);
}

// Column x of the result reads source column x * 2 / 5, cut to a whole number: 2 gives 0.8 and
// stays black, 3 gives 1.2 and turns white.
TEST(Image, PlainScalingRepeatsSourcePixelsWithoutBlending) {
    SurfacePtr source = create_image(2, 1);
    fill_rect(source.get(), {1, 0, 1, 1}, kWhite);
    SurfacePtr scaled = scale_nearest(source.get(), 5, 3);
    ASSERT_EQ(scaled->w, 5);
    ASSERT_EQ(scaled->h, 3);
    for (int y = 0; y < 3; ++y) {
        EXPECT_TRUE(is_color(scaled.get(), 0, y, kBlack));
        EXPECT_TRUE(is_color(scaled.get(), 2, y, kBlack));
        EXPECT_TRUE(is_color(scaled.get(), 3, y, kWhite));
        EXPECT_TRUE(is_color(scaled.get(), 4, y, kWhite));
    }
}

TEST(Image, AMissingFileIsReportedWithItsName) {
    try {
        load_image("images/no_such_picture.png");
        FAIL() << "expected an error";
    } catch (const SdlError& error) {
        // Searches for the path instead of comparing the whole message, so other wording around it
        // may change.
        EXPECT_NE(std::string(error.what()).find("images/no_such_picture.png"), std::string::npos);
    }
}

}  // namespace
}  // namespace kelvara
