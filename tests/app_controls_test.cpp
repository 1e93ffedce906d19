#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app.hpp"
#include "entities/player.hpp"
#include "platform/image.hpp"
#include "support/app_fixture.hpp"
#include "support/sdl_events.hpp"

namespace kelvara {
namespace {

using testing::FakePlatform;
using testing::push_key_down;
using testing::push_key_down_with;

// One key as a player presses it: its modifiers, and whether it is the keyboard's repeat.
struct Key {
    SDL_Keycode key;
    Uint16 modifiers = KMOD_NONE;
    bool repeat = false;
};

const Key kDown{SDLK_DOWN};
const Key kUp{SDLK_UP};
const Key kTab{SDLK_TAB};
const Key kShiftTab{SDLK_TAB, KMOD_LSHIFT};
const Key kReturn{SDLK_RETURN};
const Key kEnter{SDLK_KP_ENTER};
const Key kReturnRepeat{SDLK_RETURN, KMOD_NONE, true};
const Key kSpace{SDLK_SPACE};

struct FocusCase {
    std::string name;
    std::vector<Key> keys;
    // The line of the button chosen, or empty when nothing is chosen.
    std::string chosen;
    APPSTATE after;
};

// The lines that tell of a choice or a click, in order; the menu music's lines are left out.
std::vector<std::string> choice_lines(const FakePlatform& platform) {
    std::vector<std::string> choices;
    for (const std::string& line : platform.lines) {
        if (line.find(" chosen with ") != std::string::npos ||
            line.find(" clicked at ") != std::string::npos) {
            choices.push_back(line);
        }
    }
    return choices;
}

void expect_choice(const FocusCase& each, const FakePlatform& platform, const App& app) {
    const std::vector<std::string> expected =
        each.chosen.empty() ? std::vector<std::string>{}
                            : std::vector<std::string>{each.chosen + " chosen with the keyboard"};
    EXPECT_EQ(choice_lines(platform), expected) << each.name;
    EXPECT_EQ(app.state().app_state(), each.after) << each.name;
}

class AppControlsTest : public testing::AppFixture {
  protected:
    void press(const std::vector<Key>& keys) {
        for (const Key& each : keys) {
            if (each.repeat) {
                testing::push_key_repeat(each.key);
            } else {
                push_key_down_with(each.key, each.modifiers);
            }
            ASSERT_TRUE(app.run_frame() || app.state().is_app_state(APPSTATE::QUIT_APP));
        }
    }

    // Each case from the menu that `reach` shows: its keys pressed, its choice checked, then
    // back to the main menu. A case that quits comes last: nothing runs after it.
    void press_each_on(const std::function<void()>& reach, const std::vector<FocusCase>& cases) {
        for (const FocusCase& each : cases) {
            reach();
            platform.lines.clear();
            press(each.keys);
            expect_choice(each, platform, app);
            if (!app.state().is_app_state(APPSTATE::QUIT_APP)) {
                app.go_to_menu();
            }
        }
    }

