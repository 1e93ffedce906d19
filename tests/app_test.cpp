#include "app.hpp"
#include "FSM/state.hpp"
#include "kelvara_version.hpp"
#include "mode.hpp"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "platform/image.hpp"
#include "support/app_fixture.hpp"
#include "support/sdl_events.hpp"

namespace kelvara {
namespace {

using testing::push_key_down;
using testing::push_key_repeat;
using testing::push_resize;
using testing::push_window_close;

std::vector<Uint8> window_pixels(const SDL_Surface* surface) {
    const auto* first = static_cast<const Uint8*>(surface->pixels);
    return {first, first + static_cast<std::ptrdiff_t>(surface->pitch) * surface->h};
}

std::vector<SDL_Surface*> decoded_frames(const MainMenu& menu) {
    std::vector<SDL_Surface*> frames;
    for (const auto& frame : menu.bg_frames_original) {
        frames.push_back(frame.get());
    }
    return frames;
}

using AppTest = testing::AppFixture;

TEST_F(AppTest, OpensTheBaseSizedWindowWithItsCaptionOnTheMainMenu) {
    EXPECT_EQ(app.screen().width(), 1200);
    EXPECT_EQ(app.screen().height(), 800);
    EXPECT_EQ(SDL_GetWindowTitle(app.screen().window()), std::string("Kelvara - v") + version_text);
    EXPECT_NE(SDL_GetWindowFlags(app.screen().window()) & SDL_WINDOW_RESIZABLE, 0U);
    EXPECT_TRUE(app.state().is_app_state(APPSTATE::MAIN_MENU));
}

class ClosingTheWindow : public testing::AppFixture,
                         public ::testing::WithParamInterface<testing::PlayStart> {};

TEST_P(ClosingTheWindow, EndsTheProgramInTheSameFrameInAnyState) {
    if (GetParam().start != nullptr) {
        (app.*GetParam().start)();
    }
    ASSERT_TRUE(app.run_frame());
    push_window_close();
    EXPECT_FALSE(app.run_frame());
    EXPECT_TRUE(app.state().is_app_state(APPSTATE::QUIT_APP));
}

// The main menu, where nothing has started yet, and each way into play.
std::vector<testing::PlayStart> every_screen() {
    std::vector<testing::PlayStart> screens{{"MainMenu", nullptr, APPSTATE::MAIN_MENU}};
    screens.insert(screens.end(), testing::kPlayStarts.begin(), testing::kPlayStarts.end());
    return screens;
}

INSTANTIATE_TEST_SUITE_P(FromEveryScreen, ClosingTheWindow, ::testing::ValuesIn(every_screen()),
                         testing::play_start_name);

// Every application state, in the enum's order: the states are numbered from 1 without gaps,
// and each has a printed form (the switch that gives it fails the build on a state it lacks).
std::vector<APPSTATE> every_app_state() {
    std::vector<APPSTATE> states;
    for (int number = 1; printed_form(static_cast<APPSTATE>(number)) != "APPSTATE.?"; ++number) {
        states.push_back(static_cast<APPSTATE>(number));
    }
    return states;
}

TEST(AppRoutes, EveryApplicationStateHasARoute) {
    const std::vector<APPSTATE> states = every_app_state();
    // The first and the last state when this was written: a walk that stops early misses one.
    for (const APPSTATE known : {APPSTATE::MAIN_MENU, APPSTATE::WIN}) {
        EXPECT_NE(std::ranges::find(states, known), states.end()) << printed_form(known);
    }
    for (const APPSTATE state : states) {
        EXPECT_TRUE(App::has_route(state)) << printed_form(state) << " has no route";
    }
}

TEST_F(AppTest, QuitGameEndsTheLoopWithStatusZero) {
    app.quit_game();
    EXPECT_EQ(app.main(), 0);
}

TEST_F(AppTest, F7PrintsNoneWithoutACurrentTrack) {
    push_key_down(SDLK_F7);
    app.handle_events();
    EXPECT_EQ(platform.take_lines(), std::vector<std::string>{"current track: None"});
}

TEST_F(AppTest, ResizeGivesTheSameScreenANewSizeButLeavesTheBaseSize) {
    const Screen* before = &app.screen();
    push_resize(1000, 700);
    ASSERT_TRUE(app.run_frame());
    EXPECT_EQ(&app.screen(), before);
    EXPECT_EQ(app.screen().width(), 1000);
    EXPECT_EQ(app.screen().height(), 700);
    EXPECT_EQ(app.screen().surface()->w, 1000);
    EXPECT_EQ(app.base_size(), (Size{1200, 800}));
}

TEST_F(AppTest, TheFrameClockCapsTheLoopAtSixtyFramesASecond) {
    const std::uint32_t start = platform.now;
    for (int frame = 0; frame < 60; ++frame) {
        ASSERT_TRUE(app.run_frame());
    }
    EXPECT_GE(platform.now - start, 983U);
    EXPECT_LE(platform.now - start, 1000U);
}

// A frame goes to the window on its beat, not as soon as it is drawn: its last wait is the
// one for its beat, and it is presented only after that wait, in the menu and in play.
TEST_F(AppTest, EachFrameIsPresentedOnlyAfterWaitingForItsBeat) {
    std::vector<std::uint64_t> presents_at_waits;
    platform.on_wait = [&](double) { presents_at_waits.push_back(app.screen().presents()); };
    for (const bool playing : {false, true}) {
        SCOPED_TRACE(playing ? "in play" : "in the menu");
        if (playing) {
            app.play_endless();
        }
        for (int frame = 0; frame < 10; ++frame) {
            const std::uint64_t presented = app.screen().presents();
            presents_at_waits.clear();
            ASSERT_TRUE(app.run_frame());
            ASSERT_EQ(app.screen().presents(), presented + 1);
            ASSERT_FALSE(presents_at_waits.empty());
            EXPECT_EQ(platform.dues.back(), app.frame_clock().beat()) << frame;
            EXPECT_EQ(presents_at_waits.back(), presented) << frame;
        }
    }
}

TEST_F(AppTest, EscapeActsOnlyInPlayAndPause) {
    push_key_down(SDLK_ESCAPE);
    app.handle_events();
    EXPECT_TRUE(app.state().is_app_state(APPSTATE::MAIN_MENU));

    app.play_endless();
    push_key_down(SDLK_ESCAPE);
    app.handle_events();
    EXPECT_TRUE(app.state().is_app_state(APPSTATE::PAUSED));
    push_key_down(SDLK_ESCAPE);
    app.handle_events();
    EXPECT_TRUE(app.state().is_app_state(APPSTATE::ENDLESS));
    EXPECT_EQ(app.state().previous_app_state(), APPSTATE::PAUSED);
}

// A held key repeats its key-down while it stays down; only the first one is a press.
TEST_F(AppTest, AHeldKeyActsOnceHoweverOftenTheKeyboardRepeatsIt) {
    app.play_endless();
    app.pause_state_toggle();
    app.pause_state_toggle();
    platform.lines.clear();
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_m, SDLK_F7}) {
        push_key_down(key);
        for (int repeat = 0; repeat < 5; ++repeat) {
            push_key_repeat(key);
        }
    }
    app.handle_events();
    EXPECT_TRUE(app.state().is_app_state(APPSTATE::PAUSED));
    EXPECT_EQ(platform.lines,
              (std::vector<std::string>{"Music turned off.", "current track: None"}));
}

