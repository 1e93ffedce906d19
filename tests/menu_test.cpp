/*
 * Checks the main menu's layout, clicks, animation and drawing, and the pulsing colour behind it.
 * The fixture gives the menu callbacks that write a word to a shared list, so a test can see which
 * actions ran and in what order. Input goes through the SDL event queue into handle_event(),
 * update() moves the background animation on, and draw() shows the current frame. A resize
 * rebuilds the buttons and scaled images from the originals but keeps the animation's place.
 */
#include "menu.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/image.hpp"
#include "support/headless_screen.hpp"
#include "support/sdl_events.hpp"

namespace kelvara {
namespace {

using testing::HeadlessScreen;

// The callbacks write to the list, so it is declared before the menu and outlives it.
class MainMenuTest : public HeadlessScreen {
  protected:
    std::vector<std::string> ran;
    MainMenu menu{context,
                  load_menu_art(),
                  [this] { ran.push_back("endless"); },
                  [this] { ran.push_back("timed"); },
                  [this] { ran.push_back("tutorial"); },
                  [this] { ran.push_back("quit"); }};

    // Copies the rectangles, so a saved layout stays as it was when a resize rebuilds the buttons.
    std::vector<Rect> boxes() const {
        std::vector<Rect> result;
        for (const auto& button : menu.buttons) {
            result.push_back(button->rect);
        }
        return result;
    }
};

// The buttons stand in one column under the title, centred on the window, each 70 pixels
// below the last; Quit is narrower than the rest.
TEST_F(MainMenuTest, LaysOutTitleAndButtonsForTheBaseWindow) {
    const std::vector<Rect> laid_out = boxes();
    // Stops the test here on a wrong count, as the lines below index up to 4.
    ASSERT_EQ(laid_out.size(), 5U);
    EXPECT_GT(laid_out[0].top(), menu.title_rect.bottom());
    EXPECT_LE(laid_out[4].bottom(), 800);
    for (std::size_t index = 0; index < laid_out.size(); ++index) {
        const Rect& box = laid_out[index];
        EXPECT_EQ(box.centerx(), 600) << index;
        EXPECT_EQ(box.w, index == 4 ? 200 : 280) << index;
        EXPECT_EQ(box.h, 50) << index;
        EXPECT_EQ(box.y, laid_out[0].y + 70 * static_cast<int>(index)) << index;
    }
    // The title takes half the window's width and is centred a fifth of the way down: 800 / 5 =
    // 160.
    EXPECT_EQ(menu.title_rect.w, 600);
    EXPECT_EQ(menu.title_rect.center(), (Point{600, 160}));
    EXPECT_EQ(menu.title_image->w, 600);
    // The height follows from the original's proportions, with the fraction cut.
    EXPECT_EQ(menu.title_image->h,
              trunc_to_int(menu.title_image_original->h * 600.0 / menu.title_image_original->w));
    ASSERT_EQ(menu.bg_frames_original.size(), 14U);
    ASSERT_EQ(menu.bg_frames.size(), 14U);
    EXPECT_EQ(menu.bg_frames[13]->image()->w, 1200);
    EXPECT_EQ(menu.bg_frames[13]->image()->h, 800);
    EXPECT_EQ(menu.background_animation.frame_delay, 3);
}

// Each button is clicked at its own centre. Five clicks leave four words and four printed lines,
// since the inactive Story Mode button gives neither.
TEST_F(MainMenuTest, ButtonsCarryTheirLabelsColoursAndActions) {
    std::vector<std::string> labels;
    for (const auto& button : menu.buttons) {
        labels.push_back(button->text);
        button->is_clicked(button->rect.center(), true);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Endless Mode", "Timed Mode", "Story Mode",
                                                "Tutorial Mode", "Quit"}));
    // Story Mode is not available yet: it runs nothing and prints nothing.
    EXPECT_EQ(ran, (std::vector<std::string>{"endless", "timed", "tutorial", "quit"}));
    EXPECT_EQ(platform.lines.size(), 4U);
    const Button& story = *menu.buttons[2];
    EXPECT_FALSE(story.active);
    EXPECT_EQ(story.text_unhovered_color, (Color{128, 128, 150}));
    EXPECT_EQ(story.text_hovered_color, (Color{128, 190, 128}));
    EXPECT_EQ(menu.buttons[4]->text_hovered_color, (Color{255, 0, 80}));
    EXPECT_EQ(menu.buttons[0]->text_hovered_color, (Color{128, 0, 200}));
}

