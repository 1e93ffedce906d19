/*
 * Drives a whole App through the shared fixture: a test starts a mode or loses a game, pushes SDL
 * events, runs frames, then reads the state, the player, the sound, the logged lines or the
 * window's pixels. Pushed events wait in the queue until run_frame, or handle_events on its own,
 * takes them. The tests use handle_events alone where they must see a resize before the frame's
 * update or the menu's drawing changes the result. Two parameterised suites resize the window
 * again and again, one in play or paused, the other under a menu that covers a frozen field.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "app.hpp"
#include "entities/player.hpp"
#include "mode.hpp"
#include "platform/image.hpp"
#include "support/app_fixture.hpp"
#include "support/headless_screen.hpp"
#include "support/platform_skips.hpp"
#include "support/sdl_events.hpp"

namespace kelvara {
namespace {

using testing::push_key_down;
using testing::push_resize;

using AppGameTest = testing::AppFixture;

TEST_F(AppGameTest, AShrunkBallEndsTheGameAndRestartBeginsAfreshInSilence) {
    lose_an_endless_game(SDL_SCANCODE_A);
    EXPECT_EQ(app.state().previous_app_state(), APPSTATE::ENDLESS);
    ASSERT_TRUE(app.run_frame());
    EXPECT_FALSE(app.sound().music_active()) << "game-over frames keep the music off";
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    // Channel -1 asks SDL_mixer about all channels together, so no sound effect may be left
    // playing either.
    EXPECT_EQ(Mix_Playing(-1), 0);

    click(app.game_over().buttons.at(0)->rect.center());  // Restart
    ASSERT_TRUE(app.run_frame());
    EXPECT_TRUE(app.state().is_app_state(APPSTATE::ENDLESS));
    EXPECT_EQ(app.state().previous_app_state(), APPSTATE::GAME_OVER);
    EXPECT_EQ(app.player().current_level, 2) << "level 1 and the first update's level-up";
    EXPECT_EQ(app.player().score, 0);
    EXPECT_TRUE(app.player().alive);
    // Restart leaves no track chosen at all, which is more than a paused one; the M key below has
    // to pick one.
    EXPECT_FALSE(app.sound().current_track().has_value());
    EXPECT_FALSE(app.sound().music_active());

    push_key_down(SDLK_m);
    ASSERT_TRUE(app.run_frame());
    EXPECT_TRUE(app.sound().current_track().has_value()) << "M starts the music again";
}

TEST_F(AppGameTest, TheGameOverScreenIgnoresEscapeFollowsAResizeAndExitQuits) {
    lose_an_endless_game(SDL_SCANCODE_A);
    // Both events wait for the same frame, so the Escape must be ignored and the resize followed
    // in one pass.
    push_key_down(SDLK_ESCAPE);
    push_resize(601, 800);
    ASSERT_TRUE(app.run_frame());
    EXPECT_TRUE(app.state().is_app_state(APPSTATE::GAME_OVER));
    EXPECT_EQ(app.game_over().buttons[2]->rect, (Rect{363, 380, 175, 40}));
    platform.lines.clear();
    // The button spans x from 363 to 538 and y from 380 to 420, so this point lies inside it. The
    // log is cleared first so that only the click's line is compared.
    click({400, 400});
    // run_frame returns false once the app is to quit, so here false is the success.
    EXPECT_FALSE(app.run_frame());
    EXPECT_EQ(platform.lines,
              std::vector<std::string>{"Exit clicked at (400, 400), rect: [363, 380, 175, 40]"});
}

TEST_F(AppGameTest, KeyThreeJumpsToLevelSixteenWhichTheDisplayShowsAsFifteen) {
    app.play_endless();
    ASSERT_TRUE(app.run_frame());
    // Read after the first frame, because that frame's update already brings a level-up, from 1 to
    // 2.
    const int threshold = app.player().level_up_size;
    push_key_down(SDLK_KP_3);  // the keypad's 3 is another key
    ASSERT_TRUE(app.run_frame());
    EXPECT_NE(app.player().current_level, 16);
    push_key_down(SDLK_3);
    ASSERT_TRUE(app.run_frame());
    EXPECT_EQ(app.player().current_level, 16);
    EXPECT_EQ(app.mode().ui.lines()[2].text, "Level: 15");
    EXPECT_EQ(app.player().level_up_size, threshold) << "kept until the next level-up";
}

TEST_F(AppGameTest, AResizeScalesTheBallByTheWindowWidthsRatioUncut) {
    app.play_endless();
    ASSERT_TRUE(app.run_frame());
    const double width = app.player().width;
    push_resize(600, 400);
    // Handling the events without an update keeps the usual shrinking out of the result, so the
    // ratio 600 / 1200 = 0.5 can be checked exactly. Both sides are compared with the old width
    // because the ball is round.
    app.handle_events();
    EXPECT_DOUBLE_EQ(app.player().width, width * 0.5);
    EXPECT_DOUBLE_EQ(app.player().height, width * 0.5);
    EXPECT_EQ(app.mode().ui.surface->w, 1200) << "the display follows at its next update";
    ASSERT_TRUE(app.run_frame());
    EXPECT_EQ(app.mode().ui.surface->w, 600);
}

// The window sizes a drag of an edge from `from` to `to` passes through, one per step.
std::vector<Size> drag(Size from, Size to, int steps) {
    // The start is left out and the last step lands exactly on `to`, because step / steps is then
    // 1. The product comes before the division: step / steps alone would be 0 in integers until
    // the end. From 1200 to 900 in 30 steps the widths are 1190, 1180 and so on down to 900.
    std::vector<Size> sizes;
    for (int step = 1; step <= steps; ++step) {
        sizes.push_back({from.width + (to.width - from.width) * step / steps,
                         from.height + (to.height - from.height) * step / steps});
    }
    return sizes;
}

// Appends to its own copy of the first list. As drag leaves out its start, a drag down and back
// holds the turning point once: 30 + 30 steps make 60 sizes.
std::vector<Size> operator+(std::vector<Size> first, const std::vector<Size>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// The window's size before any resize; the expected ratios and the crops below are measured
// against it.
constexpr Size kBase{1200, 800};

// One drag: the sizes in the order they arrive, of which the last decides the expected ball, and
// whether the game is paused throughout. The list must not be empty, since its last entry is read.
struct ResizeDrag {
    std::string name;
    std::vector<Size> sizes;
    bool paused;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in place of
    // its raw bytes.
    friend void PrintTo(const ResizeDrag& each, std::ostream* out) { *out << each.name; }
};

class ResizeDrags : public AppGameTest, public ::testing::WithParamInterface<ResizeDrag> {};

// However many resize events a drag delivers, the ball ends as one resize to the last width
// makes it; the frames between the events only shrink it as usual, a few hundredths each.
TEST_P(ResizeDrags, LeaveTheBallAsOneResizeToTheLastWidth) {
    const ResizeDrag& each = GetParam();
    app.play_endless();
    ASSERT_TRUE(app.run_frame());
    // A paused game does not shrink the ball, so that case can be held to the exact width.
    if (each.paused) {
        app.pause_state_toggle();
    }
    const double before = app.player().width;
    int frames = 0;
    // Each size gets its own frame, so the resizes are handled one at a time and, unless paused,
    // with an update of play after each.
    for (const Size& size : each.sizes) {
        push_resize(size.width, size.height);
        ASSERT_TRUE(app.run_frame()) << size.width << " x " << size.height;
        ++frames;
    }
    ASSERT_EQ(app.screen().width(), each.sizes.back().width);
    // Only the last width counts: ending at 900 gives 900 / 1200 = 0.75 of the ball, while a round
    // trip or a change of height alone gives 1.
    const double one_resize = before * each.sizes.back().width / kBase.width;
    EXPECT_LE(app.player().width, one_resize + 1e-9);
    // Running frames may take up to one pixel off by ordinary shrinking, over 60 frames at the
    // longest; a paused drag is allowed only rounding error.
    EXPECT_GE(app.player().width, one_resize - (each.paused ? 1e-9 : 1.0));
    EXPECT_EQ(app.player().width, app.player().height) << "round, so no second scaling";
    if (each.paused) {
        // Play must be running again for the next frame to be an update, which is what would end
        // the game or raise the level if the drag had left a wrong size.
        app.pause_state_toggle();
    }
    ASSERT_TRUE(app.run_frame());
    EXPECT_TRUE(app.player().alive);
    EXPECT_TRUE(app.state().is_app_state(APPSTATE::ENDLESS));
    EXPECT_EQ(app.player().current_level, 2) << "no level-up from the drag";
}

// The one-by-one case has to be paused: a running update would see the tiny ball and end the game,
// as the next test shows for a width of 100. The names become part of the test names, so they hold
// letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Endless, ResizeDrags,
    ::testing::Values(ResizeDrag{"OneStep", {{900, 800}}, false},
                      ResizeDrag{"ThirtyStepsDownAndBack",
                                 drag(kBase, {900, 800}, 30) + drag({900, 800}, kBase, 30), false},
                      ResizeDrag{"BothEdges", drag(kBase, {900, 600}, 20), false},
                      ResizeDrag{"TheHeightAlone", drag(kBase, {1200, 500}, 20), false},
                      ResizeDrag{"WiderAndBack",
                                 drag(kBase, {1500, 800}, 10) + drag({1500, 800}, kBase, 10),
                                 false},
                      ResizeDrag{"OneByOneAndBackWhilePaused", {{1, 1}, kBase}, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(AppGameTest, AWindowTooNarrowForAPixelOfBallEndsTheGameAtTheNextUpdate) {
    app.play_endless();
    ASSERT_TRUE(app.run_frame());
    // 100 / 1200 leaves a twelfth of the ball, too little for the update that follows in the same
    // frame.
    push_resize(100, 800);
    ASSERT_TRUE(app.run_frame());
    EXPECT_TRUE(app.state().is_app_state(APPSTATE::GAME_OVER));
}

// The colours of the window's top-left `area`, row by row.
std::vector<Uint32> picture(const SDL_Surface* surface, Size area) {
    // The area must fit inside the surface, because every coordinate in it is read without a
    // bounds check here.
    std::vector<Uint32> colours;
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            const SDL_Color pixel = read_pixel(surface, x, y);
            // Packs a pixel as 0xRRGGBB and drops alpha, so two pictures compare by visible colour
            // alone: 255, 128, 0 becomes 0xFF8000.
            colours.push_back(static_cast<Uint32>(pixel.r) << 16 | pixel.g << 8 | pixel.b);
        }
    }
    return colours;
}

// The heads-up display's texts at the top left, clear of every menu's buttons and title.
constexpr Rect kDisplayTexts{0, 0, 300, 160};

// One resize under a menu: which menu is shown, and the sizes in order. Every size but the last
// gets a full frame; the last is examined before the menu draws.
struct FrozenScreen {
    std::string name;
    bool game_over;
    std::vector<Size> sizes;
    friend void PrintTo(const FrozenScreen& each, std::ostream* out) { *out << each.name; }
};

class ResizeUnderAMenu : public AppGameTest, public ::testing::WithParamInterface<FrozenScreen> {
  protected:
    // An endless game with snowflakes on the field, left for the pause or game-over screen;
    // returns the last picture of play.
    std::vector<Uint32> leave_play(bool game_over) {
        if (game_over) {
            lose_an_endless_game(SDL_SCANCODE_A);
        } else {
            app.play_endless();
            for (int frame = 0; frame < 150; ++frame) {
                // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not
                // compile in a function that returns one.
                EXPECT_TRUE(app.run_frame());
            }
        }
        // Taken before the frame below, in which the menu draws over the field.
        std::vector<Uint32> last_play = picture(app.screen().surface(), kBase);
        if (!game_over) {
            app.pause_state_toggle();
        }
        EXPECT_TRUE(app.run_frame());
        return last_play;
    }

    // The part of a base-sized picture that a window of `size` shows.
    static std::vector<Uint32> cropped(const std::vector<Uint32>& whole, Size size) {
        std::vector<Uint32> part;
        for (int y = 0; y < std::min(size.height, kBase.height); ++y) {
            // The picture is stored row by row at the base width, so row 2 starts at 2 * 1200 =
            // 2400. The minimums keep a window larger than the base from reading past a row or
            // past the end.
            const auto row = whole.begin() + static_cast<std::ptrdiff_t>(y) * kBase.width;
            part.insert(part.end(), row, row + std::min(size.width, kBase.width));
        }
        return part;
    }
};

// A resize makes a new window surface; the menu draws over whatever that shows, so the field
// must be put back, exactly as it stood, before the menu's frame.
TEST_P(ResizeUnderAMenu, RedrawsTheFrozenFieldUnderIt) {
    const FrozenScreen& each = GetParam();
    const std::vector<Uint32> last_play = leave_play(each.game_over);
    const APPSTATE screen = app.state().app_state();
    // Without flakes on the field, a redraw that lost them would go unnoticed.
    ASSERT_GT(app.mode().snow_flakes->size(), 5U);
    const std::size_t flakes = app.mode().snow_flakes->size();
    const double ball = app.player().width;
    platform.lines.clear();
    platform.now += 5000;  // a long look at the menu: the display's time must not move on

    // With a single size this loop does not run; with 50 x 50 and back, the tiny window gets a
    // whole menu frame before the base size returns.
    for (std::size_t step = 0; step + 1 < each.sizes.size(); ++step) {
        push_resize(each.sizes[step].width, each.sizes[step].height);
        ASSERT_TRUE(app.run_frame());
    }
    const Size last = each.sizes.back();
    push_resize(last.width, last.height);
    // Only the events are handled, so the window holds the restored field with no menu over it
    // yet.
    app.handle_events();
    const Size shown{std::min(last.width, kBase.width), std::min(last.height, kBase.height)};
    EXPECT_TRUE(picture(app.screen().surface(), shown) == cropped(last_play, shown))
        << "the field, the ball and the display as play left them";

    ASSERT_TRUE(app.run_frame());
    EXPECT_TRUE(app.state().is_app_state(screen));
    EXPECT_GT(testing::bright_pixels(app.screen().surface(), kDisplayTexts), 300)
        << "the display under the menu";
    // Once the menu is drawn, only this corner can still be compared. It needs a last size of at
    // least 300 x 160, which each case has.
    EXPECT_TRUE(picture(app.screen().surface(), {300, 160}) == cropped(last_play, {300, 160}))
        << "and its figures as they stood";
    EXPECT_EQ(app.mode().snow_flakes->size(), flakes) << "nothing spawned";
    // The player has followed the new width, to 0.75 of the ball at 900, although the picture
    // still shows the ball at its old size.
    EXPECT_NEAR(app.player().width, ball * last.width / kBase.width, 1e-9);
    EXPECT_EQ(platform.lines, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Endless, ResizeUnderAMenu,
    ::testing::Values(FrozenScreen{"PausedAt900x600", false, {{900, 600}}},
                      FrozenScreen{"PausedAt50x50AndBack", false, {{50, 50}, kBase}},
                      FrozenScreen{"GameOverAt900x600", true, {{900, 600}}},
                      FrozenScreen{"GameOverAt50x50AndBack", true, {{50, 50}, kBase}}),
    [](const auto& info) { return info.param.name; });

// A game that ends in a tiny window left its display drawn for that size; the larger window
// that follows shows every figure whole, not only the corner the tiny one held.
TEST_F(AppGameTest, AGameLostInATinyWindowShowsTheWholeDisplayOnceTheWindowGrows) {
    if (!testing::has_arial()) {
        GTEST_SKIP() << "no Arial here (Wine has none): its stand-in draws the figures elsewhere";
    }
    constexpr Size kTiny{50, 50};
    push_resize(kTiny.width, kTiny.height);
    // This frame takes in the tiny size before the game starts, so the whole game is played and
    // lost at 50 x 50.
    ASSERT_TRUE(app.run_frame());
    lose_an_endless_game(SDL_SCANCODE_A);
    push_resize(kBase.width, kBase.height);
    ASSERT_TRUE(app.run_frame());
    // Read after the window has grown, so these are the places for the larger size.
    const std::array<Point, 6> places = app.mode().ui.places();
    // Time, Size and Level, each beyond the tiny window's corner, and the score at its place
    // in the larger window.
    const std::vector<Rect> beyond_the_corner{{kTiny.width, places[0].y, 100, 20},
                                              {kTiny.width, places[1].y, 100, 20},
                                              {places[2].x, places[2].y, 100, 20},
                                              {places[5].x, places[5].y, 100, 20}};
    // The first two areas start at x = 50, just outside the old corner, so ink there cannot be
    // what the tiny display already held.
    for (const Rect& text : beyond_the_corner) {
        EXPECT_GT(testing::bright_pixels(app.screen().surface(), text), 10)
            << "at " << text.x << ", " << text.y;
    }
}

TEST_F(AppGameTest, TheTimedModeShowsItsNoticeUntilThePauseMenuLeavesIt) {
    app.play_timed();
    ASSERT_TRUE(app.run_frame());
    const SDL_Color corner = read_pixel(app.screen().surface(), 0, 0);
    // The sum is 0 only if all three channels are, so the corner is pure black.
    EXPECT_EQ(corner.r + corner.g + corner.b, 0);
    // The area is centred on the window, 300 + 600 / 2 = 600 and 340 + 120 / 2 = 400, where the
    // notice is drawn.
    EXPECT_GT(testing::bright_pixels(app.screen().surface(), {300, 340, 600, 120}), 100);
    push_key_down(SDLK_ESCAPE);
    // The pause menu has to be showing before its button can take the click.
    ASSERT_TRUE(app.run_frame());
    EXPECT_TRUE(app.state().is_app_state(APPSTATE::PAUSED));
    click(app.pause_menu().buttons.at(2)->rect.center());  // Main Menu
    ASSERT_TRUE(app.run_frame());
    EXPECT_TRUE(app.state().is_app_state(APPSTATE::MAIN_MENU));
}

}  // namespace
}  // namespace kelvara
