#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "FSM/state.hpp"

namespace kelvara {

// A member of either state enumeration: the key type of the one transition table.
using AnyState = std::variant<APPSTATE, TUTORIALSTATE>;

// Holds the application state and the tutorial phase. Every change is a request; one that
// the transition table does not allow, or that names the state already held, is ignored
// silently, and callers rely on that (requests repeated every frame, for instance).
class StateManager {
  public:
    void set_app_state(APPSTATE new_state);
    bool is_app_state(APPSTATE state) const { return app_state_ == state; }
    // "Appstate: " and the printed form of the application state; for console output only.
    std::string get_app_state() const;
    // Records a state unconditionally, without consulting the table.
    void set_previous_app_state(APPSTATE state) { previous_app_state_ = state; }

    void set_tutorial_state(TUTORIALSTATE new_state);
    bool is_tutorial_state(TUTORIALSTATE state) const { return tutorial_state_ == state; }
    std::string get_tutorial_state() const;

    APPSTATE app_state() const { return app_state_; }
    TUTORIALSTATE tutorial_state() const { return tutorial_state_; }
    // The application state left by the last accepted request, or the one recorded by hand.
    std::optional<APPSTATE> previous_app_state() const { return previous_app_state_; }
    std::optional<TUTORIALSTATE> previous_tutorial_state() const {
        return previous_tutorial_state_;
    }

    // Keyed by the members of both enumerations; a variant never compares equal across them,
    // so a member of one enumeration is never accepted as a target of the other.
    using TransitionTable = std::map<AnyState, std::vector<AnyState>>;
    static const TransitionTable allowed_transitions;

  private:
    static bool allowed(AnyState from, AnyState to);

    APPSTATE app_state_ = APPSTATE::MAIN_MENU;
    TUTORIALSTATE tutorial_state_ = TUTORIALSTATE::MOVEMENT_PROMPT;
    std::optional<APPSTATE> previous_app_state_;
    std::optional<TUTORIALSTATE> previous_tutorial_state_;
};

}  // namespace kelvara
