#include "platform/game_actions.hpp"

#include <array>
#include <cstdlib>

namespace kelvara {

namespace {

using GA = GameAction;

// Keys read as held at the moment they are asked about: movement and the tutorial's prompt.
struct HeldKey {
    SDL_Scancode key;
    GameAction action;
};
constexpr std::array kHeldKeys{
    HeldKey{SDL_SCANCODE_A, GA::move_left},           HeldKey{SDL_SCANCODE_LEFT, GA::move_left},
    HeldKey{SDL_SCANCODE_D, GA::move_right},          HeldKey{SDL_SCANCODE_RIGHT, GA::move_right},
    HeldKey{SDL_SCANCODE_SPACE, GA::continue_prompt},
};

// Which modifier keys a pressed key needs, so that Alt+Enter switches full screen and never
// chooses, and Shift+Tab goes back up.
enum class Modifiers { any, no_shift, shift, no_alt, alt };

// Keys that act on their key-down. Space is not here: in a menu it chooses nothing.
struct PressedKey {
    SDL_Keycode key;
    Modifiers modifiers;
    GameAction action;
};
constexpr std::array kPressedKeys{
    PressedKey{SDLK_ESCAPE, Modifiers::any, GA::pause},
    PressedKey{SDLK_UP, Modifiers::any, GA::menu_up},
    PressedKey{SDLK_DOWN, Modifiers::any, GA::menu_down},
    PressedKey{SDLK_TAB, Modifiers::shift, GA::menu_up},
    PressedKey{SDLK_TAB, Modifiers::no_shift, GA::menu_down},
    PressedKey{SDLK_RETURN, Modifiers::no_alt, GA::choose},
    PressedKey{SDLK_KP_ENTER, Modifiers::no_alt, GA::choose},
    PressedKey{SDLK_RETURN, Modifiers::alt, GA::full_screen},
    PressedKey{SDLK_KP_ENTER, Modifiers::alt, GA::full_screen},
    PressedKey{SDLK_F11, Modifiers::any, GA::full_screen},
};

// Pad buttons read as held, like the keys above.
struct PadButton {
    SDL_GameControllerButton button;
    GameAction action;
};
constexpr std::array kHeldPadButtons{
    PadButton{SDL_CONTROLLER_BUTTON_DPAD_LEFT, GA::move_left},
    PadButton{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GA::move_right},
    PadButton{SDL_CONTROLLER_BUTTON_A, GA::continue_prompt},
};
// Pad buttons that act when they go down. A pad button does not repeat while held.
constexpr std::array kPressedPadButtons{
    PadButton{SDL_CONTROLLER_BUTTON_DPAD_UP, GA::menu_up},
    PadButton{SDL_CONTROLLER_BUTTON_DPAD_DOWN, GA::menu_down},
    PadButton{SDL_CONTROLLER_BUTTON_A, GA::choose},
    PadButton{SDL_CONTROLLER_BUTTON_B, GA::back},
    PadButton{SDL_CONTROLLER_BUTTON_START, GA::pause},
};

// How far the left stick must lean (of 32767) before it moves the ball: a resting stick is
// seldom exactly at zero.
constexpr int kStickDeadZone = 8000;

bool modifiers_match(Modifiers wanted, Uint16 held) {
    const bool shift = (held & KMOD_SHIFT) != 0;
    const bool alt = (held & KMOD_ALT) != 0;
    switch (wanted) {
        case Modifiers::any:
            return true;
        case Modifiers::no_shift:
            return !shift;
        case Modifiers::shift:
            return shift;
        case Modifiers::no_alt:
            return !alt;
        case Modifiers::alt:
            return alt;
    }
    return false;
}

PressedActions pressed_by_key(const SDL_KeyboardEvent& key) {
    PressedActions actions;
    if (key.repeat != 0) {
        return actions;
    }
    for (const PressedKey& each : kPressedKeys) {
        if (each.key == key.keysym.sym && modifiers_match(each.modifiers, key.keysym.mod)) {
            actions.add(each.action);
        }
    }
    return actions;
}

PressedActions pressed_by_pad(const SDL_ControllerButtonEvent& button) {
    PressedActions actions;
    for (const PadButton& each : kPressedPadButtons) {
        if (each.button == button.button) {
            actions.add(each.action);
        }
    }
    return actions;
}

bool stick_holds(SDL_GameController* pad, GameAction action) {
    const int lean = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
    if (std::abs(lean) <= kStickDeadZone) {
        return false;
    }
    return action == (lean < 0 ? GA::move_left : GA::move_right);
}

}  // namespace

PressedActions pressed_actions(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN) {
        return pressed_by_key(event.key);
    }
    if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        return pressed_by_pad(event.cbutton);
    }
    return {};
}

bool key_holds(SDL_Scancode key, GameAction action) {
    for (const HeldKey& each : kHeldKeys) {
        if (each.key == key && each.action == action) {
            return true;
        }
    }
    return false;
}

bool keyboard_holds(GameAction action) {
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    for (const HeldKey& each : kHeldKeys) {
        if (each.action == action && each.key < count && state[each.key] != 0) {
            return true;
        }
    }
    return false;
}

bool pad_holds(SDL_GameController* pad, GameAction action) {
    for (const PadButton& each : kHeldPadButtons) {
        if (each.action == action && SDL_GameControllerGetButton(pad, each.button) != 0) {
            return true;
        }
    }
    return stick_holds(pad, action);
}

}  // namespace kelvara
