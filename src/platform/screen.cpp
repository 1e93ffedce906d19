#include "platform/screen.hpp"

#include "platform/image.hpp"
#include "platform/sdl_error.hpp"

namespace kelvara {

Screen::Screen(int width, int height)
    : window_(SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                               SDL_WINDOW_RESIZABLE)) {
    if (!window_) {
        throw_sdl_error("Cannot open the game window");
    }
    refresh_surface();
}

void Screen::resize(int width, int height) {
    int current_width = 0;
    int current_height = 0;
    SDL_GetWindowSize(window_.get(), &current_width, &current_height);
    if (current_width != width || current_height != height) {
        SDL_SetWindowSize(window_.get(), width, height);
    }
    refresh_surface();
}

void Screen::set_caption(const std::string& caption) {
    SDL_SetWindowTitle(window_.get(), caption.c_str());
}

void Screen::set_icon(const std::string& path) {
    SurfacePtr icon = load_image(path);
    SDL_SetWindowIcon(window_.get(), icon.get());
}

void Screen::present() {
    if (SDL_UpdateWindowSurface(window_.get()) != 0) {
        throw_sdl_error("Cannot show the game window's picture");
    }
}

void Screen::refresh_surface() {
    surface_ = SDL_GetWindowSurface(window_.get());
    if (surface_ == nullptr) {
        throw_sdl_error("Cannot get the window surface");
    }
}

}  // namespace kelvara
