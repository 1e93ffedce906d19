/*
 * Feeds hand-built SDL events to pressed_actions() and checks the actions that come back, so no
 * window or input device is needed. Two helpers build the key and pad events, and a table pairs
 * each event with the actions it must press. One loop then compares every action, so an unwanted
 * extra fails just as a missing one does.
 */
#include "platform/game_actions.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kelvara {
namespace {

using GA = GameAction;

// SDL keeps a key's keycode and scancode apart, so both are filled in, the scancode looked up from
// the keycode in the current layout.
SDL_Event key_down(SDL_Keycode key, Uint16 modifiers = KMOD_NONE, bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    event.key.keysym.mod = modifiers;
    return event;
}

SDL_Event pad_button_down(SDL_GameControllerButton button) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERBUTTONDOWN;
    event.cbutton.button = static_cast<Uint8>(button);
    event.cbutton.state = SDL_PRESSED;
    return event;
}

// An empty `actions` means the event must press nothing.
struct PressCase {
    std::string name;
    SDL_Event event;
    std::vector<GameAction> actions;
};

TEST(GameActions, EachKeyAndPadButtonPressesItsOwnActionsOnly) {
    // Num Lock is a modifier bit too, so its row shows that Return turns into full_screen for Alt,
    // not for just any modifier.
    const std::vector<PressCase> cases{
        {"Escape", key_down(SDLK_ESCAPE), {GA::pause}},
        {"Up", key_down(SDLK_UP), {GA::menu_up}},
        {"Down", key_down(SDLK_DOWN), {GA::menu_down}},
        {"Tab", key_down(SDLK_TAB), {GA::menu_down}},
        {"Shift+Tab", key_down(SDLK_TAB, KMOD_LSHIFT), {GA::menu_up}},
        {"Return", key_down(SDLK_RETURN), {GA::choose}},
        {"keypad Enter", key_down(SDLK_KP_ENTER), {GA::choose}},
        {"Return with Num Lock", key_down(SDLK_RETURN, KMOD_NUM), {GA::choose}},
        {"Alt+Return", key_down(SDLK_RETURN, KMOD_LALT), {GA::full_screen}},
        {"Alt+keypad Enter", key_down(SDLK_KP_ENTER, KMOD_RALT), {GA::full_screen}},
        {"F11", key_down(SDLK_F11), {GA::full_screen}},
        {"Space", key_down(SDLK_SPACE), {}},
        {"A", key_down(SDLK_a), {}},
        {"M", key_down(SDLK_m), {}},
        {"a held Return's repeat", key_down(SDLK_RETURN, KMOD_NONE, true), {}},
        {"a held Down's repeat", key_down(SDLK_DOWN, KMOD_NONE, true), {}},
        {"pad south", pad_button_down(SDL_CONTROLLER_BUTTON_A), {GA::choose}},
        {"pad east", pad_button_down(SDL_CONTROLLER_BUTTON_B), {GA::back}},
        {"pad Start", pad_button_down(SDL_CONTROLLER_BUTTON_START), {GA::pause}},
        {"pad D-pad up", pad_button_down(SDL_CONTROLLER_BUTTON_DPAD_UP), {GA::menu_up}},
        {"pad D-pad down", pad_button_down(SDL_CONTROLLER_BUTTON_DPAD_DOWN), {GA::menu_down}},
        {"pad D-pad left", pad_button_down(SDL_CONTROLLER_BUTTON_DPAD_LEFT), {}},
        {"pad north", pad_button_down(SDL_CONTROLLER_BUTTON_Y), {}},
    };
    for (const PressCase& each : cases) {
        const PressedActions pressed = pressed_actions(each.event);
        // Covers every action only while the enumerators run from 0 without gaps. For Shift+Tab,
        // menu_up must be set and menu_down, which Tab alone presses, must be clear.
        for (int index = 0; index < kGameActionCount; ++index) {
            const auto action = static_cast<GameAction>(index);
            const bool expected =
                std::find(each.actions.begin(), each.actions.end(), action) != each.actions.end();
            EXPECT_EQ(pressed.has(action), expected) << each.name << ", action " << index;
        }
    }
}

TEST(GameActions, AKeyReleaseOrAMouseClickPressesNothing) {
    SDL_Event release = key_down(SDLK_RETURN);
    // Only the type changes: the same Return pressed choose as a key-down.
    release.type = SDL_KEYUP;
    EXPECT_TRUE(pressed_actions(release).empty());
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    EXPECT_TRUE(pressed_actions(click).empty());
}

}  // namespace
}  // namespace kelvara
