/*
 * Decides whether a requested change of application state or tutorial phase may happen, and
 * remembers the value that was left. Both setters ask the same table, but each changes only its
 * own current and previous pair.
 */
#include "FSM/statem.hpp"

#include <algorithm>

namespace kelvara {

namespace {

using A = APPSTATE;
using T = TUTORIALSTATE;

}  // namespace

// Each row lists the targets its key may move to. QUIT_APP's row is empty, so no request leaves
// it. RESET can follow every other phase and leads only to MOVEMENT_PROMPT.
const StateManager::TransitionTable StateManager::allowed_transitions{
    {A::MAIN_MENU, {A::ENDLESS, A::TUTORIAL, A::TIMED, A::QUIT_APP}},
    {A::ENDLESS, {A::MAIN_MENU, A::PAUSED, A::GAME_OVER, A::QUIT_APP}},
    {A::TUTORIAL, {A::MAIN_MENU, A::PAUSED, A::GAME_OVER, A::QUIT_APP}},
    {A::TIMED, {A::MAIN_MENU, A::PAUSED, A::GAME_OVER, A::QUIT_APP}},
    {A::PAUSED, {A::ENDLESS, A::TUTORIAL, A::TIMED, A::MAIN_MENU, A::QUIT_APP}},
    {A::GAME_OVER, {A::ENDLESS, A::TUTORIAL, A::MAIN_MENU, A::QUIT_APP}},
    {A::WIN, {A::TUTORIAL, A::MAIN_MENU, A::QUIT_APP}},
    {A::QUIT_APP, {}},
    {T::MOVEMENT_PROMPT, {T::BEGIN, T::RESET}},
    {T::BEGIN, {T::SNOW_PROMPT, T::RESET}},
    {T::SNOW_PROMPT, {T::SNOW, T::RESET}},
    {T::SNOW, {T::ROCKS_PROMPT, T::RESET}},
    {T::ROCKS_PROMPT, {T::ROCKS, T::RESET}},
    {T::ROCKS, {T::POWERUPS_PROMPT, T::RESET}},
    {T::POWERUPS_PROMPT, {T::POWERUPS, T::RESET}},
    {T::POWERUPS, {T::LEVEL_REDUCER_PROMPT, T::RESET}},
    {T::LEVEL_REDUCER_PROMPT, {T::LEVEL_REDUCERS, T::RESET}},
    {T::LEVEL_REDUCERS, {T::RESET, T::WIN}},
    {T::WIN, {T::RESET}},
    {T::RESET, {T::MOVEMENT_PROMPT}},
};

bool StateManager::allowed(AnyState from, AnyState to) {
    const auto row = allowed_transitions.find(from);
    if (row == allowed_transitions.end()) {
        return false;
    }
    return std::find(row->second.begin(), row->second.end(), to) != row->second.end();
}

// From MAIN_MENU, a request for ENDLESS records MAIN_MENU as previous; a second request for
// ENDLESS returns early, so that record survives.
void StateManager::set_app_state(APPSTATE new_state) {
    if (new_state == app_state_ || !allowed(app_state_, new_state)) {
        return;
    }
    // Saved before the overwrite: pausing ENDLESS leaves ENDLESS here, which
    // App::pause_state_toggle requests in order to resume.
    previous_app_state_ = app_state_;
    app_state_ = new_state;
}

void StateManager::set_tutorial_state(TUTORIALSTATE new_state) {
    if (new_state == tutorial_state_ || !allowed(tutorial_state_, new_state)) {
        return;
    }
    previous_tutorial_state_ = tutorial_state_;
    tutorial_state_ = new_state;
}

std::string StateManager::get_app_state() const {
    return "Appstate: " + std::string(printed_form(app_state_));
}

std::string StateManager::get_tutorial_state() const {
    return "TutorialState: " + std::string(printed_form(tutorial_state_));
}

}  // namespace kelvara
