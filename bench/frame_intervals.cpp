// How evenly the game shows its frames: the real App in a real window (run it under an X
// server), on the production platform, idle on its main menu or, with --endless, in an endless
// game that nobody plays. The moment each frame's present returns is noted, as
// kelvara_plain_loop notes its own, and the program prints the spread of the intervals between
// them. With --bare the frame clock runs alone, with no game, window or X server: how evenly
// this machine wakes a sleeping thread at all.
//
// usage: kelvara_frame_intervals [--endless | --bare] [FRAMES]   (600 frames, after 60 to settle)

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

#include "app.hpp"
#include "interval_report.hpp"
#include "kelvara_version.hpp"
#include "platform/frame_clock.hpp"
#include "platform/platform.hpp"

namespace {

constexpr int kSettleFrames = 60;

using kelvara::bench::Clock;

// The frame clock's waits one after another, with nothing drawn or presented between them.
void report_bare_clock(int frames) {
    kelvara::SdlPlatform platform(1);
    kelvara::FrameClock clock(platform, kelvara::kFramesPerSecond);
    std::vector<Clock::time_point> presents;
    for (int frame = 0; frame <= kSettleFrames + frames; ++frame) {
        clock.wait_to_work();
        clock.wait_to_present();
        if (frame >= kSettleFrames) {
            presents.push_back(Clock::now());
        }
    }
    kelvara::bench::report_intervals(presents, "bare frame clock");
}

// The game's lines would only mix with the figures.
class QuietPlatform final : public kelvara::Platform {
  public:
    std::uint32_t ticks() const override { return real_.ticks(); }
    bool action_held(kelvara::GameAction action) const override {
        // The App lends its pad to this platform, not to the one inside.
        return real_.action_held(action) || pad_holds(action);
    }
    kelvara::Point mouse_position() const override { return real_.mouse_position(); }
    double precise_ticks() const override { return real_.precise_ticks(); }
    void wait_until(double due) override { real_.wait_until(due); }
    kelvara::Random& random() override { return real_.random(); }
    void print_line(std::string_view) override {}
    void print_error_line(std::string_view line) override { real_.print_error_line(line); }

  private:
    kelvara::SdlPlatform real_{1};
};

int report_game(bool endless, int frames) {
    QuietPlatform platform;
    kelvara::App app(kelvara::version_text, platform);
    if (endless) {
        app.play_endless();
    }
    std::vector<Clock::time_point> presents;
    std::vector<double> leads;
    long late_before = 0;
    for (int frame = 0; frame <= kSettleFrames + frames; ++frame) {
        leads.push_back(app.frame_clock().predicted_work());
        if (!app.run_frame()) {
            return 1;
        }
        // run_frame ends with the present.
        if (frame == kSettleFrames) {
            late_before = app.frame_clock().late_frames();
            leads.clear();
        }
        if (frame >= kSettleFrames) {
            presents.push_back(Clock::now());
        }
    }
    if (endless && !app.state().is_app_state(kelvara::APPSTATE::ENDLESS)) {
        std::cerr << "kelvara_frame_intervals: the endless game ended before the last frame"
                  << std::endl;
        return 1;
    }
    const char* name = endless ? "endless game" : "main menu";
    kelvara::bench::report_intervals(presents, name);
    std::sort(leads.begin(), leads.end());
    std::printf(
        "%s work started a median %.2f ms before its beat (90th percentile %.2f ms); "
        "%ld frames ready after it\n",
        name, kelvara::bench::percentile(leads, 0.5), kelvara::bench::percentile(leads, 0.9),
        app.frame_clock().late_frames() - late_before);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool endless = false;
    bool bare = false;
    int frames = 600;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument(argv[index]);
        if (argument == "--endless") {
            endless = true;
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
        return report_game(endless, frames);
    } catch (const std::exception& error) {
        std::cerr << "kelvara_frame_intervals: " << error.what() << std::endl;
        return 1;
    }
}
