#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app.hpp"
#include "platform/image.hpp"
#include "support/fake_platform.hpp"
#include "support/headless_screen.hpp"
#include "support/sdl_events.hpp"

namespace kelvara {
namespace {

using testing::FakePlatform;
using testing::push_key_down;
using testing::push_left_click;
using testing::push_resize;

class AppGameTest : public ::testing::Test {
  protected:
    FakePlatform platform;
    App app{"Alpha 1.3.1a", platform};

    // Starts the endless game and holds A until the ball has left the window and shrunk
    // away; returns once the game-over screen holds.
    void lose_an_endless_game() {
        app.play_endless();
        platform.held_keys.insert(SDL_SCANCODE_A);
        for (int frame = 0; frame < 5000 && !app.state().is_app_state(APPSTATE::GAME_OVER);
             ++frame) {
            ASSERT_TRUE(app.run_frame());
        }
        platform.held_keys.clear();
        ASSERT_TRUE(app.state().is_app_state(APPSTATE::GAME_OVER));
    }

    void click(Point at) {
        platform.mouse = at;
        push_left_click(at.x, at.y);
    }
};

TEST_F(AppGameTest, AShrunkBallEndsTheGameAndRestartBeginsAfreshInSilence) {
    lose_an_endless_game();
    EXPECT_EQ(app.state().previous_app_state(), APPSTATE::ENDLESS);
    ASSERT_TRUE(app.run_frame());
    EXPECT_FALSE(app.sound().music_active()) << "game-over frames keep the music off";
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(Mix_Playing(-1), 0);

    click({213 + 80, 380 + 20});  // Restart
    ASSERT_TRUE(app.run_frame());
    EXPECT_TRUE(app.state().is_app_state(APPSTATE::ENDLESS));
    EXPECT_EQ(app.state().previous_app_state(), APPSTATE::GAME_OVER);
    EXPECT_EQ(app.player().current_level, 2) << "level 1 and the first update's level-up";
    EXPECT_EQ(app.player().score, 0);
    EXPECT_TRUE(app.player().alive);
    EXPECT_FALSE(app.sound().current_track().has_value());
    EXPECT_FALSE(app.sound().music_active());

    push_key_down(SDLK_m);
    ASSERT_TRUE(app.run_frame());
    EXPECT_TRUE(app.sound().current_track().has_value()) << "M starts the music again";
}

TEST_F(AppGameTest, TheGameOverScreenIgnoresEscapeFollowsAResizeAndExitQuits) {
    lose_an_endless_game();
    push_key_down(SDLK_ESCAPE);
    push_resize(601, 800);
    ASSERT_TRUE(app.run_frame());
    EXPECT_TRUE(app.state().is_app_state(APPSTATE::GAME_OVER));
    EXPECT_EQ(app.game_over().buttons[2]->rect, (Rect{363, 380, 175, 40}));
    platform.lines.clear();
    click({400, 400});
    EXPECT_FALSE(app.run_frame());
    EXPECT_EQ(platform.lines,
              std::vector<std::string>{"Exit clicked at (400, 400), rect: [363, 380, 175, 40]"});
}

TEST_F(AppGameTest, KeyThreeJumpsToLevelSixteenWhichTheDisplayShowsAsFifteen) {
    app.play_endless();
    ASSERT_TRUE(app.run_frame());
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

TEST_F(AppGameTest, AResizeRescalesThePlayerAgainstTheBaseSize) {
    app.play_endless();
    ASSERT_TRUE(app.run_frame());
    const double width = app.player().width;
    push_resize(600, 400);
    app.handle_events();
    EXPECT_EQ(app.player().width, trunc_to_int(width * 0.5));
    EXPECT_EQ(app.mode().ui.surface->w, 1200) << "the display follows at its next update";
    ASSERT_TRUE(app.run_frame());
    EXPECT_EQ(app.mode().ui.surface->w, 600);
}

TEST_F(AppGameTest, TheTimedModeShowsItsNoticeUntilThePauseMenuLeavesIt) {
    app.play_timed();
    ASSERT_TRUE(app.run_frame());
    const SDL_Color corner = read_pixel(app.screen().surface(), 0, 0);
    EXPECT_EQ(corner.r + corner.g + corner.b, 0);
    EXPECT_GT(testing::bright_pixels(app.screen().surface(), {300, 340, 600, 120}), 100);
    push_key_down(SDLK_ESCAPE);
    ASSERT_TRUE(app.run_frame());
    EXPECT_TRUE(app.state().is_app_state(APPSTATE::PAUSED));
    click({900, 370});  // Main Menu
    ASSERT_TRUE(app.run_frame());
    EXPECT_TRUE(app.state().is_app_state(APPSTATE::MAIN_MENU));
}

}  // namespace
}  // namespace kelvara
