#pragma once

#include <SDL.h>

#include <cstdint>

namespace kelvara {

// One screen of the game as the frame loop sees it: it hears the events of the states that
// show it and runs their frames. The menus are scenes; so is the play field.
class Scene {
  public:
    virtual ~Scene() = default;

    virtual void handle_event(const SDL_Event& event) = 0;
    // One frame of this screen; `current_time` is the ticks read at the frame's start.
    virtual void run_frame(std::uint32_t current_time) = 0;
    // A menu's keyboard and pad way through its buttons, which the pointer's moves steer too.
    // The App offers it the events of the states in which the menu is the screen shown, never
    // while a game runs under it.
    virtual void navigate(const SDL_Event&) {}
    // Forgets the keyboard focus: the App calls it when the menu's state begins.
    virtual void forget_focus() {}
};

}  // namespace kelvara