// Stands for a forced play of any track in the expected lines below.
const std::string kForcedPlay = "Forced play: ";

struct ModeStart {
    const char* mode;
    void (App::*start)();
    std::vector<std::string> lines;
    double volume;
    friend void PrintTo(const ModeStart& each, std::ostream* out) { *out << each.mode; }
};

class ModeStarts : public AppTest, public ::testing::WithParamInterface<ModeStart> {};

// From the main menu with the music switch on: the endless game starts the next playlist
// track; the other two force a track before and after their own steps, and the second one is
// the track that plays.
TEST_P(ModeStarts, PrintTheirLinesAndSetTheirVolume) {
    const ModeStart& each = GetParam();
    (app.*each.start)();
    const std::vector<std::string> lines = platform.take_lines();
    ASSERT_EQ(lines.size(), each.lines.size()) << ::testing::PrintToString(lines);
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (each.lines[index] == kForcedPlay) {
            EXPECT_TRUE(lines[index].starts_with(kForcedPlay)) << lines[index];
        } else {
            EXPECT_EQ(lines[index], each.lines[index]);
        }
    }
    if (each.lines.back() == kForcedPlay) {
        EXPECT_EQ(lines.back(), kForcedPlay + app.sound().current_track().value_or("None"));
    }
    EXPECT_DOUBLE_EQ(app.sound().volume(), each.volume);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ModeStarts,
    ::testing::Values(
        ModeStart{"endless",
                  &App::play_endless,
                  {"Starting music playback.", "Entering endless mode, starting music."},
                  0.2},
        ModeStart{
            "timed", &App::play_timed, {kForcedPlay, "Appstate: APPSTATE.TIMED", kForcedPlay}, 0.5},
        ModeStart{"tutorial", &App::play_tutorial, {kForcedPlay, kForcedPlay}, 0.5}));

TEST_F(AppTest, StartingAModeTwiceDoesNothingTheSecondTime) {
    app.play_tutorial();
    platform.lines.clear();
    app.play_tutorial();
    EXPECT_TRUE(platform.lines.empty());
    EXPECT_TRUE(app.state().is_tutorial_state(TUTORIALSTATE::RESET));
}

