#pragma once

#include <SDL.h>

namespace kelvara::testing {

// Posts input events the way SDL would deliver them from a real window.
inline void push_key_down(SDL_Keycode key, bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&event);
}

// A key-down with modifier keys held, such as Shift+Tab or Alt+Return.
inline void push_key_down_with(SDL_Keycode key, Uint16 modifiers) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
}

// The key-down the keyboard repeats while a key is held.
inline void push_key_repeat(SDL_Keycode key) {
    push_key_down(key, true);
}

inline void push_mouse_button(Uint8 button, int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = button;
    event.button.state = SDL_PRESSED;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

// SDL's word that an audio device went away: `which` is the id of an opened device, or 0 for
// one it only listed.
inline void push_audio_device_removed(Uint32 which, bool capture = false) {
    SDL_Event event{};
    event.type = SDL_AUDIODEVICEREMOVED;
    event.adevice.which = which;
    event.adevice.iscapture = capture ? 1 : 0;
    SDL_PushEvent(&event);
}

inline void push_left_click(int x, int y) {
    push_mouse_button(SDL_BUTTON_LEFT, x, y);
}

inline void push_window_close() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

inline void push_mouse_motion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
}

// A window event without data: focus lost or gained, minimised, restored.
inline void push_window_event(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    SDL_PushEvent(&event);
}

inline void push_resize(int width, int height) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_RESIZED;
    event.window.data1 = width;
    event.window.data2 = height;
    SDL_PushEvent(&event);
}

}  // namespace kelvara::testing
