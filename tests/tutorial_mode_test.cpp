/*
 * Runs the tutorial one frame at a time and checks how it goes from the movement prompt through
 * alternating play phases and prompts to the end screen. A test brings the phase up with enter,
 * places objects, ball and held keys, then calls frame and reads the shared state, field and
 * screen. Keys and clock are read from platform, so they must be set before the frame that is to
 * see them. Much of what is checked is the order of steps inside one frame: drawing before reading
 * keys, exit checks before or after the field is cleared.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "mode.hpp"
#include "platform/image.hpp"
#include "support/ink.hpp"
#include "support/play_field.hpp"

namespace kelvara {
namespace {

using P = TUTORIALSTATE;
using testing::count_pixels;
using testing::PlayFieldTest;

// A phase's name as a test name takes it: "SNOW_PROMPT".
std::string phase_name(P phase) {
    // Keeps what follows the first dot, since a dot is not allowed in a test name. Without a dot,
    // find gives npos, npos + 1 wraps to 0 and the whole text is kept.
    const std::string_view printed = printed_form(phase);
    return std::string(printed.substr(printed.find('.') + 1));
}

// Falling objects at this speed no longer speed up: each update moves them exactly this far.
constexpr double kTopSpeed = 10;

// A tutorial just started by the App: app state TUTORIAL, phase RESET, a new field. No object
// spawns unless a test opens the timers.
class TutorialMode : public PlayFieldTest {
  protected:
    TutorialMode() {
        state.set_app_state(APPSTATE::TUTORIAL);
        state.set_tutorial_state(P::RESET);
        hold_spawns();
    }

    // The clock moves on after the frame, so the frame sees exactly the time a test has put into
    // platform.now, and the next one sees 16 ms more.
    void frame() {
        mode.run_frame(platform.now);
        platform.now += 16;
    }

    // Moves the phase forward to `phase` one step at a time, as the frames would, and leaves
    // the overlay's flags as the key presses that passed the earlier prompts leave them.
    void enter(P phase) {
        // The wanted phase must be the current one or lie ahead, because the steps only go up.
        // RESET is stepped by name, so its place in the enum does not matter; from MOVEMENT_PROMPT
        // on, the loop relies on the enum listing the phases in the order of play.
        while (!state.is_tutorial_state(phase)) {
            const P now = state.tutorial_state();
            state.set_tutorial_state(now == P::RESET ? P::MOVEMENT_PROMPT
                                                     : static_cast<P>(static_cast<int>(now) + 1));
        }
        // RESET is ruled out separately, so both flags stay down for it wherever the enum puts it.
        // SNOW_PROMPT gets only player_has_moved and shows its text at once; ROCKS_PROMPT gets
        // both, so its text is still hidden as it begins.
        mode.tutorialOBJ.player_has_moved = phase > P::MOVEMENT_PROMPT && phase != P::RESET;
        mode.tutorialOBJ.player_has_continued = phase > P::SNOW_PROMPT && phase != P::RESET;
    }

    // Every kind may fall, and the ball does not level up on its own.
    void at_level_sixteen() {
        player->current_level = 16;
        player->level_up_size = 1'000'000;
    }

    // The ball levels up on the next catch, which the level-up clearing of the frame finds.
    void level_up_on_next_catch() {
        // Half a pixel short of the 11 needed, so that a single flake is enough. This overwrites
        // the level_up_size of at_level_sixteen, so it has to be called after it.
        player->width = player->height = 10.5;
        player->level_up_size = 11;
    }

    // A snowflake that the ball catches in the next frame (if the phase lets it).
    Snow& flake_on_the_ball() {
        // The reference points into the field itself, so after the frame a test can read what
        // happened to this very flake.
        Snow& flake = mode.snow_flakes->emplace_back(game);
        place_for_next_update(flake, player->rect.x + 2, player->rect.y + 2);
        return flake;
    }

    // A rock that lands on the ball in the next frame.
    Rock& rock_on_the_ball() {
        Rock& rock = mode.rocks->emplace_back(game);
        place_for_next_update(rock, player->rect.x - 5, player->rect.y - 10);
        return rock;
    }

    bool text_shown() { return count_pixels(screen.surface(), Tutorial::kTextColor) > 0; }
};

// The first frame leaves RESET and draws the prompt in one go. Three frames with the wrong keys
// held show that the prompt neither takes them nor runs out by itself.
TEST_F(TutorialMode, TheFirstFrameShowsTheMovementPromptWhichWaitsForAOrD) {
    platform.held_keys = {SDL_SCANCODE_SPACE, SDL_SCANCODE_W};
    for (int each = 0; each < 3; ++each) {
        frame();
        EXPECT_TRUE(state.is_tutorial_state(P::MOVEMENT_PROMPT));
        EXPECT_TRUE(text_shown());
    }
    EXPECT_TRUE(state.is_app_state(APPSTATE::TUTORIAL));
}

class MovementKeys : public TutorialMode, public ::testing::WithParamInterface<SDL_Scancode> {};

// The first frame draws the prompt before it looks at the keys, so it ends with the text on screen
// and the phase already at BEGIN. The ball moves only when a frame starts in BEGIN: 5 pixels,
// right for D and left for A.
TEST_P(MovementKeys, HeldFromTheStartShowThePromptOnceAndMoveTheBallFromTheSecondFrame) {
    platform.held_keys = {GetParam()};
    const int x = player->rect.x;
    frame();
    EXPECT_TRUE(text_shown());
    EXPECT_TRUE(state.is_tutorial_state(P::BEGIN));
    EXPECT_EQ(player->rect.x, x);
    frame();
    EXPECT_FALSE(text_shown());
    EXPECT_EQ(player->rect.x, x + (GetParam() == SDL_SCANCODE_D ? 5 : -5));
    platform.held_keys.clear();
    frame();
    EXPECT_FALSE(text_shown()) << "letting go does not bring the prompt back";
}

INSTANTIATE_TEST_SUITE_P(Tutorial, MovementKeys, ::testing::Values(SDL_SCANCODE_A, SDL_SCANCODE_D));

struct ContinuePrompt {
    P prompt;
    P next;
    // Only the first of them: the later ones begin with the flag that Space raised before.
    bool text_in_first_frame;
    friend void PrintTo(const ContinuePrompt& each, std::ostream* out) {
        *out << printed_form(each.prompt);
    }
};

class ContinuePrompts : public TutorialMode,
                        public ::testing::WithParamInterface<ContinuePrompt> {};

// The later prompts begin with player_has_continued still raised, so their first frame has no
// text. That old flag must not pass the prompt either: the frame lowers it, the second frame shows
// the text, and only a Space held now leads on. A and D are held to show that they do not count
// here.
TEST_P(ContinuePrompts, ShowTheirTextUntilSpaceIsHeld) {
    const ContinuePrompt& each = GetParam();
    enter(each.prompt);
    platform.held_keys = {SDL_SCANCODE_A, SDL_SCANCODE_D};
    frame();
    EXPECT_EQ(text_shown(), each.text_in_first_frame);
    frame();
    EXPECT_TRUE(text_shown());
    EXPECT_TRUE(state.is_tutorial_state(each.prompt));
    platform.held_keys = {SDL_SCANCODE_SPACE};
    frame();
    EXPECT_TRUE(state.is_tutorial_state(each.next));
}

// With Space already down, one frame is enough for every prompt listed. SNOW_PROMPT still shows
// its text in that frame, because it is drawn before the key is read.
TEST_P(ContinuePrompts, SpaceHeldAsTheyBeginPassesThemInTheFirstFrame) {
    const ContinuePrompt& each = GetParam();
    enter(each.prompt);
    platform.held_keys = {SDL_SCANCODE_SPACE};
    frame();
    EXPECT_TRUE(state.is_tutorial_state(each.next));
    EXPECT_EQ(text_shown(), each.text_in_first_frame);
}

INSTANTIATE_TEST_SUITE_P(Tutorial, ContinuePrompts,
                         ::testing::Values(ContinuePrompt{P::SNOW_PROMPT, P::SNOW, true},
                                           ContinuePrompt{P::ROCKS_PROMPT, P::ROCKS, false},
                                           ContinuePrompt{P::POWERUPS_PROMPT, P::POWERUPS, false},
                                           ContinuePrompt{P::LEVEL_REDUCER_PROMPT,
                                                          P::LEVEL_REDUCERS, false}));

class Prompts : public TutorialMode, public ::testing::WithParamInterface<P> {};

// Everything that could change the field is made ready first: one object of each kind at its own
// height, a level at which all kinds may fall, and a held A that would move the ball in play. In
// MOVEMENT_PROMPT that A also passes the prompt, yet the ball must stay put for the rest of the
// frame.
TEST_P(Prompts, HoldTheFieldStillAndSpawnNothing) {
    enter(GetParam());
    at_level_sixteen();
    mode.snow_flakes->emplace_back(game).y = 100;
    mode.rocks->emplace_back(game).y = 150;
    mode.power_ups->emplace_back(game, powerup_kind::anti_shrink).y = 200;
    mode.level_reducers->emplace_back(game, level_reducer_kind::twenty).y = 250;
    // Zero intervals and a clock far ahead make all four spawn timers due, so the count of 4 at
    // the end shows that a prompt does not act on them.
    mode.flake_spawn_interval = mode.rock_spawn_interval = 0;
    mode.power_up_spawn_interval = mode.level_reducer_spawn_interval = 0;
    platform.now = 100'000;
    platform.held_keys = {SDL_SCANCODE_A};
    const Rect ball = player->rect;
    // Compared exactly later on: the ball shrinks in play, and even the smallest step would show
    // in the width.
    const double width = player->width;

    frame();

    EXPECT_EQ(player->rect, ball);
    EXPECT_EQ(player->width, width);
    EXPECT_EQ(mode.snow_flakes->front().y, 100);
    EXPECT_EQ(mode.rocks->front().y, 150);
    EXPECT_EQ(mode.power_ups->front().y, 200);
    EXPECT_EQ(mode.level_reducers->front().y, 250);
    EXPECT_EQ(mode.snow_flakes->size() + mode.rocks->size() + mode.power_ups->size() +
                  mode.level_reducers->size(),
              4U);
}

INSTANTIATE_TEST_SUITE_P(Tutorial, Prompts,
                         ::testing::Values(P::MOVEMENT_PROMPT, P::SNOW_PROMPT, P::ROCKS_PROMPT,
                                           P::POWERUPS_PROMPT, P::LEVEL_REDUCER_PROMPT),
                         [](const auto& info) { return phase_name(info.param); });

// The kind whose fall ends a play phase, the line it has to reach and the phase that follows.
struct PlayPhase {
    P phase;
    P next;
    // In pixels from the top of the window, for the 800 pixel high window the tests start with.
    int line;
    // Puts one object of the kind into the field. It must run before y is called, since y takes
    // the front of a container that is otherwise empty.
    std::function<void(Mode&, const Context&)> add;
    // Returns a reference, so that a test can set the height through it as well as read it.
    std::function<double&(Mode&)> y;
    friend void PrintTo(const PlayPhase& each, std::ostream* out) {
        *out << printed_form(each.phase);
    }
};

// Leaves rect alone. A test that needs the object drawn before its first update has to bring rect
// in line itself.
template <class T>
void fall_steadily(T& object) {
    object.x = 100;  // well away from the ball
    object.speed = kTopSpeed;
}

// A play phase is ended by the kind that the next prompt is about: here a snowflake, which leads
// to SNOW_PROMPT. Its line is a quarter of the way down, at 200; the three phases below use half
// the height, 400.
const PlayPhase kBegin{
    P::BEGIN, P::SNOW_PROMPT, 800 / 4,
    [](Mode& mode, const Context& c) { fall_steadily(mode.snow_flakes->emplace_back(c)); },
    [](Mode& mode) -> double& { return mode.snow_flakes->front().y; }};
const PlayPhase kSnow{
    P::SNOW, P::ROCKS_PROMPT, 800 / 2,
    [](Mode& mode, const Context& c) { fall_steadily(mode.rocks->emplace_back(c)); },
    [](Mode& mode) -> double& { return mode.rocks->front().y; }};
const PlayPhase kRocks{
    P::ROCKS, P::POWERUPS_PROMPT, 800 / 2,
    [](Mode& mode, const Context& c) {
        fall_steadily(mode.power_ups->emplace_back(c, powerup_kind::absorb_rock));
    },
    [](Mode& mode) -> double& { return mode.power_ups->front().y; }};
const PlayPhase kPowerUps{
    P::POWERUPS, P::LEVEL_REDUCER_PROMPT, 800 / 2,
    [](Mode& mode, const Context& c) {
        fall_steadily(mode.level_reducers->emplace_back(c, level_reducer_kind::twenty));
    },
    [](Mode& mode) -> double& { return mode.level_reducers->front().y; }};

class PlayPhaseExits : public TutorialMode, public ::testing::WithParamInterface<PlayPhase> {};

// Reaching the line exactly is enough. For SNOW the line is 400: from 389 the rock falls to 399
// and the phase stays, then from 390 it falls to 400 and the phase ends. Level 16 is set so that
// the level does not keep any kind from falling.
TEST_P(PlayPhaseExits, EndWhenTheirKindFallsToItsLine) {
    const PlayPhase& each = GetParam();
    enter(each.phase);
    at_level_sixteen();
    each.add(mode, game);
    each.y(mode) = each.line - kTopSpeed - 1;
    frame();
    EXPECT_TRUE(state.is_tutorial_state(each.phase)) << "one pixel short";
    each.y(mode) = each.line - kTopSpeed;
    frame();
    EXPECT_TRUE(state.is_tutorial_state(each.next));
    EXPECT_TRUE(state.is_app_state(APPSTATE::TUTORIAL));
}

INSTANTIATE_TEST_SUITE_P(Tutorial, PlayPhaseExits,
                         ::testing::Values(kBegin, kSnow, kRocks, kPowerUps),
                         [](const auto& info) { return phase_name(info.param.phase); });

// The lines follow the window as it is now.
TEST_F(TutorialMode, TheExitLineIsTakenFromTheWindowsHeightNow) {
    screen.resize(1200, 603);
    enter(P::SNOW);
    at_level_sixteen();
    kSnow.add(mode, game);
    // Whole-number division puts the line at 301, and the rock falls from 291 onto it. With the
    // old height of 800 the line would be 400 and the phase would not end; the odd height also
    // shows that the half pixel is dropped.
    kSnow.y(mode) = 603 / 2 - kTopSpeed;
    frame();
    EXPECT_TRUE(state.is_tutorial_state(P::ROCKS_PROMPT));
}

struct LevelUpCase {
    PlayPhase phase;
    // Whether the phase looks for its exit before the level-up clears the field.
    bool ends;
    friend void PrintTo(const LevelUpCase& each, std::ostream* out) { PrintTo(each.phase, out); }
};

class LevelUpInAPlayPhase : public TutorialMode,
                            public ::testing::WithParamInterface<LevelUpCase> {};

// Two things meet in one frame: an object reaches the exit line, and the ball catches a flake,
// rises from 16 to 17 and clears the field. SNOW checks its exit before the clearing and moves on.
// ROCKS and POWERUPS check after it, find the field empty and stay, so the player has to wait for
// another object.
TEST_P(LevelUpInAPlayPhase, EndsNoPhaseWhoseExitWalkComesAfterTheClearing) {
    const LevelUpCase& each = GetParam();
    enter(each.phase.phase);
    at_level_sixteen();
    each.phase.add(mode, game);
    each.phase.y(mode) = each.phase.line - kTopSpeed;
    flake_on_the_ball();
    level_up_on_next_catch();
    frame();
    EXPECT_EQ(player->current_level, 17);
    EXPECT_TRUE(mode.snow_flakes->empty() && mode.rocks->empty() && mode.power_ups->empty() &&
                mode.level_reducers->empty());
    EXPECT_EQ(platform.lines, std::vector<std::string>{"clearing screen..."});
    EXPECT_TRUE(state.is_tutorial_state(each.ends ? each.phase.next : each.phase.phase));
}

// BEGIN has no case, because the ball catches no flakes in that phase and so cannot level up.
INSTANTIATE_TEST_SUITE_P(Tutorial, LevelUpInAPlayPhase,
                         ::testing::Values(LevelUpCase{kSnow, true}, LevelUpCase{kRocks, false},
                                           LevelUpCase{kPowerUps, false}),
                         [](const auto& info) { return phase_name(info.param.phase.phase); });

// The flake is placed just as for a catch. A score of 0 and a flake further down than before show
// that it was neither eaten nor sent back to the top, while the ball shrinks below its starting
// width of 10.
TEST_F(TutorialMode, InBeginSnowflakesPassThroughTheBallThatOnlyShrinks) {
    enter(P::BEGIN);
    Snow& flake = flake_on_the_ball();
    const double y = flake.y;
    frame();
    EXPECT_LT(player->width, 10);
    EXPECT_EQ(player->score, 0);
    EXPECT_GT(flake.y, y) << "the flake falls on";
}

struct RockKill {
    P phase;
    bool game_over_in_the_same_frame;
    friend void PrintTo(const RockKill& each, std::ostream* out) {
        *out << printed_form(each.phase);
    }
};

class RockKills : public TutorialMode, public ::testing::WithParamInterface<RockKill> {};

// A rock kills the ball in all four phases, but only SNOW asks for the game-over screen on the hit
// itself. The others just clear alive, and the death check of the next frame makes the request, so
// the game lasts one frame longer.
TEST_P(RockKills, EndTheGameAtOnceOnlyInSnow) {
    const RockKill& each = GetParam();
    enter(each.phase);
    at_level_sixteen();
    Rock& rock = rock_on_the_ball();
    frame();
    EXPECT_FALSE(player->alive);
    EXPECT_LT(rock.y, 0) << "recycled above the window";
    EXPECT_EQ(state.is_app_state(APPSTATE::GAME_OVER), each.game_over_in_the_same_frame);
    frame();
    EXPECT_TRUE(state.is_app_state(APPSTATE::GAME_OVER));
    EXPECT_EQ(state.previous_app_state(), APPSTATE::TUTORIAL);
}

INSTANTIATE_TEST_SUITE_P(Tutorial, RockKills,
                         ::testing::Values(RockKill{P::SNOW, true}, RockKill{P::ROCKS, false},
                                           RockKill{P::POWERUPS, false},
                                           RockKill{P::LEVEL_REDUCERS, false}),
                         [](const auto& info) { return phase_name(info.param.phase); });

// The second request finds GAME_OVER already held and changes nothing, so the game-over
// screen's Restart still knows the tutorial as the game that ended.
class TwoGameOversInOneSnowFrame : public TutorialMode,
                                   public ::testing::WithParamInterface<bool> {};

TEST_P(TwoGameOversInOneSnowFrame, KeepTheTutorialAsThePreviousState) {
    const bool dead_before = GetParam();
    enter(P::SNOW);
    at_level_sixteen();
    // A ball that is already dead makes the death check send the first request and the one rock
    // the second. A living ball needs two rocks for two requests.
    player->alive = !dead_before;
    rock_on_the_ball();
    if (!dead_before) {
        rock_on_the_ball();
    }
    frame();
    EXPECT_TRUE(state.is_app_state(APPSTATE::GAME_OVER));
    EXPECT_EQ(state.previous_app_state(), APPSTATE::TUTORIAL);
}

INSTANTIATE_TEST_SUITE_P(Tutorial, TwoGameOversInOneSnowFrame, ::testing::Bool(),
                         [](const auto& info) {
                             return info.param ? "DeathCheckAndRock" : "TwoRocks";
                         });

class ReachingALevel : public TutorialMode, public ::testing::WithParamInterface<int> {};

// The ball starts one level lower and rises by a catch within the frame. Level 30 leaves the phase
// at LEVEL_REDUCERS; level 31 turns it to WIN, but nothing of the end screen is drawn yet.
TEST_P(ReachingALevel, InTheLastPhaseEndsTheTutorialFromThirtyOneOn) {
    const int level = GetParam();
    enter(P::LEVEL_REDUCERS);
    player->current_level = level - 1;
    flake_on_the_ball();
    level_up_on_next_catch();
    frame();
    EXPECT_EQ(player->current_level, level);
    EXPECT_EQ(state.is_tutorial_state(P::WIN), level >= 31);
    EXPECT_FALSE(text_shown()) << "the end screen shows from the next frame on";
}

INSTANTIATE_TEST_SUITE_P(Tutorial, ReachingALevel, ::testing::Values(30, 31));

// The first frame lowers the flag left over from the last prompt, so the text appears in the
// second. The score of 70 given in between is wiped again, which shows that the reset is repeated
// and not done once on entry. Leaving for the menu changes only the app state; the phase stays at
// WIN.
TEST_F(TutorialMode, TheEndScreenStartsTheBallOverEveryFrameAndSpaceLeadsToTheMenu) {
    enter(P::WIN);
    player->current_level = 31;
    player->score = 5000;
    sound.play_sfx(sfx::pickup_snow);
    // -1 asks about all channels. Without a sound playing here, the zero expected after the frame
    // would prove nothing.
    ASSERT_GT(Mix_Playing(-1), 0);
    frame();
    EXPECT_FALSE(text_shown()) << "the Space that passed the last prompt still hides it";
    EXPECT_EQ(player->current_level, 1);
    EXPECT_EQ(player->score, 0);
    EXPECT_EQ(Mix_Playing(-1), 0);

    player->score = 70;
    frame();
    EXPECT_TRUE(text_shown());
    EXPECT_EQ(player->score, 0);
    EXPECT_TRUE(state.is_app_state(APPSTATE::TUTORIAL));

    platform.held_keys = {SDL_SCANCODE_SPACE};
    frame();
    EXPECT_TRUE(state.is_app_state(APPSTATE::MAIN_MENU));
    EXPECT_TRUE(state.is_tutorial_state(P::WIN));
}

// A play phase draws the field once as the last frame left it and again after moving it; a
// prompt draws it once and moves nothing.
class FieldDrawing : public TutorialMode, public ::testing::WithParamInterface<P> {};

// The rock is drawn at 200 and, in play, again 10 pixels lower without wiping the first picture.
// The row 5 pixels below its old bottom edge is covered only by the second picture, so rock colour
// there means that it moved and was drawn twice.
TEST_P(FieldDrawing, ShowsARockWhereItWasAndOnlyInPlayWhereItFell) {
    const bool plays = GetParam() == P::SNOW;
    enter(GetParam());
    at_level_sixteen();
    Rock& rock = mode.rocks->emplace_back(game);
    fall_steadily(rock);
    rock.y = 200;
    // The first drawing comes before any update and uses rect, so it must already match x and y.
    rock.rect.set_topleft(rock.x, rock.y);
    const Rect was = rock.rect;
    const SDL_Color look = read_pixel(rock.surface.get(), 0, 0);
    frame();
    const auto shows_rock = [&](int y) {
        const SDL_Color pixel = read_pixel(screen.surface(), was.x + 1, y);
        return pixel.r == look.r && pixel.g == look.g && pixel.b == look.b;
    };
    EXPECT_TRUE(shows_rock(was.top()));
    EXPECT_EQ(shows_rock(was.bottom() + 5), plays);
}

INSTANTIATE_TEST_SUITE_P(Tutorial, FieldDrawing, ::testing::Values(P::SNOW, P::ROCKS_PROMPT),
                         [](const auto& info) { return phase_name(info.param); });

}  // namespace
}  // namespace kelvara
