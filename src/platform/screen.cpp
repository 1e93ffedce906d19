#include "platform/screen.hpp"

#include <string_view>

#include "platform/image.hpp"
#include "platform/sdl_error.hpp"

namespace kelvara {

namespace {

// The game draws every pixel itself, so presenting a frame is one copy of the finished window
// surface to the display. On X11, SDL by default makes that copy through an OpenGL texture.
// Without a GPU driver, Mesa's software rasteriser then draws the texture once more: under
// Xvfb an empty 60 fps loop took about 40 % of a core that way against 1 to 2 % through X11's
// shared memory, and starting the GL renderer added about 0.35 s and 95 MB. A GPU adds nothing
// to a picture the processor has already drawn, and asking GL whether it runs in software
// costs as much as using it, so on X11 the game asks for shared memory, at default priority:
// an SDL_FRAMEBUFFER_ACCELERATION set in the environment still decides.
void prefer_shared_memory_presenting() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::string_view(driver) == "x11") {
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    }
}

SDL_Window* open_window(int width, int height) {
    prefer_shared_memory_presenting();
    return SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                            SDL_WINDOW_RESIZABLE);
}

}  // namespace

Screen::Screen(int width, int height) : window_(open_window(width, height)) {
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
    ++presents_;
}

void Screen::toggle_full_screen() {
    // A display that refuses leaves the window as it was, and the game goes on in it.
    if ((SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
        SDL_WINDOW_FULLSCREEN_DESKTOP) {
        SDL_SetWindowFullscreen(window_.get(), 0);
        restore_window_size();
    } else {
        SDL_GetWindowSize(window_.get(), &windowed_size_.x, &windowed_size_.y);
        SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    // Some drivers change the size at once, which leaves the old surface unusable before the
    // resize event arrives.
    refresh_surface();
}

void Screen::restore_window_size() {
    Point now;
    SDL_GetWindowSize(window_.get(), &now.x, &now.y);
    if (now == windowed_size_) {
        return;
    }
    // A driver without a window manager to ask (SDL's dummy one) leaves the window at the
    // screen's size: set the old size and tell the game as a window manager's resize would.
    SDL_SetWindowSize(window_.get(), windowed_size_.x, windowed_size_.y);
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.windowID = SDL_GetWindowID(window_.get());
    resized.window.event = SDL_WINDOWEVENT_RESIZED;
    resized.window.data1 = windowed_size_.x;
    resized.window.data2 = windowed_size_.y;
    SDL_PushEvent(&resized);
}

void Screen::refresh_surface() {
    ++draws_;
    surface_ = SDL_GetWindowSurface(window_.get());
    if (surface_ == nullptr) {
        throw_sdl_error("Cannot get the window surface");
    }
}

}  // namespace kelvara
