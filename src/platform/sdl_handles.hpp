#pragma once

#include <SDL_gamecontroller.h>
#include <SDL_rwops.h>
#include <SDL_surface.h>
#include <SDL_video.h>

#include <memory>

namespace kelvara {

// One owner per SDL resource: these deleters let std::unique_ptr free each kind correctly.
// Fonts and sounds have theirs beside their libraries (font_handle.hpp, mixer_handles.hpp),
// so that what only draws does not pull SDL_ttf and SDL_mixer in.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct WindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct StreamDeleter {
    void operator()(SDL_RWops* stream) const { SDL_RWclose(stream); }
};
struct GameControllerDeleter {
    void operator()(SDL_GameController* pad) const { SDL_GameControllerClose(pad); }
};

using GameControllerPtr = std::unique_ptr<SDL_GameController, GameControllerDeleter>;
using StreamPtr = std::unique_ptr<SDL_RWops, StreamDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;

}  // namespace kelvara
