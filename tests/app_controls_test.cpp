#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app.hpp"
#include "entities/player.hpp"
#include "platform/image.hpp"
#include "support/app_fixture.hpp"
#include "support/platform_skips.hpp"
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

// One thing a player does in a menu: presses a key, or moves the pointer onto a button of the
// menu shown (by its place in the list) or off every button.
struct Input {
    // Implicit, so that a list of inputs reads as the keys pressed.
    Input(Key pressed) : key(pressed) {}
    static Input pointer_onto(int button) {
        Input input{Key{SDLK_UNKNOWN}};
        input.pointer_button = button;
        return input;
    }
    Key key;
    std::optional<int> pointer_button;
};

constexpr int kNoButton = -1;
const Input kPointerOff = Input::pointer_onto(kNoButton);
// Clear of every button of every menu at the window's first size.
constexpr Point kOffTheButtons{2, 2};

struct FocusCase {
    std::string name;
    std::vector<Input> inputs;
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

// How many pixels of `area` show exactly `colour`.
int ink_in(const SDL_Surface* surface, const Rect& area, Color colour) {
    int count = 0;
    for (int y = area.top(); y < area.bottom(); ++y) {
        for (int x = area.left(); x < area.right(); ++x) {
            const SDL_Color pixel = read_pixel(surface, x, y);
            count += Color{pixel.r, pixel.g, pixel.b} == colour;
        }
    }
    return count;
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
    void press(const std::vector<Input>& inputs) {
        for (const Input& each : inputs) {
            if (each.pointer_button) {
                move_pointer_onto(*each.pointer_button);
            } else if (each.key.repeat) {
                testing::push_key_repeat(each.key.key);
            } else {
                push_key_down_with(each.key.key, each.key.modifiers);
            }
            ASSERT_TRUE(app.run_frame() || app.state().is_app_state(APPSTATE::QUIT_APP));
        }
    }

    // The buttons of the menu the state shows.
    const ButtonList& shown_buttons() const {
        switch (app.state().app_state()) {
            case APPSTATE::PAUSED:
                return app.pause_menu().buttons;
            case APPSTATE::GAME_OVER:
                return app.game_over().buttons;
            default:
                return app.main_menu().buttons;
        }
    }

    // The pointer moves to the middle of a button, or off them all, and a frame hears it.
    void move_pointer_onto(int button) {
        if (button == kNoButton) {
            platform.mouse = kOffTheButtons;
        } else {
            const Rect box = shown_buttons().at(static_cast<std::size_t>(button))->rect;
            platform.mouse = {box.centerx(), box.centery()};
        }
        testing::push_mouse_motion(platform.mouse.x, platform.mouse.y);
        ASSERT_TRUE(app.run_frame());
    }

    // Each case from the menu that `reach` shows, the pointer resting off the buttons: its
    // inputs made, its choice checked, then back to the main menu. A case that quits comes
    // last: nothing runs after it.
    void press_each_on(const std::function<void()>& reach, const std::vector<FocusCase>& cases) {
        for (const FocusCase& each : cases) {
            platform.mouse = kOffTheButtons;
            reach();
            platform.lines.clear();
            press(each.inputs);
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
        {"Up lands on the last, a second Up moves it",
         {kUp, kUp, kReturn},
         "Tutorial Mode",
         APPSTATE::TUTORIAL},
        {"Up lands on the last", {kUp, kReturn}, "Quit", APPSTATE::QUIT_APP},
    };
    press_each_on([] {}, cases);
}

// The pointer carries the focus: keys go on from the active button it last moved onto.
TEST_F(AppControlsTest, TheMainMenuFocusFollowsThePointer) {
    const Input onto_endless = Input::pointer_onto(0);
    const Input onto_timed = Input::pointer_onto(1);
    const Input onto_story = Input::pointer_onto(2);
    const Input onto_tutorial = Input::pointer_onto(3);
    const std::vector<FocusCase> cases{
        {"Down goes on from the button under the pointer",
         {onto_timed, kDown, kReturn},
         "Tutorial Mode",
         APPSTATE::TUTORIAL},
        {"Up goes on from the button under the pointer",
         {onto_tutorial, kUp, kReturn},
         "Timed Mode",
         APPSTATE::TIMED},
        {"Return chooses the button under the pointer",
         {onto_timed, kReturn},
         "Timed Mode",
         APPSTATE::TIMED},
        {"the pointer takes the focus from the keys",
         {kDown, kDown, onto_endless, kDown, kReturn},
         "Timed Mode",
         APPSTATE::TIMED},
        {"leaving the buttons keeps the focus",
         {onto_tutorial, kPointerOff, kUp, kReturn},
         "Timed Mode",
         APPSTATE::TIMED},
        {"Return first shows a focus the pointer left",
         {onto_timed, kPointerOff, kReturn},
         "",
         APPSTATE::MAIN_MENU},
        {"and then chooses it",
         {onto_timed, kPointerOff, kReturn, kReturn},
         "Timed Mode",
         APPSTATE::TIMED},
        {"Story Mode keeps the focus where it was",
         {onto_timed, onto_story, kDown, kReturn},
         "Tutorial Mode",
         APPSTATE::TUTORIAL},
        {"Story Mode gives no focus", {onto_story, kReturn}, "", APPSTATE::MAIN_MENU},
        {"Down lands on the first after Story Mode",
         {onto_story, kDown, kReturn},
         "Endless Mode",
         APPSTATE::ENDLESS},
        {"Up goes on from Quit under the pointer",
         {Input::pointer_onto(4), kUp, kReturn},
         "Tutorial Mode",
         APPSTATE::TUTORIAL},
    };
    press_each_on([] {}, cases);
}

TEST_F(AppControlsTest, ThePauseMenuFocusChoosesLikeAClick) {
    const std::vector<FocusCase> cases{
        {"Resume", {kDown, kReturn}, "Resume", APPSTATE::ENDLESS},
        {"Restart", {kDown, kDown, kReturn}, "Restart", APPSTATE::ENDLESS},
        {"Main Menu", {kDown, kDown, kDown, kReturn}, "Main Menu", APPSTATE::MAIN_MENU},
        {"nothing without a second key", {kReturn}, "", APPSTATE::PAUSED},
        {"from the button under the pointer",
         {Input::pointer_onto(1), kDown, kReturn},
         "Main Menu",
         APPSTATE::MAIN_MENU},
        {"Up from Exit under the pointer",
         {Input::pointer_onto(3), kUp, kReturn},
         "Main Menu",
         APPSTATE::MAIN_MENU},
        {"Exit, by wrapping up", {kTab, kShiftTab, kEnter}, "Exit", APPSTATE::QUIT_APP},
    };
    press_each_on([this] { pause_an_endless_game(); }, cases);
}

TEST_F(AppControlsTest, TheGameOverFocusChoosesLikeAClickAndSpaceRestartsNothing) {
    const std::vector<FocusCase> cases{
        {"Space held on from the game", {kSpace, kSpace}, "", APPSTATE::GAME_OVER},
        {"Restart", {kDown, kReturn}, "Restart", APPSTATE::ENDLESS},
        {"Main Menu", {kDown, kDown, kReturn}, "Main Menu", APPSTATE::MAIN_MENU},
        {"from the button under the pointer",
         {Input::pointer_onto(1), kUp, kReturn},
         "Restart",
         APPSTATE::ENDLESS},
        {"Up from Exit under the pointer",
         {Input::pointer_onto(2), kUp, kReturn},
         "Main Menu",
         APPSTATE::MAIN_MENU},
        {"Up lands on Exit", {kUp, kReturn}, "Exit", APPSTATE::QUIT_APP},
    };
    press_each_on([this] { lose_an_endless_game(SDL_SCANCODE_LEFT); }, cases);
}

struct EachMenuCase {
    std::string menu;
    APPSTATE shown;
    // The last button's label.
    std::string label;
};

class EachMenu : public AppControlsTest, public ::testing::WithParamInterface<EachMenuCase> {
  protected:
    void reach(APPSTATE shown) {
        if (shown == APPSTATE::PAUSED) {
            pause_an_endless_game();
        } else if (shown == APPSTATE::GAME_OVER) {
            lose_an_endless_game(SDL_SCANCODE_LEFT);
        }
    }
};

// The last button of each menu ends the game: with the pointer resting on it, Return chooses
// it, and nothing else.
TEST_P(EachMenu, ReturnChoosesTheLastButtonUnderThePointer) {
    const EachMenuCase& each = GetParam();
    platform.mouse = kOffTheButtons;
    reach(each.shown);
    ASSERT_TRUE(app.state().is_app_state(each.shown));
    platform.lines.clear();
    const auto last = static_cast<int>(shown_buttons().size()) - 1;
    ASSERT_EQ(shown_buttons().at(static_cast<std::size_t>(last))->text, each.label);
    press({Input::pointer_onto(last), kReturn});
    expect_choice({each.menu, {}, each.label, APPSTATE::QUIT_APP}, platform, app);
}

// A keyboard player sees where the focus is: the focused label alone takes its hovered colour.
TEST_P(EachMenu, ShowsTheKeysFocusOnItsLabel) {
    platform.mouse = kOffTheButtons;
    reach(GetParam().shown);
    const ButtonList& buttons = shown_buttons();
    const auto hovered_ink = [&](std::size_t index) {
        const Button& button = *buttons.at(index);
        return ink_in(app.screen().surface(), button.rect, button.text_hovered_color);
    };
    ASSERT_TRUE(app.run_frame());
    EXPECT_EQ(hovered_ink(0), 0) << "no focus before a key";
    press({kDown});
    EXPECT_GT(hovered_ink(0), 0);
    press({kDown});
    EXPECT_EQ(hovered_ink(0), 0);
    EXPECT_GT(hovered_ink(1), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryMenu, EachMenu,
                         ::testing::Values(EachMenuCase{"MainMenu", APPSTATE::MAIN_MENU, "Quit"},
                                           EachMenuCase{"PauseMenu", APPSTATE::PAUSED, "Exit"},
                                           EachMenuCase{"GameOver", APPSTATE::GAME_OVER, "Exit"}),
                         [](const auto& info) { return info.param.menu; });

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
// move gives the look back to the mouse, and the focus with it.
TEST_F(AppControlsTest, TheFocusedLabelLooksHoveredUntilTheMouseMoves) {
    constexpr Color kHovered{128, 0, 200};
    const Rect endless = app.main_menu().buttons[0]->rect;
    const Rect timed = app.main_menu().buttons[1]->rect;
    const Rect tutorial = app.main_menu().buttons[3]->rect;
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

    press({kDown});  // on from Timed Mode, past Story Mode
    EXPECT_EQ(hovered_ink_in(timed), 0);
    EXPECT_GT(hovered_ink_in(tutorial), 0);

    move_pointer_onto(kNoButton);
    for (const Rect& box : {endless, timed, tutorial}) {
        EXPECT_EQ(hovered_ink_in(box), 0) << "at " << box.top();
    }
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
    if (testing::on_windows) {
        GTEST_SKIP()
            << "SDL's dummy video driver on Windows keeps the window's size in full screen";
    }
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
    if (testing::on_windows) {
        GTEST_SKIP()
            << "SDL's dummy video driver on Windows keeps the window's size in full screen";
    }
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
