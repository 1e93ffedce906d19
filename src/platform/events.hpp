#pragma once

#include <SDL.h>

namespace kelvara {

// The few event shapes the game reacts to, named once so every screen reads them alike.
inline bool is_window_close(const SDL_Event& event) {
    return event.type == SDL_QUIT ||
           (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE);
}
inline bool is_window_resize(const SDL_Event& event) {
    return event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_RESIZED;
}
// The player has turned away from the window: it lost the keyboard focus or was minimised.
inline bool is_window_left(const SDL_Event& event) {
    return event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                                             event.window.event == SDL_WINDOWEVENT_MINIMIZED);
}
// A key's first key-down. A held key makes the keyboard repeat its key-down; those repeats
// are not new presses, so a held Escape or M acts once.
inline bool is_key_press(const SDL_Event& event, SDL_Keycode key) {
    return event.type == SDL_KEYDOWN && event.key.repeat == 0 && event.key.keysym.sym == key;
}
inline bool is_left_click(const SDL_Event& event) {
    return event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT;
}

}  // namespace kelvara
