/*
 * Checks the two state machines a StateManager holds, one for the app and one for the tutorial,
 * through its public calls alone. Each test builds its own manager, so no state carries over
 * between tests. A request goes through set_app_state or set_tutorial_state, which moves the
 * machine only where the transition table allows it; a refused request raises no error and is seen
 * only as an unchanged state. The parameterised suites walk a road of requests and check where one
 * more leads, while the others cover the previous-state record, the table's shape and the printed
 * names.
 */
#include "FSM/statem.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace kelvara {
namespace {

using A = APPSTATE;
using T = TUTORIALSTATE;

TEST(StateManager, StartsOnTheMainMenuAtTheFirstTutorialPhase) {
    StateManager state;
    EXPECT_TRUE(state.is_app_state(A::MAIN_MENU));
    EXPECT_TRUE(state.is_tutorial_state(T::MOVEMENT_PROMPT));
    // The previous state is an optional, empty until a first change, so callers must allow for
    // there being none.
    EXPECT_FALSE(state.previous_app_state().has_value());
    EXPECT_FALSE(state.previous_tutorial_state().has_value());
}

struct AppRequest {
    std::vector<A> road;  // requests made first to reach the state under test
    A request;
    A expected;
    // GoogleTest finds this friend by argument-dependent lookup and uses it to describe the row in
    // its output.
    friend void PrintTo(const AppRequest& r, std::ostream* out) {
        *out << printed_form(r.request) << " gives " << printed_form(r.expected);
    }
};

class AppStateRequests : public ::testing::TestWithParam<AppRequest> {};

TEST_P(AppStateRequests, FollowTheTransitionTable) {
    StateManager state;
    // The steps are not checked on the way: a refused one would leave the machine short of the
    // intended state, and the last request would be judged from the wrong place.
    for (A step : GetParam().road) {
        state.set_app_state(step);
    }
    state.set_app_state(GetParam().request);
    EXPECT_EQ(state.app_state(), GetParam().expected);
}

// An empty road asks from MAIN_MENU. Where the expected state equals the request, the move is
// allowed; where it equals the road's last state, it is refused. So ENDLESS, GAME_OVER and then
// TIMED stays at GAME_OVER, while asking for ENDLESS there starts again. QUIT_APP is left by
// neither request tried from it.
INSTANTIATE_TEST_SUITE_P(
    Table, AppStateRequests,
    ::testing::Values(AppRequest{{}, A::PAUSED, A::MAIN_MENU},
                      AppRequest{{}, A::GAME_OVER, A::MAIN_MENU},
                      AppRequest{{}, A::WIN, A::MAIN_MENU}, AppRequest{{}, A::ENDLESS, A::ENDLESS},
                      AppRequest{{}, A::QUIT_APP, A::QUIT_APP},
                      AppRequest{{A::TIMED}, A::GAME_OVER, A::GAME_OVER},
                      AppRequest{{A::ENDLESS, A::GAME_OVER}, A::TIMED, A::GAME_OVER},
                      AppRequest{{A::ENDLESS, A::GAME_OVER}, A::ENDLESS, A::ENDLESS},
                      AppRequest{{A::ENDLESS, A::GAME_OVER}, A::TUTORIAL, A::TUTORIAL},
                      AppRequest{{A::ENDLESS, A::GAME_OVER}, A::MAIN_MENU, A::MAIN_MENU},
                      AppRequest{{A::TIMED, A::PAUSED}, A::TUTORIAL, A::TUTORIAL},
                      AppRequest{{A::ENDLESS}, A::TUTORIAL, A::ENDLESS},
                      AppRequest{{A::QUIT_APP}, A::MAIN_MENU, A::QUIT_APP},
                      AppRequest{{A::ENDLESS, A::QUIT_APP}, A::ENDLESS, A::QUIT_APP}));

TEST(StateManager, AnAcceptedRequestRecordsTheStateItLeft) {
    StateManager state;
    state.set_app_state(A::ENDLESS);
    EXPECT_EQ(state.previous_app_state(), A::MAIN_MENU);
    state.set_app_state(A::PAUSED);
    state.set_app_state(A::ENDLESS);
    EXPECT_EQ(state.previous_app_state(), A::PAUSED);
}

TEST(StateManager, RefusedOrRepeatedRequestsLeaveThePreviousStateAlone) {
    StateManager state;
    state.set_app_state(A::ENDLESS);
    state.set_app_state(A::PAUSED);
    state.set_app_state(A::ENDLESS);
    state.set_app_state(A::ENDLESS);  // the state already held
    state.set_app_state(A::TIMED);    // not allowed from ENDLESS
    EXPECT_EQ(state.app_state(), A::ENDLESS);
    // Had either of the last two requests been recorded, this would read ENDLESS, the state held
    // when they were made.
    EXPECT_EQ(state.previous_app_state(), A::PAUSED);
}

TEST(StateManager, RecordingThePreviousStateIgnoresTheTable) {
    StateManager state;
    // WIN cannot be reached from MAIN_MENU by request, yet it is stored here as given. The current
    // state stays put, so the next accepted request overwrites the record with MAIN_MENU.
    state.set_previous_app_state(A::WIN);
    EXPECT_EQ(state.previous_app_state(), A::WIN);
    state.set_app_state(A::TUTORIAL);
    EXPECT_EQ(state.previous_app_state(), A::MAIN_MENU);
}

// APPSTATE and TUTORIALSTATE both have a WIN: a row that mixed them would let one machine
// move the other.
TEST(StateManager, EveryMemberHasARowThatKeepsToItsOwnEnumeration) {
    const auto& table = StateManager::allowed_transitions;
    for (const auto& [from, targets] : table) {
        for (const AnyState& target : targets) {
            // index() tells which of the two enumerations a state holds, so equal indexes keep a
            // row within one machine.
            EXPECT_EQ(from.index(), target.index()) << "a row mixes the two enumerations";
        }
    }
    // The bounds must stay the first and last members, with consecutive values between them: a
    // member added outside them would go unchecked.
    for (int member = static_cast<int>(A::MAIN_MENU); member <= static_cast<int>(A::WIN);
         ++member) {
        EXPECT_TRUE(table.contains(static_cast<A>(member))) << "no row for app state " << member;
    }
    for (int member = static_cast<int>(T::MOVEMENT_PROMPT); member <= static_cast<int>(T::RESET);
         ++member) {
        EXPECT_TRUE(table.contains(static_cast<T>(member))) << "no row for phase " << member;
    }
}

TEST(StateManager, ATutorialRunGoesThroughEveryPhaseInOrder) {
    StateManager state;
    // A new manager already holds MOVEMENT_PROMPT, so going to RESET first makes the run's first
    // phase a real change, with RESET as its previous phase.
    state.set_tutorial_state(T::RESET);
    const std::vector<T> run{T::MOVEMENT_PROMPT,
                             T::BEGIN,
                             T::SNOW_PROMPT,
                             T::SNOW,
                             T::ROCKS_PROMPT,
                             T::ROCKS,
                             T::POWERUPS_PROMPT,
                             T::POWERUPS,
                             T::LEVEL_REDUCER_PROMPT,
                             T::LEVEL_REDUCERS,
                             T::WIN};
    for (T phase : run) {
        // Read before the request, since afterwards only the previous-state record still tells it.
        const T before = state.tutorial_state();
        state.set_tutorial_state(phase);
        EXPECT_TRUE(state.is_tutorial_state(phase));
        EXPECT_EQ(state.previous_tutorial_state(), before);
    }
}

struct TutorialRequest {
    std::vector<T> road;
    T request;
    T expected;
    friend void PrintTo(const TutorialRequest& r, std::ostream* out) {
        *out << printed_form(r.request) << " gives " << printed_form(r.expected);
    }
};

class TutorialRequests : public ::testing::TestWithParam<TutorialRequest> {};

TEST_P(TutorialRequests, FollowTheTransitionTable) {
    StateManager state;
    for (T step : GetParam().road) {
        state.set_tutorial_state(step);
    }
    state.set_tutorial_state(GetParam().request);
    EXPECT_EQ(state.tutorial_state(), GetParam().expected);
}

// Phases cannot be skipped: SNOW is refused at the start, and WIN is refused from
// LEVEL_REDUCER_PROMPT because LEVEL_REDUCERS comes between. RESET is accepted midway from SNOW,
// but BEGIN is refused after it.
INSTANTIATE_TEST_SUITE_P(
    Table, TutorialRequests,
    ::testing::Values(TutorialRequest{{}, T::MOVEMENT_PROMPT, T::MOVEMENT_PROMPT},
                      TutorialRequest{{}, T::SNOW, T::MOVEMENT_PROMPT},
                      TutorialRequest{{}, T::WIN, T::MOVEMENT_PROMPT},
                      TutorialRequest{
                          {T::BEGIN, T::SNOW_PROMPT, T::SNOW}, T::MOVEMENT_PROMPT, T::SNOW},
                      TutorialRequest{{T::BEGIN, T::SNOW_PROMPT, T::SNOW}, T::RESET, T::RESET},
                      TutorialRequest{{T::RESET}, T::RESET, T::RESET},
                      TutorialRequest{{T::RESET}, T::BEGIN, T::RESET},
                      TutorialRequest{{T::BEGIN, T::SNOW_PROMPT, T::SNOW, T::ROCKS_PROMPT, T::ROCKS,
                                       T::POWERUPS_PROMPT, T::POWERUPS, T::LEVEL_REDUCER_PROMPT},
                                      T::WIN,
                                      T::LEVEL_REDUCER_PROMPT}));

TEST(StateManager, ResetThenMovementPromptRestartsTheTutorial) {
    StateManager state;
    state.set_tutorial_state(T::BEGIN);
    state.set_tutorial_state(T::RESET);
    state.set_tutorial_state(T::MOVEMENT_PROMPT);
    EXPECT_TRUE(state.is_tutorial_state(T::MOVEMENT_PROMPT));
    // This tells a restarted tutorial from a new manager, which holds the same phase but has no
    // previous one.
    EXPECT_EQ(state.previous_tutorial_state(), T::RESET);
}

TEST(StateManager, PrintsStatesWithTheirEnumerationNames) {
    StateManager state;
    state.set_app_state(A::TIMED);
    state.set_tutorial_state(T::RESET);
    // The whole text is compared, so the differing capitals of the two prefixes count as well.
    EXPECT_EQ(state.get_app_state(), "Appstate: APPSTATE.TIMED");
    EXPECT_EQ(state.get_tutorial_state(), "TutorialState: TUTORIALSTATE.RESET");
}

}  // namespace
}  // namespace kelvara
