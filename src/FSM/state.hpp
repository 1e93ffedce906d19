#pragma once

#include <string_view>

namespace kelvara {

// Which screen or mode the application runs.
enum class APPSTATE { MAIN_MENU = 1, QUIT_APP, ENDLESS, PAUSED, GAME_OVER, TUTORIAL, TIMED, WIN };

// The phases of the scripted tutorial, in the order a run goes through them. RESET marks a
// tutorial that has been started and has not yet run its first frame.
enum class TUTORIALSTATE {
    MOVEMENT_PROMPT = 1,
    BEGIN,
    SNOW_PROMPT,
    SNOW,
    ROCKS_PROMPT,
    ROCKS,
    POWERUPS_PROMPT,
    POWERUPS,
    LEVEL_REDUCER_PROMPT,
    LEVEL_REDUCERS,
    WIN,
    RESET,
};

// The printed form of a member, such as "APPSTATE.TIMED" or "TUTORIALSTATE.RESET".
std::string_view printed_form(APPSTATE state);
std::string_view printed_form(TUTORIALSTATE state);

}  // namespace kelvara
