#pragma once

#include <SDL.h>

#include <bitset>
#include <string>
#include <vector>

namespace kelvara {

// What a player can ask of the game, whatever the device. The player, the tutorial and the
// menus ask for these and never for a key or a pad button, so every device that maps onto
// them drives the whole game.
enum class GameAction {
    move_left,
    move_right,
    // The tutorial's "go on" prompt key.
    continue_prompt,
    pause,
    menu_up,
    menu_down,
    choose,
    back,
    full_screen,
    // Not an action: how many there are. New actions go above it.
    count,
};

inline constexpr int kGameActionCount = static_cast<int>(GameAction::count);

// The actions one event presses; most events press none.
class PressedActions {
  public:
    bool has(GameAction action) const { return bits_.test(static_cast<std::size_t>(action)); }
    void add(GameAction action) { bits_.set(static_cast<std::size_t>(action)); }
    bool empty() const { return bits_.none(); }

  private:
    std::bitset<kGameActionCount> bits_;
};

// The actions that `event` presses: a key's first key-down (never its repeats, so a held
// Return chooses once) or a pad button going down.
PressedActions pressed_actions(const SDL_Event& event);
inline bool is_pressed(const SDL_Event& event, GameAction action) {
    return pressed_actions(event).has(action);
}

// Whether the keyboard, as SDL sees it now, holds `action` (A or Left, D or Right, Space).
bool keyboard_holds(GameAction action);
// Whether a held key `key` stands for `action` in the keyboard map.
bool key_holds(SDL_Scancode key, GameAction action);
// Whether `pad` holds `action` now: the D-pad, the left stick past its dead zone, the south
// button.
bool pad_holds(SDL_GameController* pad, GameAction action);

// Keys that act outside the action map, in every state: the music switch, and the two debug
// keys that print the playing track and jump to the later levels.
inline constexpr SDL_Keycode kMusicSwitchKey = SDLK_m;
inline constexpr SDL_Keycode kPrintTrackKey = SDLK_F7;
inline constexpr SDL_Keycode kLevelJumpKey = SDLK_3;

// Every key the game answers, by the names the help gives them: SDL's key names, with
// "Shift+" or "Alt+" before a key that needs the modifier held ("Shift+Tab", "Alt+Return").
// Read from the map itself, so a key added to it cannot go unnamed in the help.
std::vector<std::string> key_names();
// Every pad button and stick of the map, by the names the help gives them ("D-pad left",
// "south button (A)", "left stick"). A button without such a name gives an empty one.
std::vector<std::string> pad_control_names();

}  // namespace kelvara
