#include "platform/media_layer.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <string>

#include "platform/sdl_error.hpp"

namespace kelvara {

MediaLayer::MediaLayer() {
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
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0 || TTF_Init() != 0) {
        const std::string error = SDL_GetError();
        SDL_Quit();
        throw SdlError("Cannot start the image and font libraries: " + error);
    }
}

MediaLayer::~MediaLayer() {
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

}  // namespace kelvara
