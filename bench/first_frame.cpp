// Times a program's start-up as a player sees it: from launch to its first picture on screen.
// Run under an X server whose root window is black (Xvfb -br) and with no window manager, it
// launches the program, waits for its first window to be mapped and then watches the window's
// top-left pixel until it is no longer black, which is the first presented frame. Each run ends
// the program with SIGTERM and waits for it. Prints every run and the median, in milliseconds.
//
// usage: kelvara_first_frame RUNS PROGRAM [ARGUMENT...]

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kGiveUpAfter = std::chrono::seconds(20);
constexpr auto kPollInterval = std::chrono::microseconds(250);

// A window that is not viewable yet refuses to be read; that only means "not yet".
int ignore_x_errors(Display*, XErrorEvent*) {
    return 0;
}

double milliseconds_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

class Launch {
  public:
    explicit Launch(char** argv) {
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const int failed = posix_spawn(&pid_, argv[0], &quiet, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&quiet);
        if (failed != 0) {
            throw std::runtime_error(std::string("cannot start ") + argv[0]);
        }
    }
    // A program that has already ended and been waited for has no pid left to signal: kill(-1)
    // would signal every process this user may.
    ~Launch() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;

    bool ended() {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return true;
        }
        return pid_ == -1;
    }

  private:
    pid_t pid_ = -1;
};

// The next window mapped on the display, or nothing once the program has ended or time is up.
std::optional<Window> wait_for_mapped_window(Display* display, Launch& launch,
                                             Clock::time_point start) {
    while (Clock::now() - start < kGiveUpAfter && !launch.ended()) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify) {
                return event.xmap.window;
            }
        }
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(ConnectionNumber(display), &readable);
        timeval wait{0, 10000};
        select(ConnectionNumber(display) + 1, &readable, nullptr, nullptr, &wait);
    }
    return std::nullopt;
}

bool top_left_is_lit(Display* display, Window window) {
    XImage* image = XGetImage(display, window, 0, 0, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return false;
    }
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return pixel != 0;
}

double time_one_run(Display* display, char** argv) {
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, True);
    const Clock::time_point start = Clock::now();
    Launch launch(argv);
    const std::optional<Window> window = wait_for_mapped_window(display, launch, start);
    if (!window) {
        throw std::runtime_error(std::string(argv[0]) + " mapped no window");
    }
    while (!top_left_is_lit(display, *window)) {
        if (Clock::now() - start > kGiveUpAfter || launch.ended()) {
            throw std::runtime_error(std::string(argv[0]) + " presented no frame");
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    const double elapsed = milliseconds_since(start);
    XSelectInput(display, root, NoEventMask);
    return elapsed;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || std::atoi(argv[1]) < 1) {
        std::fprintf(stderr, "usage: kelvara_first_frame RUNS PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "kelvara_first_frame: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(ignore_x_errors);
    try {
        std::vector<double> runs;
        for (int run = 0; run < std::atoi(argv[1]); ++run) {
            runs.push_back(time_one_run(display, argv + 2));
        }
        std::printf("%s first frame (ms):", argv[2]);
        for (double each : runs) {
            std::printf(" %.0f", each);
        }
        std::sort(runs.begin(), runs.end());
        std::printf(", median %.0f\n", runs[runs.size() / 2]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kelvara_first_frame: %s\n", error.what());
        XCloseDisplay(display);
        return 1;
    }
    XCloseDisplay(display);
    return 0;
}
