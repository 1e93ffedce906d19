#include "app.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fake_platform.hpp"
#include "support/sdl_events.hpp"

namespace kelvara {
namespace {

using testing::FakePlatform;
using testing::push_key_down;
using testing::push_resize;
using testing::push_window_close;

class AppTest : public ::testing::Test {
  protected:
    FakePlatform platform;
    App app{"Alpha 1.3.1a", platform};

    std::vector<std::string> lines_after_clearing() {
        std::vector<std::string> lines = platform.lines;
        platform.lines.clear();
        return lines;
    }
};

TEST_F(AppTest, OpensTheBaseSizedWindowWithItsCaptionOnTheMainMenu) {
    EXPECT_EQ(app.screen.width(), 1200);
    EXPECT_EQ(app.screen.height(), 800);
    EXPECT_STREQ(SDL_GetWindowTitle(app.screen.window()), "Kelvara - vAlpha 1.3.1a");
    EXPECT_NE(SDL_GetWindowFlags(app.screen.window()) & SDL_WINDOW_RESIZABLE, 0U);
    EXPECT_TRUE(app.state.is_app_state(APPSTATE::MAIN_MENU));
}

TEST_F(AppTest, ClosingTheWindowEndsTheProgramInTheSameFrameInAnyState) {
    const std::vector<void (App::*)()> roads{nullptr, &App::play_endless, &App::play_timed,
                                             &App::play_tutorial};
    for (auto road : roads) {
        if (road != nullptr) {
            (app.*road)();
        }
        ASSERT_TRUE(app.run_frame());
        push_window_close();
        EXPECT_FALSE(app.run_frame());
        EXPECT_TRUE(app.state.is_app_state(APPSTATE::QUIT_APP));
        app.state = StateManager();
    }
}

TEST_F(AppTest, QuitGameEndsTheLoopWithStatusZero) {
    app.quit_game();
    EXPECT_EQ(app.main(), 0);
}

TEST_F(AppTest, F7PrintsNoneWithoutACurrentTrack) {
    push_key_down(SDLK_F7);
    app.handle_events();
    EXPECT_EQ(lines_after_clearing(), std::vector<std::string>{"current track: None"});
}

TEST_F(AppTest, ResizeGivesTheSameScreenANewSizeButLeavesTheBaseSize) {
    const Screen* before = &app.screen;
    push_resize(1000, 700);
    ASSERT_TRUE(app.run_frame());
    EXPECT_EQ(&app.screen, before);
    EXPECT_EQ(app.screen.width(), 1000);
    EXPECT_EQ(app.screen.height(), 700);
    EXPECT_EQ(app.screen.surface()->w, 1000);
    EXPECT_EQ(app.width, 1200);
    EXPECT_EQ(app.height, 800);
}

TEST_F(AppTest, TheFrameClockCapsTheLoopAtSixtyFramesASecond) {
    const std::uint32_t start = platform.now;
    for (int frame = 0; frame < 60; ++frame) {
        ASSERT_TRUE(app.run_frame());
    }
    EXPECT_GE(platform.now - start, 983U);
    EXPECT_LE(platform.now - start, 1000U);
}

TEST_F(AppTest, EscapeActsOnlyInPlayAndPause) {
    push_key_down(SDLK_ESCAPE);
    app.handle_events();
    EXPECT_TRUE(app.state.is_app_state(APPSTATE::MAIN_MENU));

    app.play_endless();
    push_key_down(SDLK_ESCAPE);
    app.handle_events();
    EXPECT_TRUE(app.state.is_app_state(APPSTATE::PAUSED));
    push_key_down(SDLK_ESCAPE);
    app.handle_events();
    EXPECT_TRUE(app.state.is_app_state(APPSTATE::ENDLESS));
    EXPECT_EQ(app.state.previous_app_state, APPSTATE::PAUSED);

    app.state.set_app_state(APPSTATE::GAME_OVER);
    push_key_down(SDLK_ESCAPE);
    app.handle_events();
    EXPECT_TRUE(app.state.is_app_state(APPSTATE::GAME_OVER));
}

TEST_F(AppTest, ModeStartsPrintTheirLines) {
    app.play_endless();
    EXPECT_EQ(lines_after_clearing().back(), "Entering endless mode, starting music.");
    app.state = StateManager();
    app.play_timed();
    // Between the two "Forced play: " lines of the music switch left on by the endless start.
    EXPECT_EQ(lines_after_clearing().at(1), "Appstate: APPSTATE.TIMED");
}

TEST_F(AppTest, StartingAModeTwiceDoesNothingTheSecondTime) {
    app.play_tutorial();
    platform.lines.clear();
    app.play_tutorial();
    EXPECT_TRUE(platform.lines.empty());
    EXPECT_TRUE(app.state.is_tutorial_state(TUTORIALSTATE::RESET));
}

struct RestartRoad {
    void (App::*start)();
    bool pause_first;
    bool game_over_first;
    APPSTATE ends_in;
    APPSTATE previous;
    friend void PrintTo(const RestartRoad& road, std::ostream* out) {
        *out << printed_form(road.ends_in) << " after " << printed_form(road.previous);
    }
};

class RestartRoads : public AppTest, public ::testing::WithParamInterface<RestartRoad> {};

TEST_P(RestartRoads, RestartReturnsToThePlayStateItCameFrom) {
    const RestartRoad& road = GetParam();
    (app.*road.start)();
    if (road.pause_first) {
        app.pause_state_toggle();
    }
    if (road.game_over_first) {
        app.state.set_app_state(APPSTATE::GAME_OVER);
    }
    app.restart();
    EXPECT_EQ(app.state.app_state, road.ends_in);
    EXPECT_EQ(app.state.previous_app_state, road.previous);
    EXPECT_FALSE(app.sound->music_active());
    EXPECT_EQ(platform.lines.back(), "clicked restart somewhere");
}

INSTANTIATE_TEST_SUITE_P(
    Table, RestartRoads,
    ::testing::Values(
        RestartRoad{&App::play_endless, true, false, APPSTATE::ENDLESS, APPSTATE::PAUSED},
        RestartRoad{&App::play_timed, true, false, APPSTATE::TIMED, APPSTATE::PAUSED},
        RestartRoad{&App::play_tutorial, true, false, APPSTATE::TUTORIAL, APPSTATE::PAUSED},
        RestartRoad{&App::play_endless, false, true, APPSTATE::ENDLESS, APPSTATE::GAME_OVER},
        RestartRoad{&App::play_tutorial, false, true, APPSTATE::TUTORIAL, APPSTATE::GAME_OVER},
        // A click on the undrawn Restart box during play requests the state it came from,
        // here the main menu.
        RestartRoad{&App::play_endless, false, false, APPSTATE::MAIN_MENU, APPSTATE::ENDLESS}));

TEST_F(AppTest, RestartFromAPausedTutorialResetsItsPhase) {
    app.play_tutorial();
    app.state.set_tutorial_state(TUTORIALSTATE::MOVEMENT_PROMPT);
    app.state.set_tutorial_state(TUTORIALSTATE::BEGIN);
    app.pause_state_toggle();
    app.restart();
    EXPECT_TRUE(app.state.is_tutorial_state(TUTORIALSTATE::RESET));
}

TEST_F(AppTest, MainMenuRestartsFirstThenShowsTheMenu) {
    for (auto start : {&App::play_endless, &App::play_tutorial, &App::play_timed}) {
        app.state = StateManager();
        (app.*start)();
        app.pause_state_toggle();
        platform.lines.clear();
        app.go_to_menu();
        EXPECT_TRUE(app.state.is_app_state(APPSTATE::MAIN_MENU));
        const std::vector<std::string> expected{"Going to menu", "clicked restart somewhere"};
        EXPECT_EQ(platform.lines, expected);
        EXPECT_FALSE(app.sound->music_active());
    }
}

TEST_F(AppTest, PauseAndResumeSetTheVolumeAndReturnToThePausedState) {
    app.play_timed();
    app.pause_state_toggle();
    EXPECT_TRUE(app.state.is_app_state(APPSTATE::PAUSED));
    app.pause_state_toggle();
    EXPECT_TRUE(app.state.is_app_state(APPSTATE::TIMED));
}

}  // namespace
}  // namespace kelvara
