#include "platform/beat_gate.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kelvara {
namespace {

constexpr int kGameRate = 60;

// Calls the gate as a display of `hertz` would for `seconds`, its callbacks `jitter`
// milliseconds late on every other one; returns how many opened.
int frames_run(double hertz, double seconds, double jitter = 0.0) {
    BeatGate gate(kGameRate);
    const double interval = 1000.0 / hertz;
    const auto callbacks = static_cast<int>(std::lround(seconds * hertz));
    int opened = 0;
    for (int each = 0; each < callbacks; ++each) {
        const double late = each % 2 == 1 ? jitter : 0.0;
        opened += gate.opens(1000.0 + each * interval + late) ? 1 : 0;
    }
    return opened;
}

struct DisplayCase {
    double hertz;
    double jitter;
};

class BeatGateRates : public testing::TestWithParam<DisplayCase> {};

// Whatever the display's rate, ten seconds of callbacks run the game's ten seconds of frames,
// give or take the one that is under way.
TEST_P(BeatGateRates, RunsSixtyFramesASecond) {
    const int frames = frames_run(GetParam().hertz, 10.0, GetParam().jitter);
    EXPECT_NEAR(frames, 10 * kGameRate, 1) << GetParam().hertz << " Hz";
}

INSTANTIATE_TEST_SUITE_P(Displays, BeatGateRates,
                         testing::Values(DisplayCase{60.0, 0.0}, DisplayCase{60.0, 3.0},
                                         DisplayCase{75.0, 0.0}, DisplayCase{120.0, 0.0},
                                         DisplayCase{120.0, 1.5}, DisplayCase{144.0, 0.0},
                                         DisplayCase{240.0, 0.0}, DisplayCase{1000.0, 0.3}),
                         [](const testing::TestParamInfo<DisplayCase>& info) {
                             return std::to_string(static_cast<int>(info.param.hertz)) + "Hz_" +
                                    std::to_string(static_cast<int>(info.param.jitter * 10)) +
                                    "tenths_late";
                         });

TEST(BeatGateTest, SkipsEveryOtherCallbackOfA120HzDisplay) {
    BeatGate gate(kGameRate);
    const double interval = 1000.0 / 120;
    for (int each = 0; each < 12; ++each) {
        EXPECT_EQ(gate.opens(each * interval), each % 2 == 0) << "callback " << each;
    }
}

TEST(BeatGateTest, StartsAfreshAfterAStallRatherThanCatchingUp) {
    BeatGate gate(kGameRate);
    ASSERT_TRUE(gate.opens(0.0));
    // A hidden tab: no callbacks for five seconds.
    ASSERT_TRUE(gate.opens(5000.0));
    EXPECT_FALSE(gate.opens(5001.0));
    EXPECT_FALSE(gate.opens(5008.0));
    EXPECT_TRUE(gate.opens(5000.0 + 1000.0 / kGameRate));
}

}  // namespace
}  // namespace kelvara
