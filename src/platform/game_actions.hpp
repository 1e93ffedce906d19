#pragma once

#include <SDL.h>

#include <bitset>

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

}  // namespace kelvara
