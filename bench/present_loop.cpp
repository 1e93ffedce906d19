// The floor for the idle-CPU figure: a window of the game's size presented at 60 frames per
// second with nothing drawn but one fill at the start, through the same media layer, window and
// frame clock as the game. It runs until its window is closed or it is sent SIGTERM or SIGINT.

#include <SDL.h>

#include <exception>
#include <iostream>

#include "platform/frame_clock.hpp"
#include "platform/image.hpp"
#include "platform/media_layer.hpp"
#include "platform/platform.hpp"
#include "platform/screen.hpp"

namespace {

constexpr int kWidth = 1200;
constexpr int kHeight = 800;
constexpr int kFramesPerSecond = 60;

bool quit_requested() {
    SDL_Event event;
    bool quit = false;
    while (SDL_PollEvent(&event) != 0) {
        quit = quit || event.type == SDL_QUIT;
    }
    return quit;
}

}  // namespace

int main(int, char**) {
    try {
        kelvara::MediaLayer media;
        kelvara::SdlPlatform platform(1);
        kelvara::Screen screen(kWidth, kHeight);
        screen.set_caption("Kelvara present loop");
        // One fill in the menu's darkest purple, so the first frame can be told from an empty
        // window; the loop itself draws nothing.
        kelvara::fill(screen.draw_target(), kelvara::Color{20, 0, 20});
        kelvara::FrameClock clock(platform, kFramesPerSecond);
        platform.print_line("presenting");
        while (true) {
            clock.wait_to_work();
            if (quit_requested()) {
                break;
            }
            clock.wait_to_present();
            screen.present();
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "kelvara_present_loop: " << error.what() << std::endl;
        return 1;
    }
}
