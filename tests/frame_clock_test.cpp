#include "platform/frame_clock.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kelvara {
namespace {

constexpr double kFrame = 1000.0 / 60;

// A clock that moves only by hand or by the frame clock's waits, to the fraction of a
// millisecond; a wait may be made to wake late, as a busy machine's timer does.
class ClockOnlyPlatform final : public Platform {
  public:
    std::uint32_t ticks() const override { return static_cast<std::uint32_t>(now); }
    bool action_held(GameAction) const override { return false; }
    Point mouse_position() const override { return {}; }
    double precise_ticks() const override { return now; }
    void wait_until(double due) override {
        now = std::max(now, due + late_wakes);
        ++waits;
    }
    Random& random() override { return random_; }
    void print_line(std::string_view) override {}
    void print_error_line(std::string_view) override {}

    double now = 1000.0;
    double late_wakes = 0.0;
    int waits = 0;

  private:
    Random random_{1};
};

// Runs frames of the given work through the clock; returns the moments each was presented
// and notes the moment each one's work started.
struct Loop {
    ClockOnlyPlatform platform;
    FrameClock clock{platform, 60};
    std::vector<double> work_starts;

    std::vector<double> run(const std::vector<double>& works) {
        std::vector<double> presents;
        for (double work : works) {
            clock.wait_to_work();
            work_starts.push_back(platform.now);
            platform.now += work;
            clock.wait_to_present();
            presents.push_back(platform.now);
        }
        return presents;
    }
};

std::vector<double> intervals(const std::vector<double>& moments) {
    std::vector<double> between;
    for (std::size_t index = 1; index < moments.size(); ++index) {
        between.push_back(moments[index] - moments[index - 1]);
    }
    return between;
}

std::vector<double> repeated(const std::vector<double>& pattern, int times) {
    std::vector<double> works;
    for (int time = 0; time < times; ++time) {
        works.insert(works.end(), pattern.begin(), pattern.end());
    }
    return works;
}

TEST(FrameClock, PresentsEveryFrameOnItsBeatHoweverItsWorkVaries) {
    Loop loop;
    loop.run(repeated({0.2, 3.5, 0.4}, 20));  // learns the pattern
    for (double interval : intervals(loop.run(repeated({0.3, 3.0, 0.1, 1.7}, 10)))) {
        EXPECT_NEAR(interval, kFrame, 1e-9);
    }
}

TEST(FrameClock, StartsTheWorkAsLateAsTheLongestRecentWorkAllows) {
    Loop loop;
    const std::vector<double> presents = loop.run(repeated({0.5, 2.0, 0.5}, 20));
    const double predicted = 2.0 + FrameClock::kMargin;
    EXPECT_NEAR(loop.clock.predicted_work(), predicted, 1e-9);
    for (std::size_t frame = 10; frame < presents.size(); ++frame) {
        EXPECT_NEAR(presents[frame] - loop.work_starts[frame], predicted, 1e-9) << frame;
    }
}

TEST(FrameClock, AFrameThatOverrunsPresentsAtOnceAndTheNextPredictionCoversIt) {
    Loop loop;
    loop.run(repeated({0.5}, 40));
    const double beat = loop.clock.beat() + kFrame;
    const long late_before = loop.clock.late_frames();
    const std::vector<double> presents = loop.run({6.0, 6.0, 6.0});
    // Due at `beat`, the first was ready only 6 ms after its early start.
    EXPECT_NEAR(presents[0], beat - (0.5 + FrameClock::kMargin) + 6.0, 1e-9);
    EXPECT_NEAR(presents[1], beat + kFrame, 1e-9);
    EXPECT_NEAR(presents[2], beat + 2 * kFrame, 1e-9);
    EXPECT_EQ(loop.clock.late_frames() - late_before, 1);
}

TEST(FrameClock, ForgetsASlowFrameOnceItIsOldEnough) {
    Loop loop;
    loop.run({9.0});
    loop.run(repeated({1.0}, FrameClock::kRememberedFrames - 1));
    EXPECT_NEAR(loop.clock.predicted_work(), 9.0 + FrameClock::kMargin, 1e-9);
    loop.run({1.0});
    EXPECT_NEAR(loop.clock.predicted_work(), 1.0 + FrameClock::kMargin, 1e-9);
}

TEST(FrameClock, AWakeThatComesLateDelaysThatFrameAloneAndLeavesThePredictionAlone) {
    Loop loop;
    loop.run(repeated({0.5}, 40));
    const double beat = loop.clock.beat() + kFrame;
    loop.platform.late_wakes = 1.5;
    const std::vector<double> presents = loop.run({0.5});
    loop.platform.late_wakes = 0.0;
    // Woken 1.5 ms late, 0.8 ms before its beat: shown 1.2 ms late, as soon as it was ready.
    EXPECT_NEAR(presents[0], beat + 1.2, 1e-9);
    EXPECT_NEAR(loop.clock.predicted_work(), 0.5 + FrameClock::kMargin, 1e-9);
    EXPECT_NEAR(loop.run({0.5})[0], beat + kFrame, 1e-9);
}

// A stall of any length past a frame: a hitch of a frame and a half, a dragged window, a
// suspended process. A beat kept from before would show the next frames closer together.
TEST(FrameClock, AfterAStallTheBeatStartsAgainInsteadOfRacingToCatchUp) {
    for (const double stall : {1.5 * kFrame, 500.0}) {
        SCOPED_TRACE(stall);
        Loop loop;
        loop.run(repeated({1.0}, 10));
        loop.platform.now += stall;
        const std::vector<double> after = loop.run(repeated({1.0}, 6));
        for (double interval : intervals(after)) {
            EXPECT_NEAR(interval, kFrame, 1e-9);
        }
    }
}

TEST(FrameClock, CapsTheLoopAtItsRateWhenThereIsNoWork) {
    Loop loop;
    const std::vector<double> presents = loop.run(repeated({0.0}, 61));
    EXPECT_NEAR(presents.back() - presents.front(), 1000.0, 1e-9);
    // Two sleeps a frame at most: one to the work's start, one to the beat.
    EXPECT_LE(loop.platform.waits, 2 * 61);
}

}  // namespace
}  // namespace kelvara
