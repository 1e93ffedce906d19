#include "platform/media_layer.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <string>

#include "platform/sdl_error.hpp"

namespace kelvara {

MediaLayer::Sdl::Sdl() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw_sdl_error("Cannot start the video system");
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        const char* driver = SDL_getenv("SDL_AUDIODRIVER");
        const std::string error = SDL_GetError();
        SDL_Quit();
        throw SdlError(std::string("Cannot start audio (driver ") + (driver ? driver : "default") +
                       "): " + error);
    }
    // Pads are an extra: a machine where SDL cannot look for them still plays by keyboard.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

MediaLayer::Sdl::~Sdl() {
    SDL_Quit();
}

MediaLayer::ImageLibrary::ImageLibrary() {
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        throw_sdl_error("Cannot start the image library");
    }
}

MediaLayer::ImageLibrary::~ImageLibrary() {
    IMG_Quit();
}

MediaLayer::FontLibrary::FontLibrary() {
    if (TTF_Init() != 0) {
        throw_sdl_error("Cannot start the font library");
    }
}

MediaLayer::FontLibrary::~FontLibrary() {
    TTF_Quit();
}

}  // namespace kelvara
