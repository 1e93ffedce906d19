/*
 * Plays the App with simulated game controllers and checks menu focus, ball movement, pausing, the
 * tutorial and which pad is in charge. A change on a VirtualPad is heard by the event pass of the
 * next frame, so a hold, lean or unplugging needs a run_frame before its effect can be checked.
 * The fixture plugs one pad into the running game, and tap() wraps a press and a release in a
 * frame each.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app.hpp"
#include "entities/player.hpp"
#include "kelvara_version.hpp"
#include "support/app_fixture.hpp"
#include "support/virtual_pad.hpp"

namespace kelvara {
namespace {

using testing::FakePlatform;
using testing::VirtualPad;

// The pad belongs to the derived class, so it is destroyed before the base fixture's members,
// while the App still keeps SDL up.
class AppPadTest : public testing::AppFixture {
  protected:
    // Plugged in after the game started; the first frame's event pass hears it arrive.
    std::unique_ptr<VirtualPad> pad = plug_in_a_pad();

    // Runs as the pad's initialiser, when the base fixture is ready but this class is not, so it
    // may use app but not pad. It checks with EXPECT because ASSERT cannot be used in a function
    // that returns a value.
    std::unique_ptr<VirtualPad> plug_in_a_pad() {
        auto plugged = std::make_unique<VirtualPad>();
        EXPECT_TRUE(plugged->plugged_in()) << SDL_GetError();
        EXPECT_TRUE(app.run_frame());
        return plugged;
    }

    // One press: down for a frame, up for the next.
    void tap(SDL_GameControllerButton button) {
        pad->hold(button);
        // A false from run_frame is accepted if the app has quit, so a tap may choose an exit. A
        // failed ASSERT leaves tap() alone; the calling test goes on.
        ASSERT_TRUE(app.run_frame() || app.state().is_app_state(APPSTATE::QUIT_APP));
        pad->release(button);
        ASSERT_TRUE(app.run_frame() || app.state().is_app_state(APPSTATE::QUIT_APP));
    }

    // Gives the ball's signed shift in pixels, positive to the right.
    int ball_moved_over_frames(int frames) {
        const int before = app.player().rect.centerx();
        for (int frame = 0; frame < frames; ++frame) {
            EXPECT_TRUE(app.run_frame());
        }
        return app.player().rect.centerx() - before;
    }
};

TEST_F(AppPadTest, ThePadMovesTheMenuFocusAndItsSouthButtonChooses) {
    platform.lines.clear();
    tap(SDL_CONTROLLER_BUTTON_A);  // shows the focus on Endless Mode
    // Down goes from Endless Mode to Timed Mode, down again to the Tutorial, and up returns to
    // Timed Mode, which the last tap starts.
    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // past Story Mode
    tap(SDL_CONTROLLER_BUTTON_DPAD_UP);
    tap(SDL_CONTROLLER_BUTTON_A);
    ASSERT_FALSE(platform.lines.empty());
    EXPECT_EQ(platform.lines.front(), "Timed Mode chosen with the game pad");
    EXPECT_TRUE(app.state().is_app_state(APPSTATE::TIMED));
}

// The pad goes on from where the pointer put the focus, as the keys do.
TEST_F(AppPadTest, ThePadMovesOnFromTheButtonUnderThePointer) {
    const Rect tutorial = app.main_menu().buttons[3]->rect;
    // The position is set on the platform as well as sent in the event, so that both sources agree
    // on where the pointer is.
    platform.mouse = {tutorial.centerx(), tutorial.centery()};
    testing::push_mouse_motion(platform.mouse.x, platform.mouse.y);
    ASSERT_TRUE(app.run_frame());
    platform.lines.clear();
    tap(SDL_CONTROLLER_BUTTON_DPAD_UP);  // past Story Mode
    tap(SDL_CONTROLLER_BUTTON_A);
    ASSERT_FALSE(platform.lines.empty());
    EXPECT_EQ(platform.lines.front(), "Timed Mode chosen with the game pad");
}

TEST_F(AppPadTest, TheDPadAndTheLeftStickPastItsDeadZoneMoveTheBall) {
    app.play_endless();
    struct Case {
        const char* name;
        // SDL_CONTROLLER_BUTTON_INVALID marks a row that presses no button.
        SDL_GameControllerButton button;
        // In SDL's raw axis units, up to 32767: 20000 is about 61 percent of the way, 6000 about
        // 18.
        Sint16 lean;
        // 1 for right, -1 for left, 0 for staying put, as when D-pad and stick oppose each other.
        int direction;
    };
    const std::vector<Case> cases{
        {"D-pad right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0, 1},
        {"D-pad left", SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0, -1},
        {"stick right", SDL_CONTROLLER_BUTTON_INVALID, 20000, 1},
        {"stick left", SDL_CONTROLLER_BUTTON_INVALID, -20000, -1},
        {"stick in its dead zone", SDL_CONTROLLER_BUTTON_INVALID, 6000, 0},
        {"D-pad left and stick right", SDL_CONTROLLER_BUTTON_DPAD_LEFT, 20000, 0},
    };
    for (const Case& each : cases) {
        if (each.button != SDL_CONTROLLER_BUTTON_INVALID) {
            pad->hold(each.button);
        }
        pad->lean(SDL_CONTROLLER_AXIS_LEFTX, each.lean);
        ASSERT_TRUE(app.run_frame());  // the pass that hears the pad's change
        const int moved = ball_moved_over_frames(10);
        if (each.direction == 0) {
            EXPECT_LE(std::abs(moved), 1) << each.name;
        } else {
            // Multiplying by the direction lets one bound serve both ways: a shift of -45 to the
            // left gives 45. Forty pixels in ten frames is an average of 4 a frame.
            EXPECT_GE(moved * each.direction, 40) << each.name;
        }
        if (each.button != SDL_CONTROLLER_BUTTON_INVALID) {
            pad->release(each.button);
        }
        // Stick and button go back to rest and a frame hears it, so that no case leaks into the
        // next.
        pad->lean(SDL_CONTROLLER_AXIS_LEFTX, 0);
        ASSERT_TRUE(app.run_frame());
    }
}

TEST_F(AppPadTest, StartPausesAndResumesAndBResumesOnlyFromThePauseMenu) {
    app.play_endless();
    tap(SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(app.state().is_app_state(APPSTATE::ENDLESS));
    tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(app.state().is_app_state(APPSTATE::PAUSED));
    tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(app.state().is_app_state(APPSTATE::ENDLESS));
    tap(SDL_CONTROLLER_BUTTON_START);
    tap(SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(app.state().is_app_state(APPSTATE::ENDLESS));
}

TEST_F(AppPadTest, TheSouthButtonContinuesTheTutorialLikeSpace) {
    app.play_tutorial();
    ASSERT_TRUE(app.run_frame());
    ASSERT_TRUE(app.state().is_tutorial_state(TUTORIALSTATE::MOVEMENT_PROMPT));
    pad->hold(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    ASSERT_TRUE(app.run_frame());
    pad->release(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    ASSERT_TRUE(app.state().is_tutorial_state(TUTORIALSTATE::BEGIN));
    // The snow prompt follows once the first snowflakes have fallen a quarter of the window.
    for (int frame = 0; frame < 3000 && !app.state().is_tutorial_state(TUTORIALSTATE::SNOW_PROMPT);
         ++frame) {
        ASSERT_TRUE(app.run_frame());
    }
    ASSERT_TRUE(app.state().is_tutorial_state(TUTORIALSTATE::SNOW_PROMPT));
    for (int frame = 0; frame < 5; ++frame) {
        ASSERT_TRUE(app.run_frame());
    }
    EXPECT_TRUE(app.state().is_tutorial_state(TUTORIALSTATE::SNOW_PROMPT)) << "waits for it";
    pad->hold(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(app.run_frame());
    ASSERT_TRUE(app.run_frame());
    EXPECT_TRUE(app.state().is_tutorial_state(TUTORIALSTATE::SNOW));
}

TEST_F(AppPadTest, APadPulledOutPausesAGameAndNothingInTheMenu) {
    pad->pull_out();
    ASSERT_TRUE(app.run_frame());
    EXPECT_TRUE(app.state().is_app_state(APPSTATE::MAIN_MENU));

    // The new pad is built and heard before the assignment destroys the old, already unplugged
    // one.
    pad = plug_in_a_pad();
    app.play_endless();
    pad->pull_out();
    ASSERT_TRUE(app.run_frame());
    EXPECT_TRUE(app.state().is_app_state(APPSTATE::PAUSED));
}

TEST(AppPad, APadPluggedInBeforeTheGameStartsDrivesIt) {
    // Declared first so that it goes last: the App's media layer shuts SDL down.
    std::optional<App> app;
    FakePlatform platform;
    // No App exists yet to start SDL's controller support, so the test starts it for the pad.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    VirtualPad pad;
    ASSERT_TRUE(pad.plugged_in()) << SDL_GetError();
    app.emplace(version_text, platform);
    app->play_endless();
    pad.hold(SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(app->run_frame());
    EXPECT_TRUE(app->state().is_app_state(APPSTATE::PAUSED));
}

// A second pad beside the first does nothing until the first is pulled out.
TEST_F(AppPadTest, TheFirstPadDrivesAndASecondTakesOverWhenItIsPulledOut) {
    VirtualPad second;
    ASSERT_TRUE(app.run_frame());
    app.play_endless();
    second.hold(SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(app.run_frame());
    EXPECT_TRUE(app.state().is_app_state(APPSTATE::ENDLESS));
    // Let go now, so that the later hold counts as a new press. The frame below hears this release
    // and the unplugging together.
    second.release(SDL_CONTROLLER_BUTTON_START);
    pad->pull_out();
    ASSERT_TRUE(app.run_frame());
    ASSERT_TRUE(app.state().is_app_state(APPSTATE::PAUSED));
    second.hold(SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(app.run_frame());
    // Start toggles the pause, so leaving PAUSED shows that the second pad is now heard.
    EXPECT_TRUE(app.state().is_app_state(APPSTATE::ENDLESS));
}

}  // namespace
}  // namespace kelvara