TEST_F(MainMenuTest, AResizeRescalesAndRebuildsButKeepsTheAnimationGoing) {
    const std::vector<Rect> at_base = boxes();
    // With a frame delay of 3, five updates make one step to frame 1 and leave 2 on the timer. The
    // resize must keep both numbers.
    for (int update = 0; update < 5; ++update) {
        menu.update();
    }
    // The window changes size first and the event follows, so the menu finds the new size when it
    // handles the event.
    screen.resize(1201, 801);
    testing::push_resize(1201, 801);
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        menu.handle_event(event);
    }
    EXPECT_EQ(menu.background_animation.current_frame, 1U);
    EXPECT_EQ(menu.background_animation.frame_timer, 2);
    // The animation must point at the newly scaled image itself; holding on to the old one would
    // show a frame of the old size.
    EXPECT_EQ(menu.background_animation.get_current_frame(), menu.bg_frames[1]->image());
    EXPECT_EQ(menu.bg_frames[0]->image()->w, 1201);
    EXPECT_EQ(menu.bg_frames[0]->image()->h, 801);
    EXPECT_EQ(menu.title_rect.w, 600);
    // The fractions are cut: 1201 / 2 gives 600 and 801 / 5 gives 160, the same as in the base
    // window.
    EXPECT_EQ(menu.title_rect.center(), (Point{600, 160}));
    EXPECT_EQ(boxes(), at_base) << "one more pixel each way lays out as the base window";
}

// One pixel less in height is enough to cross a whole number: 799 / 5 is 159.8, cut to 159, and
// half of 799 is cut to 399. The extra pixel in width changes nothing.
TEST_F(MainMenuTest, OneWiderAndLowerWindowMovesTheLayoutUpOnePixel) {
    const Point at_base = menu.buttons[0]->rect.center();
    screen.resize(1201, 799);
    // Called directly, so this test covers the rebuild without the event queue.
    menu.on_resize();
    EXPECT_EQ(menu.buttons[0]->rect.center(), (Point{at_base.x, at_base.y - 1}));
    EXPECT_EQ(menu.title_rect.center(), (Point{600, 159}));
    EXPECT_EQ(menu.title_rect.w, 600);
}

// The colour follows a sine of the time in seconds about a middle of 27, with a swing of 7. 1571
// and 4712 ms lie next to its highest and lowest points. Cutting the fraction of a value just
// under 34 would give 33 and fail.
TEST(PulseColor, SwingsBetweenTwentyAndThirtyFour) {
    EXPECT_EQ(pulse_color(0), (Color{27, 0, 27}));
    EXPECT_EQ(pulse_color(1571), (Color{34, 0, 34}));  // sin just below 1
    EXPECT_EQ(pulse_color(4712), (Color{20, 0, 20}));
}

TEST_F(MainMenuTest, DrawShowsThePulseWhereTheBackgroundIsTransparent) {
    const std::shared_ptr<SDL_Surface> clear = create_image(1200, 800, true);
    // Replaces the whole animation with one clear frame, so nothing in the background hides the
    // pulse.
    menu.background_animation.frames = {std::make_shared<ScaledImage>(clear, 1200, 800)};
    platform.now = 0;
    menu.draw();
    // This corner lies outside the title and the buttons, so just the pulse colour can show there.
    const SDL_Color corner = read_pixel(screen.surface(), 5, 795);
    EXPECT_EQ((Color{corner.r, corner.g, corner.b}), (Color{27, 0, 27}));
}

