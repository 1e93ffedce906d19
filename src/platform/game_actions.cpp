#include "platform/game_actions.hpp"

#include <algorithm>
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

// The stick that moves the ball, along its left-right axis.
constexpr SDL_GameControllerAxis kMovingStick = SDL_CONTROLLER_AXIS_LEFTX;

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
    const int lean = SDL_GameControllerGetAxis(pad, kMovingStick);
    if (std::abs(lean) <= kStickDeadZone) {
        return false;
    }
    return action == (lean < 0 ? GA::move_left : GA::move_right);
}

// What the help calls a pad button. SDL's own names ("a", "dpleft") are those of its mapping
// strings; the help says where the button sits, since pads letter them differently.
std::string pad_button_name(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return "D-pad left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return "D-pad right";
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return "D-pad up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return "D-pad down";
        case SDL_CONTROLLER_BUTTON_A:
            return "south button (A)";
        case SDL_CONTROLLER_BUTTON_B:
            return "east button (B)";
        case SDL_CONTROLLER_BUTTON_START:
            return "Start";
        default:
            return "";
    }
}

std::string pad_stick_name(SDL_GameControllerAxis axis) {
    return axis == SDL_CONTROLLER_AXIS_LEFTX ? "left stick" : "";
}

std::string modifier_prefix(Modifiers modifiers) {
    switch (modifiers) {
        case Modifiers::shift:
            return "Shift+";
        case Modifiers::alt:
            return "Alt+";
        default:
            return "";
    }
}

void add_once(std::vector<std::string>& names, const std::string& name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) {
        names.push_back(name);
    }
}

}  // namespace

std::vector<std::string> key_names() {
    std::vector<std::string> names;
    for (const HeldKey& each : kHeldKeys) {
        add_once(names, SDL_GetScancodeName(each.key));
    }
    for (const PressedKey& each : kPressedKeys) {
        add_once(names, modifier_prefix(each.modifiers) + SDL_GetKeyName(each.key));
    }
    for (const SDL_Keycode key : {kMusicSwitchKey, kPrintTrackKey, kLevelJumpKey}) {
        add_once(names, SDL_GetKeyName(key));
    }
    return names;
}

std::vector<std::string> pad_control_names() {
    std::vector<std::string> names;
    for (const PadButton& each : kHeldPadButtons) {
        add_once(names, pad_button_name(each.button));
    }
    for (const PadButton& each : kPressedPadButtons) {
        add_once(names, pad_button_name(each.button));
    }
    add_once(names, pad_stick_name(kMovingStick));
    return names;
}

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