    void pause_an_endless_game() {
        app.play_endless();
        ASSERT_TRUE(app.run_frame());
        push_key_down(SDLK_ESCAPE);
        ASSERT_TRUE(app.run_frame());
        ASSERT_TRUE(app.state().is_app_state(APPSTATE::PAUSED));
    }
};

TEST_F(AppControlsTest, TheMainMenuFocusSkipsStoryModeWrapsAndChooses) {
    const std::vector<FocusCase> cases{
        {"Down shows the focus on the first button",
         {kDown, kReturn},
         "Endless Mode",
         APPSTATE::ENDLESS},
        {"a second Down moves it", {kDown, kDown, kEnter}, "Timed Mode", APPSTATE::TIMED},
        {"Story Mode is skipped",
         {kDown, kDown, kDown, kReturn},
         "Tutorial Mode",
         APPSTATE::TUTORIAL},
        {"Tab and Shift+Tab",
         {kTab, kTab, kTab, kShiftTab, kReturn},
         "Timed Mode",
         APPSTATE::TIMED},
        {"Down wraps round to the first",
         {kDown, kDown, kDown, kDown, kDown, kReturn},
         "Endless Mode",
         APPSTATE::ENDLESS},
        {"the first Return only shows the focus", {kReturn}, "", APPSTATE::MAIN_MENU},
        {"Space chooses nothing", {kDown, kSpace}, "", APPSTATE::MAIN_MENU},
        {"a held Return's repeats choose nothing",
         {kDown, kReturnRepeat, kReturnRepeat},
         "",
         APPSTATE::MAIN_MENU},
        {"Up wraps round to the last", {kUp, kUp, kReturn}, "Quit", APPSTATE::QUIT_APP},
    };
    press_each_on([] {}, cases);
}

TEST_F(AppControlsTest, ThePauseMenuFocusChoosesLikeAClick) {
    const std::vector<FocusCase> cases{
        {"Resume", {kDown, kReturn}, "Resume", APPSTATE::ENDLESS},
        {"Restart", {kDown, kDown, kReturn}, "Restart", APPSTATE::ENDLESS},
        {"Main Menu", {kDown, kDown, kDown, kReturn}, "Main Menu", APPSTATE::MAIN_MENU},
        {"nothing without a second key", {kReturn}, "", APPSTATE::PAUSED},
        {"Exit, by wrapping up", {kTab, kShiftTab, kEnter}, "Exit", APPSTATE::QUIT_APP},
    };
    press_each_on([this] { pause_an_endless_game(); }, cases);
}

TEST_F(AppControlsTest, TheGameOverFocusChoosesLikeAClickAndSpaceRestartsNothing) {
    const std::vector<FocusCase> cases{
        {"Space held on from the game", {kSpace, kSpace}, "", APPSTATE::GAME_OVER},
        {"Restart", {kDown, kReturn}, "Restart", APPSTATE::ENDLESS},
        {"Main Menu", {kDown, kDown, kReturn}, "Main Menu", APPSTATE::MAIN_MENU},
        {"Exit", {kUp, kUp, kReturn}, "Exit", APPSTATE::QUIT_APP},
    };
    press_each_on([this] { lose_an_endless_game(SDL_SCANCODE_LEFT); }, cases);
}

TEST_F(AppControlsTest, MenuKeysDuringPlayReachNoMenu) {
    app.play_endless();
    platform.lines.clear();
    press({kDown, kReturn, kReturn, kUp, kReturn});
    EXPECT_TRUE(app.state().is_app_state(APPSTATE::ENDLESS));
    EXPECT_TRUE(choice_lines(platform).empty());
}

TEST_F(AppControlsTest, AMenuShownAgainStartsWithoutAFocus) {
    pause_an_endless_game();
    press({kDown, kDown});  // on Restart
    push_key_down(SDLK_ESCAPE);
    ASSERT_TRUE(app.run_frame());
    pause_an_endless_game();
    platform.lines.clear();
    press({kDown, kReturn});
    EXPECT_EQ(choice_lines(platform), std::vector<std::string>{"Resume chosen with the keyboard"});
}

// The focused label takes its hovered colour, the one under the mouse loses it, and a mouse
// move gives the look back to the mouse.
TEST_F(AppControlsTest, TheFocusedLabelLooksHoveredUntilTheMouseMoves) {
    constexpr Color kHovered{128, 0, 200};
    const Rect endless = app.main_menu().buttons[0]->rect;
    const Rect timed = app.main_menu().buttons[1]->rect;
    platform.mouse = {timed.centerx(), timed.centery()};
    const auto hovered_ink_in = [&](const Rect& box) {
        int count = 0;
        for (int y = box.top(); y < box.bottom(); ++y) {
            for (int x = box.left(); x < box.right(); ++x) {
                const SDL_Color pixel = read_pixel(app.screen().surface(), x, y);
                count += pixel.r == kHovered.r && pixel.g == kHovered.g && pixel.b == kHovered.b;
            }
        }
        return count;
    };
    ASSERT_TRUE(app.run_frame());
    EXPECT_EQ(hovered_ink_in(endless), 0);
    EXPECT_GT(hovered_ink_in(timed), 0);

    press({kDown});
    EXPECT_GT(hovered_ink_in(endless), 0);
    EXPECT_EQ(hovered_ink_in(timed), 0);

    testing::push_mouse_motion(platform.mouse.x, platform.mouse.y);
    ASSERT_TRUE(app.run_frame());
    EXPECT_EQ(hovered_ink_in(endless), 0);
    EXPECT_GT(hovered_ink_in(timed), 0);
}

struct LeaveCase {
    std::string name;
    void (App::*start)();
    APPSTATE after;
    // The music's volume after leaving: a pause sets it to 0.5.
    double volume;
};

// Turning to another window or minimising this one pauses a game as Escape does, and coming
// back does not resume it; the menus do not change, nor does their music.
TEST_F(AppControlsTest, LeavingTheWindowPausesARunningGameOnly) {
    // The main menu comes first, while the music still has its starting volume: the first
    // pause sets it to 0.5 for the rest of the run.
    const std::vector<LeaveCase> cases{
        {"main menu", nullptr, APPSTATE::MAIN_MENU, 0.2},
        {"endless", &App::play_endless, APPSTATE::PAUSED, 0.5},
        {"tutorial", &App::play_tutorial, APPSTATE::PAUSED, 0.5},
        {"timed", &App::play_timed, APPSTATE::PAUSED, 0.5},
    };
    for (const LeaveCase& each : cases) {
        for (SDL_WindowEventID left : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
            SCOPED_TRACE(each.name + ", event " + std::to_string(left));
            if (each.start != nullptr) {
                (app.*each.start)();
            }
            const APPSTATE playing = app.state().app_state();
            testing::push_window_event(left);
            ASSERT_TRUE(app.run_frame());
            EXPECT_EQ(app.state().app_state(), each.after);
            EXPECT_DOUBLE_EQ(app.sound().volume(), each.volume);
            testing::push_window_event(SDL_WINDOWEVENT_RESTORED);
            testing::push_window_event(SDL_WINDOWEVENT_FOCUS_GAINED);
            ASSERT_TRUE(app.run_frame());
            EXPECT_EQ(app.state().app_state(), each.after) << "after coming back";
            testing::push_window_event(left);
            ASSERT_TRUE(app.run_frame());
            EXPECT_EQ(app.state().app_state(), each.after) << "after leaving again";
            if (each.after == APPSTATE::PAUSED) {
                push_key_down(SDLK_ESCAPE);
                ASSERT_TRUE(app.run_frame());
                EXPECT_EQ(app.state().app_state(), playing) << "Escape resumes";
                app.go_to_menu();
            }
        }
    }
}

TEST_F(AppControlsTest, LeavingTheWindowAtGameOverChangesNothing) {
    lose_an_endless_game(SDL_SCANCODE_LEFT);
    testing::push_window_event(SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(app.run_frame());
    EXPECT_TRUE(app.state().is_app_state(APPSTATE::GAME_OVER));
}

// F11 and Alt+Enter switch to the display's size and back to the window's, and the game lays
// itself out again as after any resize.
TEST_F(AppControlsTest, FullScreenTakesTheDisplaysSizeAndGivesTheWindowsBack) {
    SDL_DisplayMode display{};
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &display), 0) << SDL_GetError();
    ASSERT_NE(display.w, 1200);
    for (const Key& toggle :
         {Key{SDLK_F11}, Key{SDLK_RETURN, KMOD_LALT}, Key{SDLK_KP_ENTER, KMOD_RALT}}) {
        platform.lines.clear();
        press({toggle});
        ASSERT_TRUE(app.run_frame());
        EXPECT_EQ(app.screen().width(), display.w);
        EXPECT_EQ(app.screen().height(), display.h);
        EXPECT_EQ(app.main_menu().buttons[0]->rect.centerx(), display.w / 2) << "laid out again";
        press({toggle});
        ASSERT_TRUE(app.run_frame());
        EXPECT_EQ(app.screen().width(), 1200);
        EXPECT_EQ(app.screen().height(), 800);
        EXPECT_TRUE(choice_lines(platform).empty()) << "Alt+Enter chooses no button";
        EXPECT_TRUE(app.state().is_app_state(APPSTATE::MAIN_MENU));
    }
}

// The ball follows the full screen's width once, whether the driver has the new size at once
// or only with the resize event, and a round trip gives it back.
TEST_F(AppControlsTest, FullScreenScalesTheBallOnceAndBack) {
    SDL_DisplayMode display{};
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &display), 0) << SDL_GetError();
    pause_an_endless_game();
    const double width = app.player().width;
    press({Key{SDLK_F11}});
    ASSERT_TRUE(app.run_frame());
    EXPECT_DOUBLE_EQ(app.player().width, width * display.w / 1200);
    press({Key{SDLK_F11}});
    ASSERT_TRUE(app.run_frame());
    EXPECT_DOUBLE_EQ(app.player().width, width);
    EXPECT_TRUE(app.state().is_app_state(APPSTATE::PAUSED));
}

}  // namespace
}  // namespace kelvara
