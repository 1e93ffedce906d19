/*
 * Turns a member of either state enumeration into fixed text, with one overload per enumeration.
 * Each switch picks a string literal, so the returned view needs no allocation and stays valid for
 * the whole run. StateManager copies the view into a string behind a label of its own.
 */
#include "FSM/state.hpp"

namespace kelvara {

std::string_view printed_form(APPSTATE state) {
    switch (state) {
        case APPSTATE::MAIN_MENU:
            return "APPSTATE.MAIN_MENU";
        case APPSTATE::QUIT_APP:
            return "APPSTATE.QUIT_APP";
        case APPSTATE::ENDLESS:
            return "APPSTATE.ENDLESS";
        case APPSTATE::PAUSED:
            return "APPSTATE.PAUSED";
        case APPSTATE::GAME_OVER:
            return "APPSTATE.GAME_OVER";
        case APPSTATE::TUTORIAL:
            return "APPSTATE.TUTORIAL";
        case APPSTATE::TIMED:
            return "APPSTATE.TIMED";
        case APPSTATE::WIN:
            return "APPSTATE.WIN";
    }
    // Reached only by a value outside the enumerators, such as a cast 0, since MAIN_MENU starts at
    // 1. With no default label above, a compiler can warn when a new member lacks its case.
    return "APPSTATE.?";
}

std::string_view printed_form(TUTORIALSTATE state) {
    switch (state) {
        case TUTORIALSTATE::MOVEMENT_PROMPT:
            return "TUTORIALSTATE.MOVEMENT_PROMPT";
        case TUTORIALSTATE::BEGIN:
            return "TUTORIALSTATE.BEGIN";
        case TUTORIALSTATE::SNOW_PROMPT:
            return "TUTORIALSTATE.SNOW_PROMPT";
        case TUTORIALSTATE::SNOW:
            return "TUTORIALSTATE.SNOW";
        case TUTORIALSTATE::ROCKS_PROMPT:
            return "TUTORIALSTATE.ROCKS_PROMPT";
        case TUTORIALSTATE::ROCKS:
            return "TUTORIALSTATE.ROCKS";
        case TUTORIALSTATE::POWERUPS_PROMPT:
            return "TUTORIALSTATE.POWERUPS_PROMPT";
        case TUTORIALSTATE::POWERUPS:
            return "TUTORIALSTATE.POWERUPS";
        case TUTORIALSTATE::LEVEL_REDUCER_PROMPT:
            return "TUTORIALSTATE.LEVEL_REDUCER_PROMPT";
        case TUTORIALSTATE::LEVEL_REDUCERS:
            return "TUTORIALSTATE.LEVEL_REDUCERS";
        case TUTORIALSTATE::WIN:
            return "TUTORIALSTATE.WIN";
        case TUTORIALSTATE::RESET:
            return "TUTORIALSTATE.RESET";
    }
    // A cast 13 would end here, as RESET is 12.
    return "TUTORIALSTATE.?";
}

}  // namespace kelvara
