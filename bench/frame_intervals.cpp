// How evenly the game shows its frames: the real App, idle on its main menu in a real window
// (run it under an X server), on the production platform. A frame's present is followed at
// once by the frame clock's wait, so the moment each wait begins is the moment of a present;
// the program prints the spread of the intervals between them. With --whole-ms the frame clock
// runs on whole-millisecond ticks and delays instead, as the game did before its waits aimed
// at the due moment, for a comparison on the same machine at the same time. With --bare the
// frame clock runs alone, with no game, window or X server: how evenly this machine wakes a
// sleeping thread at all, the floor under the game's figures.
//
// usage: kelvara_frame_intervals [--whole-ms | --bare] [FRAMES]   (600 frames, after 60 to settle)

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

#include "app.hpp"
#include "platform/frame_clock.hpp"
#include "platform/platform.hpp"

namespace {

constexpr int kSettleFrames = 60;
constexpr double kFrameLength = 1000.0 / kelvara::kFramesPerSecond;
// Further than this from the frame length counts as an uneven frame.
constexpr double kOffBy = 0.8;

using Clock = std::chrono::steady_clock;

// The production platform, noting the moment every frame wait begins.
class PresentTimingPlatform final : public kelvara::Platform {
  public:
    explicit PresentTimingPlatform(bool whole_milliseconds)
        : whole_milliseconds_(whole_milliseconds) {}

    std::uint32_t ticks() const override { return real_.ticks(); }
    bool action_held(kelvara::GameAction action) const override {
        // The App lends its pad to this platform, not to the one inside.
        return real_.action_held(action) || pad_holds(action);
    }
    kelvara::Point mouse_position() const override { return real_.mouse_position(); }
    double precise_ticks() const override {
        return whole_milliseconds_ ? real_.ticks() : real_.precise_ticks();
    }
    void wait_until(double due) override {
        presents.push_back(Clock::now());
        if (!whole_milliseconds_) {
            real_.wait_until(due);
            return;
        }
        const double remaining = due - real_.ticks();
        if (remaining >= 1.0) {
            SDL_Delay(static_cast<std::uint32_t>(remaining));
        }
    }
    kelvara::Random& random() override { return real_.random(); }
    void print_line(std::string_view) override {}
    void print_error_line(std::string_view line) override { real_.print_error_line(line); }

    std::vector<Clock::time_point> presents;

  private:
    kelvara::SdlPlatform real_{1};
    bool whole_milliseconds_;
};

double percentile(const std::vector<double>& sorted, double share) {
    const auto index = static_cast<std::size_t>(std::lround(share * (sorted.size() - 1)));
    return sorted.at(index);
}

void report(const std::vector<Clock::time_point>& presents, const char* clock_name) {
    std::vector<double> intervals;
    for (std::size_t index = 1; index < presents.size(); ++index) {
        intervals.push_back(
            std::chrono::duration<double, std::milli>(presents[index] - presents[index - 1])
                .count());
    }
    const auto off = std::count_if(intervals.begin(), intervals.end(), [](double interval) {
        return std::abs(interval - kFrameLength) > kOffBy;
    });
    std::sort(intervals.begin(), intervals.end());
    std::printf(
        "%s frame intervals over %zu presents: median %.2f ms, 1st percentile %.2f ms, "
        "99th percentile %.2f ms, longest %.2f ms, more than %.1f ms off: %.1f %%\n",
        clock_name, intervals.size(), percentile(intervals, 0.5), percentile(intervals, 0.01),
        percentile(intervals, 0.99), intervals.back(), kOffBy,
        100.0 * static_cast<double>(off) / static_cast<double>(intervals.size()));
}

// The frame clock's waits one after another, with nothing drawn or presented between them.
void report_bare_clock(int frames) {
    PresentTimingPlatform platform(false);
    kelvara::FrameClock clock(platform);
    for (int frame = 0; frame < kSettleFrames; ++frame) {
        clock.tick(kelvara::kFramesPerSecond);
    }
    platform.presents.clear();
    for (int frame = 0; frame <= frames; ++frame) {
        clock.tick(kelvara::kFramesPerSecond);
    }
    report(platform.presents, "bare frame clock");
}

}  // namespace

int main(int argc, char** argv) {
    bool whole_milliseconds = false;
    bool bare = false;
    int frames = 600;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument(argv[index]);
        if (argument == "--whole-ms") {
            whole_milliseconds = true;
        } else if (argument == "--bare") {
            bare = true;
        } else {
            frames = std::atoi(argv[index]);
        }
    }
    if (bare) {
        report_bare_clock(frames);
        return 0;
    }
    try {
        PresentTimingPlatform platform(whole_milliseconds);
        kelvara::App app("Alpha 1.3.1a", platform);
        for (int frame = 0; frame < kSettleFrames; ++frame) {
            app.run_frame();
        }
        platform.presents.clear();
        for (int frame = 0; frame <= frames; ++frame) {
            if (!app.run_frame()) {
                break;
            }
        }
        report(platform.presents, whole_milliseconds ? "whole-ms waits" : "game clock");
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "kelvara_frame_intervals: " << error.what() << std::endl;
        return 1;
    }
}