// The menu draws its background, title and pulse as one composed image; the window must show
// exactly what filling it and blending each layer on it gives, frame after frame.
TEST_F(MainMenuTest, DrawGivesThePixelsOfFillingAndBlendingLayerByLayer) {
    SDL_Surface* window = screen.draw_target();
    // Has the window's size and pixel format, which the byte comparison below depends on.
    const SurfacePtr expected(
        SDL_CreateRGBSurfaceWithFormat(0, window->w, window->h, 32, window->format->format));
    platform.mouse = menu.buttons[0]->rect.center();  // so one label shows hovered
    // The starts take the pulse at its middle, top and bottom. Four frames each, with a frame
    // delay of 3, also carry the test over changes of the background frame.
    for (std::uint32_t start : {0U, 1571U, 4712U}) {
        for (int frame = 0; frame < 4; ++frame) {
            platform.now = start + 17 * frame;
            menu.update();
            menu.draw();
            // The order matters, as each layer blends with what is under it: pulse, background,
            // title, then buttons.
            fill(expected.get(), pulse_color(platform.now));
            // Scales from the original here, so a wrong scaled copy in the menu cannot also spoil
            // the reference.
            const SurfacePtr background = scale_nearest(
                menu.bg_frames_original[menu.background_animation.current_frame].get(), window->w,
                window->h);
            blit(background.get(), expected.get(), 0, 0);
            blit(menu.title_image.get(), expected.get(), menu.title_rect.x, menu.title_rect.y);
            draw_buttons(menu.buttons, expected.get(), platform.mouse);
            // Compares raw bytes, so a difference of one step in one colour part fails, and the
            // first bad frame ends the test.
            ASSERT_EQ(std::memcmp(window->pixels, expected->pixels,
                                  static_cast<size_t>(window->pitch) * window->h),
                      0)
                << "at " << platform.now << " ms";
        }
    }
}

TEST_F(MainMenuTest, AClickGoesToEveryButtonUnderTheMouseOnly) {
    // Off the centre, to show the line tells where the mouse was.
    const Rect endless = menu.buttons[0]->rect;
    // The box is 280 by 50 with its centre at (140, 25), so an offset of (100, 31) is inside but
    // not central.
    platform.mouse = {endless.x + 100, endless.y + 31};
    testing::push_left_click(platform.mouse.x, platform.mouse.y);
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        menu.handle_event(event);
    }
    EXPECT_EQ(ran, std::vector<std::string>{"endless"});
    EXPECT_EQ(platform.take_lines(),
              std::vector<std::string>{menu.buttons[0]->click_line(platform.mouse)});
}

// The menu keeps its images as decoded and lets scaling convert them; that must give the
// same pixels as scaling the converted image.
TEST_F(MainMenuTest, ScaledDecodedImagesMatchScaledConvertedOnes) {
    for (const char* path : {"images/title.png", "images/menu_bg/frame_1.png"}) {
        const SurfacePtr converted = load_image(path);
        const SurfacePtr decoded = decode_image(path);
        const SurfacePtr a = scale_nearest(converted.get(), 301, 199);
        const SurfacePtr b = scale_nearest(decoded.get(), 301, 199);
        // Samples each third pixel both ways, 101 by 67 points of the 301 by 199 image.
        for (int y = 0; y < 199; y += 3) {
            for (int x = 0; x < 301; x += 3) {
                const SDL_Color pa = read_pixel(a.get(), x, y);
                const SDL_Color pb = read_pixel(b.get(), x, y);
                // Alpha is compared too, because it decides how the scaled image blends with what
                // lies under it.
                ASSERT_TRUE(pa.r == pb.r && pa.g == pb.g && pa.b == pb.b && pa.a == pb.a)
                    << path << " at " << x << ", " << y;
            }
        }
    }
}

}  // namespace
}  // namespace kelvara
