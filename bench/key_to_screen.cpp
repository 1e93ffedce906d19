// Times a key as a player feels it: from the moment a key is sent to the X server (XTest) to
// the moment the window shows the change. After every press it reads a rectangle of the window
// each time the server reports new damage to it (no busy polling), until the rectangle differs
// from what it showed before the key. Presses alternate Down and Up, each after a pause that
// moves it to another moment of the frame, so the presses fall evenly over the frame. Prints
// the mean, the 90th percentile and the longest delay, in milliseconds, and how many presses
// left the window unchanged for a second.
//
// usage: kelvara_key_to_screen NAME WINDOW_ID LEFT TOP WIDTH HEIGHT PRESSES

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <poll.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "interval_report.hpp"

namespace {

using kelvara::bench::Clock;
constexpr auto kGiveUpAfter = std::chrono::seconds(1);
constexpr int kWarmUpPresses = 2;
// The pause before a press: long enough for the last change to be shown, and moved on by a
// step that is no fraction of a frame, so the presses land all over it.
constexpr double kPauseMs = 50.0;
constexpr double kPauseStepMs = 7.3;
constexpr double kFrameMs = 1000.0 / 60;

struct Region {
    int left, top, width, height;
};

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
struct ImageDestroyer {
    void operator()(XImage* image) const { XDestroyImage(image); }
};

class DamageWatch {
  public:
    DamageWatch(Display* display, Window window, Region region)
        : display_(display), window_(window), region_(region) {
        int error_base = 0;
        if (XDamageQueryExtension(display, &damage_event_base_, &error_base) == 0) {
            throw std::runtime_error("the X server has no DAMAGE extension");
        }
        damage_ = XDamageCreate(display, window, XDamageReportNonEmpty);
    }
    ~DamageWatch() { XDamageDestroy(display_, damage_); }
    DamageWatch(const DamageWatch&) = delete;
    DamageWatch& operator=(const DamageWatch&) = delete;

    std::vector<char> read_region() const {
        const std::unique_ptr<XImage, ImageDestroyer> image(
            XGetImage(display_, window_, region_.left, region_.top, region_.width, region_.height,
                      AllPlanes, ZPixmap));
        if (!image) {
            throw std::runtime_error("cannot read the window's pixels");
        }
        const char* first = image->data;
        return {first, first + static_cast<std::ptrdiff_t>(image->bytes_per_line) * image->height};
    }

    // Forgets the damage reported so far; the next damage is reported anew.
    void clear() {
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
        }
        XDamageSubtract(display_, damage_, None, None);
        XSync(display_, False);
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
        }
    }

    // Sleeps until the server reports damage; false after `deadline`.
    bool wait_for_damage(Clock::time_point deadline) {
        while (true) {
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                if (event.type == damage_event_base_ + XDamageNotify) {
                    XDamageSubtract(display_, damage_, None, None);
                    XFlush(display_);
                    return true;
                }
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) {
                return false;
            }
            pollfd connection{ConnectionNumber(display_), POLLIN, 0};
            poll(&connection, 1, static_cast<int>(left.count()) + 1);
        }
    }

  private:
    Display* display_;
    Window window_;
    Region region_;
    int damage_event_base_ = 0;
    Damage damage_ = 0;
};

void send_key(Display* display, KeyCode key) {
    XTestFakeKeyEvent(display, key, True, CurrentTime);
    XTestFakeKeyEvent(display, key, False, CurrentTime);
    XFlush(display);
}

// The delay from the key to the changed rectangle, in milliseconds; none when the window did
// not change within a second.
std::optional<double> time_one_press(Display* display, DamageWatch& watch, KeyCode key) {
    watch.clear();
    const std::vector<char> before = watch.read_region();
    const auto sent = Clock::now();
    send_key(display, key);
    const auto deadline = sent + kGiveUpAfter;
    while (watch.wait_for_damage(deadline)) {
        if (watch.read_region() != before) {
            return std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
        }
    }
    return std::nullopt;
}

void report(const char* name, std::vector<double> delays, int lost) {
    if (delays.empty()) {
        throw std::runtime_error("the window never changed after a key");
    }
    const double mean =
        std::accumulate(delays.begin(), delays.end(), 0.0) / static_cast<double>(delays.size());
    std::sort(delays.begin(), delays.end());
    std::printf(
        "%s key to screen over %zu presses: mean %.2f ms, median %.2f ms, 90th percentile "
        "%.2f ms, longest %.2f ms, unchanged after %d\n",
        name, delays.size(), mean, kelvara::bench::percentile(delays, 0.5),
        kelvara::bench::percentile(delays, 0.9), delays.back(), lost);
}

int run(char** argv) {
    const char* name = argv[1];
    const auto window = static_cast<Window>(std::strtoul(argv[2], nullptr, 0));
    const Region region{std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]),
                        std::atoi(argv[6])};
    const int presses = std::atoi(argv[7]);
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display) {
        throw std::runtime_error("cannot open the display");
    }
    int event_base = 0;
    int error_base = 0;
    int major = 0;
    int minor = 0;
    if (XTestQueryExtension(display.get(), &event_base, &error_base, &major, &minor) == 0) {
        throw std::runtime_error("the X server has no XTEST extension");
    }
    XSetInputFocus(display.get(), window, RevertToParent, CurrentTime);
    DamageWatch watch(display.get(), window, region);
    const std::array<KeyCode, 2> keys{XKeysymToKeycode(display.get(), XK_Down),
                                      XKeysymToKeycode(display.get(), XK_Up)};
    std::vector<double> delays;
    int lost = 0;
    for (int press = 0; press < kWarmUpPresses + presses; ++press) {
        const double pause = kPauseMs + std::fmod(press * kPauseStepMs, kFrameMs);
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(pause));
        const std::optional<double> delay =
            time_one_press(display.get(), watch, keys.at(press % 2));
        if (press < kWarmUpPresses) {
            continue;
        }
        if (delay) {
            delays.push_back(*delay);
        } else {
            ++lost;
        }
    }
    report(name, delays, lost);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 8) {
        std::fprintf(stderr,
                     "usage: kelvara_key_to_screen NAME WINDOW_ID LEFT TOP WIDTH HEIGHT PRESSES\n");
        return 2;
    }
    try {
        return run(argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kelvara_key_to_screen: %s\n", error.what());
        return 1;
    }
}
