// The floor for how evenly and how soon a frame can be shown: the plainest loop that shows
// frames the way the game does. It blits one full-window picture every frame, presents it
// through the same window surface (X11 shared memory), and sleeps to absolute 60 Hz deadlines;
// it reads its events right after each wake, so a key is shown in the frame that follows it.
// A key press swaps the picture for another colour. It uses SDL alone, none of the game's code.
//
// usage: kelvara_plain_loop [FRAMES]
// With FRAMES it times that many presents (after 60 to settle) and prints their spread, as
// kelvara_frame_intervals does for the game; without, it prints "presenting" once its first
// frame is shown and runs until its window is closed or it is sent SIGTERM.

#include <SDL.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "interval_report.hpp"

namespace {

constexpr int kWidth = 1200;
constexpr int kHeight = 800;
constexpr long kFrameNanoseconds = 1'000'000'000L / 60;
constexpr int kSettleFrames = 60;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfaceHandle = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
struct WindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
using WindowHandle = std::unique_ptr<SDL_Window, WindowDeleter>;

class SdlVideo {
  public:
    SdlVideo() {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            throw std::runtime_error(std::string("SDL_Init: ") + SDL_GetError());
        }
    }
    ~SdlVideo() { SDL_Quit(); }
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
};

// A full-window picture of one colour with a coarse pattern, in the window's own format, so
// each blit is a plain copy of every pixel.
SurfaceHandle make_picture(const SDL_Surface* window_surface, Uint8 red) {
    SurfaceHandle picture(
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, window_surface->format->format));
    if (!picture) {
        throw std::runtime_error(std::string("SDL_CreateRGBSurface: ") + SDL_GetError());
    }
    for (int row = 0; row < kHeight; row += 8) {
        const SDL_Rect band{0, row, kWidth, 8};
        const auto shade = static_cast<Uint8>((row / 8) % 2 == 0 ? 40 : 60);
        SDL_FillRect(picture.get(), &band, SDL_MapRGB(picture->format, red, shade, shade));
    }
    return picture;
}

void add_frame(timespec& deadline) {
    deadline.tv_nsec += kFrameNanoseconds;
    if (deadline.tv_nsec >= 1'000'000'000L) {
        deadline.tv_nsec -= 1'000'000'000L;
        ++deadline.tv_sec;
    }
}

// Sleeps to the absolute deadline on the monotonic clock. A C library whose absolute sleeps
// take only the wall clock (winpthreads, on Windows) refuses the monotonic one: there the
// thread sleeps for what is left, as a plain loop built for Windows does.
void sleep_until(const timespec& deadline) {
    int status = EINTR;
    while (status == EINTR) {
        status = clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr);
    }
    if (status == 0) {
        return;
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const auto left = std::chrono::seconds(deadline.tv_sec - now.tv_sec) +
                      std::chrono::nanoseconds(deadline.tv_nsec - now.tv_nsec);
    if (left.count() > 0) {
        std::this_thread::sleep_for(left);
    }
}

// Whether the window was closed; a key press flips `lit`.
bool read_events(bool& lit) {
    SDL_Event event;
    bool quit = false;
    while (SDL_PollEvent(&event) != 0) {
        quit = quit || event.type == SDL_QUIT;
        if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
            lit = !lit;
        }
    }
    return quit;
}

int run(int frames_to_time) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SdlVideo video;
    WindowHandle window(SDL_CreateWindow("Kelvara plain loop", SDL_WINDOWPOS_UNDEFINED,
                                         SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight, 0));
    if (!window) {
        throw std::runtime_error(std::string("SDL_CreateWindow: ") + SDL_GetError());
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window.get());
    if (surface == nullptr) {
        throw std::runtime_error(std::string("SDL_GetWindowSurface: ") + SDL_GetError());
    }
    const std::array<SurfaceHandle, 2> pictures{make_picture(surface, 20),
                                                make_picture(surface, 200)};
    std::vector<kelvara::bench::Clock::time_point> presents;
    bool lit = false;
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    for (int frame = 0; frames_to_time == 0 || frame < kSettleFrames + frames_to_time + 1;
         ++frame) {
        if (read_events(lit)) {
            break;
        }
        SDL_BlitSurface(pictures.at(lit ? 1 : 0).get(), nullptr, surface, nullptr);
        SDL_UpdateWindowSurface(window.get());
        if (frame >= kSettleFrames) {
            presents.push_back(kelvara::bench::Clock::now());
        }
        if (frame == 0 && frames_to_time == 0) {
            std::cout << "presenting" << std::endl;
        }
        add_frame(deadline);
        sleep_until(deadline);
    }
    if (frames_to_time > 0) {
        kelvara::bench::report_intervals(presents, "plain loop");
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(argc > 1 ? std::atoi(argv[1]) : 0);
    } catch (const std::exception& error) {
        std::cerr << "kelvara_plain_loop: " << error.what() << std::endl;
        return 1;
    }
}