struct RestartRoad {
    void (App::*start)();
    bool pause_first;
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
    app.restart();
    EXPECT_EQ(app.state().app_state(), road.ends_in);
    EXPECT_EQ(app.state().previous_app_state(), road.previous);
    EXPECT_FALSE(app.sound().music_active());
    EXPECT_EQ(platform.lines.back(), "clicked restart somewhere");
}

INSTANTIATE_TEST_SUITE_P(
    Table, RestartRoads,
    ::testing::Values(RestartRoad{&App::play_endless, true, APPSTATE::ENDLESS, APPSTATE::PAUSED},
                      RestartRoad{&App::play_timed, true, APPSTATE::TIMED, APPSTATE::PAUSED},
                      RestartRoad{&App::play_tutorial, true, APPSTATE::TUTORIAL, APPSTATE::PAUSED},
                      // A click on the undrawn Restart box during play requests the state it came
                      // from, here the main menu.
                      RestartRoad{&App::play_endless, false, APPSTATE::MAIN_MENU,
                                  APPSTATE::ENDLESS}));

TEST_F(AppTest, MainMenuRestartsFirstThenShowsTheMenu) {
    for (auto start : {&App::play_endless, &App::play_tutorial, &App::play_timed}) {
        (app.*start)();
        app.pause_state_toggle();
        platform.lines.clear();
        app.go_to_menu();
        EXPECT_TRUE(app.state().is_app_state(APPSTATE::MAIN_MENU));
        const std::vector<std::string> expected{"Going to menu", "clicked restart somewhere"};
        EXPECT_EQ(platform.lines, expected);
        EXPECT_FALSE(app.sound().music_active());
    }
}

TEST_F(AppTest, MainMenuDrawsTheNewMenuAtOnceWithoutWaitingForTheNextFrame) {
    app.play_endless();
    ASSERT_TRUE(app.run_frame());  // play draws black over the menu
    const Rect quit = app.main_menu().buttons.back()->rect;
    EXPECT_EQ(read_pixel(app.screen().surface(), quit.x, quit.y).r, 0);
    app.pause_state_toggle();
    app.go_to_menu();
    // The red outline of the Quit button shows before any further frame runs.
    const SDL_Color corner = read_pixel(app.screen().surface(), quit.x, quit.y);
    EXPECT_EQ(corner.r, 255);
    EXPECT_EQ(corner.g, 0);
}

// A return to the menu builds a new menu from the pictures decoded at start-up, and it must
// look exactly like the first one did.
TEST_F(AppTest, MainMenuShowsThePicturesDecodedAtStartUpPixelForPixel) {
    ASSERT_TRUE(app.run_frame());
    const std::vector<Uint8> first_menu = window_pixels(app.screen().surface());
    const std::vector<SDL_Surface*> first_frames = decoded_frames(app.main_menu());
    const SDL_Surface* first_title = app.main_menu().title_image_original.get();

    app.play_endless();
    ASSERT_TRUE(app.run_frame());
    app.pause_state_toggle();
    app.go_to_menu();

    EXPECT_EQ(decoded_frames(app.main_menu()), first_frames);
    EXPECT_EQ(app.main_menu().title_image_original.get(), first_title);
    EXPECT_TRUE(window_pixels(app.screen().surface()) == first_menu);
}

struct PlayState {
    void (App::*start)();
    APPSTATE state;
    friend void PrintTo(const PlayState& each, std::ostream* out) {
        *out << printed_form(each.state);
    }
};

class PauseAndResume : public AppTest, public ::testing::WithParamInterface<PlayState> {};

// Both set the volume to a half, on the real mixer too, and the music plays on throughout.
TEST_P(PauseAndResume, SetHalfVolumeKeepTheMusicAndReturnToThePlayStateThatWasPaused) {
    (app.*GetParam().start)();
    app.pause_state_toggle();
    EXPECT_TRUE(app.state().is_app_state(APPSTATE::PAUSED));
    EXPECT_DOUBLE_EQ(app.sound().volume(), 0.5);
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    app.pause_state_toggle();
    EXPECT_EQ(app.state().app_state(), GetParam().state);
    EXPECT_DOUBLE_EQ(app.sound().volume(), 0.5);
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
}

INSTANTIATE_TEST_SUITE_P(FromEveryPlayState, PauseAndResume,
                         ::testing::Values(PlayState{&App::play_endless, APPSTATE::ENDLESS},
                                           PlayState{&App::play_timed, APPSTATE::TIMED},
                                           PlayState{&App::play_tutorial, APPSTATE::TUTORIAL}));

// The heads-up display's clock counts from the start of the game, paused time included.
TEST_F(AppTest, ThePlayTimeRunsOnWhilePaused) {
    app.play_endless();
    ASSERT_TRUE(app.run_frame());
    app.pause_state_toggle();
    platform.now = app.mode().start_time + 61'000;
    ASSERT_TRUE(app.run_frame());
    app.pause_state_toggle();
    EXPECT_EQ(app.mode().ui.lines()[0].text, "Time: 01:01");
}

}  // namespace
}  // namespace kelvara
