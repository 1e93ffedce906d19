#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app.hpp"
#include "entities/player.hpp"
#include "mode.hpp"
#include "support/app_fixture.hpp"
#include "support/ink.hpp"
#include "support/sdl_events.hpp"
#include "ui/tutorial.hpp"

namespace kelvara {
namespace {

using testing::count_pixels;
using testing::push_key_down;

class TutorialApp : public testing::AppFixture {
  protected:
    bool prompt_shown() { return count_pixels(app.screen().surface(), Tutorial::kTextColor) > 0; }

    // From the movement prompt into the first play phase.
    void pass_the_movement_prompt() {
        platform.held_keys = {SDL_SCANCODE_D};
        ASSERT_TRUE(app.run_frame());
        platform.held_keys.clear();
        ASSERT_TRUE(app.state().is_tutorial_state(TUTORIALSTATE::BEGIN));
    }

    // A left click on the game-over screen's Restart.
    void click_restart() { click(app.game_over().buttons[0]->rect.center()); }
};

TEST_F(TutorialApp, StartsFromTheMenuWithTheMovementPromptAndTwoForcedTracksAtHalfVolume) {
    app.play_tutorial();
    EXPECT_TRUE(app.state().is_app_state(APPSTATE::TUTORIAL));
    EXPECT_EQ(app.state().previous_app_state(), APPSTATE::MAIN_MENU);
    EXPECT_TRUE(app.state().is_tutorial_state(TUTORIALSTATE::RESET));
    EXPECT_DOUBLE_EQ(app.sound().volume(), 0.5);
    ASSERT_EQ(platform.lines.size(), 2U);
    EXPECT_TRUE(platform.lines[0].starts_with("Forced play: "));
    EXPECT_TRUE(platform.lines[1].starts_with("Forced play: "));

    ASSERT_TRUE(app.run_frame());
    EXPECT_TRUE(app.state().is_tutorial_state(TUTORIALSTATE::MOVEMENT_PROMPT));
    EXPECT_TRUE(prompt_shown());
    pass_the_movement_prompt();
    ASSERT_TRUE(app.run_frame());
    EXPECT_FALSE(prompt_shown());
}

struct TutorialRestartRoad {
    std::string name;
    APPSTATE from;
    friend void PrintTo(const TutorialRestartRoad& road, std::ostream* out) { *out << road.name; }
};

class TutorialRestart : public TutorialApp,
                        public ::testing::WithParamInterface<TutorialRestartRoad> {
  protected:
    void leave_play_for(APPSTATE screen) {
        if (screen == APPSTATE::PAUSED) {
            app.pause_state_toggle();
            return;
        }
        // Space passes the snow prompt; with D held the ball rolls out of the window, where no
        // snowflake reaches it, and shrinks away.
        platform.held_keys = {SDL_SCANCODE_D, SDL_SCANCODE_SPACE};
        for (int frame = 0; frame < 3000 && !app.state().is_app_state(APPSTATE::GAME_OVER);
             ++frame) {
            ASSERT_TRUE(app.run_frame());
        }
        platform.held_keys.clear();
        EXPECT_TRUE(app.state().is_tutorial_state(TUTORIALSTATE::SNOW));
        EXPECT_EQ(app.state().previous_app_state(), APPSTATE::TUTORIAL);
    }
};

TEST_P(TutorialRestart, BeginsTheTutorialAgainAtTheMovementPromptWithANewBall) {
    const TutorialRestartRoad& road = GetParam();
    app.play_tutorial();
    ASSERT_TRUE(app.run_frame());
    pass_the_movement_prompt();
    ASSERT_TRUE(app.run_frame());
    leave_play_for(road.from);
    ASSERT_TRUE(app.state().is_app_state(road.from));
    const Player* old_ball = &app.player();

    app.restart();
    EXPECT_TRUE(app.state().is_app_state(APPSTATE::TUTORIAL));
    EXPECT_EQ(app.state().previous_app_state(), road.from);
    EXPECT_TRUE(app.state().is_tutorial_state(TUTORIALSTATE::RESET));
    EXPECT_NE(&app.player(), old_ball);
    EXPECT_TRUE(app.player().alive);
    EXPECT_FALSE(app.sound().music_active()) << "a restart plays on in silence";

    ASSERT_TRUE(app.run_frame());
    EXPECT_TRUE(app.state().is_tutorial_state(TUTORIALSTATE::MOVEMENT_PROMPT));
    EXPECT_TRUE(prompt_shown());
}

INSTANTIATE_TEST_SUITE_P(Tutorial, TutorialRestart,
                         ::testing::Values(TutorialRestartRoad{"FromPause", APPSTATE::PAUSED},
                                           TutorialRestartRoad{"FromGameOver",
                                                               APPSTATE::GAME_OVER}),
                         [](const auto& info) { return info.param.name; });

// The ball dies in the snow phase and, in the frame whose death check asks for the game-over
// screen, a rock lands on it and asks again. Restart must still find the tutorial to go back to.
TEST_F(TutorialApp, RestartAfterTwoGameOverRequestsInOneFrameShowsTheMovementPrompt) {
    app.play_tutorial();
    ASSERT_TRUE(app.run_frame());
    pass_the_movement_prompt();
    // Space passes the snow prompt; with D held the ball rolls out of the window, where no
    // snowflake reaches it, and shrinks to its last pixel.
    platform.held_keys = {SDL_SCANCODE_D, SDL_SCANCODE_SPACE};
    for (int frame = 0; frame < 3000 && app.player().width > 1; ++frame) {
        ASSERT_TRUE(app.run_frame());
    }
    platform.held_keys.clear();
    ASSERT_TRUE(app.state().is_tutorial_state(TUTORIALSTATE::SNOW));
    // The next update finds it dead; at level 16 a rock falls in the same frame.
    push_key_down(SDLK_3);
    ASSERT_TRUE(app.run_frame());
    ASSERT_FALSE(app.player().alive);
    ASSERT_TRUE(app.state().is_app_state(APPSTATE::TUTORIAL));
    ASSERT_EQ(app.mode().rocks->size(), 1U);
    Rock& rock = app.mode().rocks->front();
    rock.speed = 0;
    rock.x = app.player().rect.x - 5;
    rock.y = app.player().rect.y - 10;

    ASSERT_TRUE(app.run_frame());
    EXPECT_TRUE(app.state().is_app_state(APPSTATE::GAME_OVER));
    EXPECT_LT(rock.y, 0) << "the rock landed on the ball and was recycled";
    EXPECT_EQ(app.state().previous_app_state(), APPSTATE::TUTORIAL);

    click_restart();
    ASSERT_TRUE(app.run_frame());
    EXPECT_TRUE(app.state().is_app_state(APPSTATE::TUTORIAL));
    ASSERT_TRUE(app.run_frame());
    EXPECT_TRUE(app.state().is_tutorial_state(TUTORIALSTATE::MOVEMENT_PROMPT));
    EXPECT_TRUE(prompt_shown());
}

}  // namespace
}  // namespace kelvara
